#pragma once

namespace Orv_Runtime {

// Installs the object asset, sprite, texture and material modules in their slots (Gobj,
// LocalImg, LocalTex, Mat). The top layer calls it before the framework root is first used.
void Orv_InstallResModules();

}  // namespace Orv_Runtime
