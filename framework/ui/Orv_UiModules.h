#pragma once

namespace Orv_Runtime {

// Installs the module classes of this layer in their slots (UI, Font, Scene, Sound, Guide).
// Also registers the layer's template component types. The top layer calls it before the
// framework root is first used.
void Orv_InstallUiModules();

}  // namespace Orv_Runtime
