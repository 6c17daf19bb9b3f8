#pragma once

namespace Orv_Runtime {

// Installs the module classes of this layer in their slots (the root calls it).
void Orv_InstallCoreModules();

}  // namespace Orv_Runtime
