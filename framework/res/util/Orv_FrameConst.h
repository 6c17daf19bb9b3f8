#pragma once
// Fixed names the framework's resource side uses.
#include <string>

namespace Orv_Runtime {

class Orv_FrameConst {
 public:
  static inline const std::string LocalImageSavePath = "/DownloadImage/";
  static inline const std::string CenterNetCmd = "NetPacket";
};

}  // namespace Orv_Runtime
