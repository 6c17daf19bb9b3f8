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
// Unique over all textures for each state of a texture's GPU copy (made, uploaded, filter
// changed); 0 before the first. Frame comparison tells unchanged pictures by it.
uint64_t GpuSerial(const Texture* t);
void NoteGpuChange(const Texture* t);
void ForgetGpu(const Texture* t);
}  // namespace texture_registry

}  // namespace engine
