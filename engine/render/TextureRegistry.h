#pragma once
// What the texture files share inside the engine: the set of live textures, the renderer's
// frame count and the size of a GPU copy. Not for use outside engine/render.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_set>

namespace engine {
class Texture;

namespace texture_registry {
std::unordered_set<Texture*>& Live();
// Frames presented so far (Texture::EndFrame counts them).
uint64_t& Frame();
size_t GpuBytes(SDL_Texture* t);
}  // namespace texture_registry

}  // namespace engine
