#pragma once

namespace Orv_Runtime {

// Registers the template component types of this layer (by their class names) with the
// template instantiator, so that object templates can place them. Safe to call again.
void Orv_RegisterUiTemplateTypes();

}  // namespace Orv_Runtime
