#pragma once
// The languages of the game's texts.
#include <cstdint>

namespace Orv_Runtime {

enum class Language : int32_t { Chinese = 0, English = 1, MaxNum = 2 };

}  // namespace Orv_Runtime
