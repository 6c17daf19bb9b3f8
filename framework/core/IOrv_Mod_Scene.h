#pragma once
#include <string>

#include "framework/core/IOrv_Module.h"
#include "framework/core/Orv_Type.h"

namespace Orv_Runtime {

class Orv_BaseScene;

// Logical scenes. LoadScene switches behind the loading screen (unless ignoreLoading) and
// reports progress while it works; the current scene's name changes when the new scene is
// up.
class IOrv_Mod_Scene : public IOrv_Module {
 public:
  template <class T>
  void LoadScene(bool ignoreLoading = false) {
    LoadScene(Orv_Type::Of<T>(), ignoreLoading);
  }
  virtual void LoadScene(const Orv_Type& type, bool ignoreLoading) = 0;
  virtual std::string GetCurSceneName() = 0;
  virtual bool IsScenePreLoadObj(const std::string& key) = 0;
  virtual void HideBootMainCanvas() = 0;
};

}  // namespace Orv_Runtime
