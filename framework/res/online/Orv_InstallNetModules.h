#pragma once
namespace Orv_Runtime {
// Installs the HTTP, online image and preload modules into the root's slots.
void Orv_InstallNetModules();
}  // namespace Orv_Runtime
