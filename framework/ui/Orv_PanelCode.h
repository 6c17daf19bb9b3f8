#pragma once
// Panel codes: one integer per panel class, the same whether computed from the class a
// caller names or from a live panel object. Handed out in first-use order, so codes are
// distinct by construction and stable for the run.
#include <typeindex>

#include "framework/core/Orv_Type.h"

namespace Orv_Runtime {

int Orv_PanelCodeOf(std::type_index type);
inline int Orv_PanelCodeOf(const Orv_Type& type) { return Orv_PanelCodeOf(type.Id); }

}  // namespace Orv_Runtime
