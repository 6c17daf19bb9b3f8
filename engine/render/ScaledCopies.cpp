#include "engine/render/ScaledCopies.h"

namespace engine {

SDL_Texture* ScaledCopies::For(SDL_Renderer* renderer, SDL_Texture* tex, uint64_t serial, const SDL_Rect& src,
                               int w, int h, size_t outputPixels) {
  if (!renderer || !tex || w <= 0 || h <= 0 || (w == src.w && h == src.h)) return nullptr;
  const Key key{tex, serial, src.x, src.y, src.w, src.h, w, h};
  auto it = m_Entries.find(key);
  if (it == m_Entries.end()) {
    // First sight: a size that only lasts a frame is not worth a texture.
    m_Entries.emplace(key, Entry{nullptr, m_Frame});
    return nullptr;
  }
  Entry& e = it->second;
  const bool heldStill = e.lastAsked + 1 >= m_Frame;
  e.lastAsked = m_Frame;
  if (!e.scaled && heldStill) {
    // A picture over much of the screen (the background) gets a version too, once per output
    // size, so that a change over it redraws only the change; such screenfuls are few (a
    // screen and the one it gives way to) and counted apart from the small copies' budget.
    const size_t bytes = BytesOf(w, h);
    const bool screenful = size_t(w) * size_t(h) * kMaxShareOfOutput > outputPixels;
    const bool room = screenful ? size_t(w) * size_t(h) <= kMaxScreenfulShare * outputPixels &&
                                      m_Screenfuls < kMaxScreenfuls
                                : m_Bytes - m_ScreenfulBytes + bytes <= kBudgetBytes;
    if (room && (e.scaled = Make(renderer, tex, src, w, h))) {
      m_Bytes += bytes;
      if (screenful) ++m_Screenfuls, m_ScreenfulBytes += bytes;
      e.screenful = screenful;
    }
  }
  return e.scaled;
}

SDL_Texture* ScaledCopies::Make(SDL_Renderer* renderer, SDL_Texture* tex, const SDL_Rect& src, int w, int h) {
  if (!SDL_RenderTargetSupported(renderer)) return nullptr;
  SDL_Texture* out = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!out) return nullptr;
  // The stretch SDL would do on the draw, done once: same source texels, same scale mode,
  // untinted and unblended (tint and blending happen on the 1:1 copy).
  SDL_Texture* before = SDL_GetRenderTarget(renderer);
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureColorMod(tex, &r, &g, &b);
  SDL_GetTextureAlphaMod(tex, &a);
  SDL_GetTextureBlendMode(tex, &mode);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  bool ok = SDL_SetRenderTarget(renderer, out) == 0;
  if (ok) {
    const SDL_Rect dst{0, 0, w, h};
    ok = SDL_RenderCopy(renderer, tex, &src, &dst) == 0;
    ok = SDL_SetRenderTarget(renderer, before) == 0 && ok;
  }
  SDL_SetTextureColorMod(tex, r, g, b);
  SDL_SetTextureAlphaMod(tex, a);
  SDL_SetTextureBlendMode(tex, mode);
  if (!ok) {
    SDL_DestroyTexture(out);
    return nullptr;
  }
  SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(out, SDL_ScaleModeNearest);
  return out;
}

void ScaledCopies::EndFrame() {
  for (auto it = m_Entries.begin(); it != m_Entries.end();) {
    // The list on the output still names last frame's versions until this frame's replaces it.
    if (it->second.lastAsked + 1 < m_Frame) {
      if (it->second.scaled) {
        SDL_DestroyTexture(it->second.scaled);
        const size_t bytes = BytesOf(std::get<6>(it->first), std::get<7>(it->first));
        m_Bytes -= bytes;
        if (it->second.screenful) --m_Screenfuls, m_ScreenfulBytes -= bytes;
      }
      it = m_Entries.erase(it);
    } else {
      ++it;
    }
  }
  ++m_Frame;
}

void ScaledCopies::Clear() {
  for (auto& [key, e] : m_Entries)
    if (e.scaled) SDL_DestroyTexture(e.scaled);
  Forget();
}

}  // namespace engine
