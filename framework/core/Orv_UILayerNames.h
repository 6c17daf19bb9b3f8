#pragma once
// Names of the UI layers and panel groups, shared by the UI module and its users.
#include <cstdint>

namespace Orv_Runtime {

enum class Orv_UILayerNames : int32_t {
  Scene = 1,
  Backgroud = 2,
  Effect = 3,
  NormalOne = 4,
  NormalTwo = 5,
  NormalThree = 6,
  NormalFour = 7,
  CardDetail = 8,
  CardOrigin = 9,
  Loading = 10,
  UpEffect = 11,
  Tip = 12,
  Top = 13,
  Fight = 14,
};

enum class Orv_UIPanelGroupName : int32_t { None = 0, Login = 1, Home = 2, Battle = 3 };

}  // namespace Orv_Runtime
