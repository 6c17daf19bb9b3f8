#pragma once
// Copies of textures already stretched to the size they are drawn at, for the software
// renderer. A scaled copy there is stretched again on every draw, and stretched from a
// rounded part of its source when a clip cuts it, so a partial redraw has to take in the
// whole of every scaled copy it touches. A copy drawn at the same size two frames running
// (a plate behind the board, a piece resting in the tray) is drawn from its stretched
// version instead: a plain 1:1 blit, which any clip cuts exactly and which costs less.
// Sizes that change every frame (a tween) keep being stretched on the fly. A new output size
// (a resize) makes new versions, the background's included, two frames after it.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

namespace engine {

class ScaledCopies {
 public:
  ScaledCopies() = default;
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;
  ~ScaledCopies() { Forget(); }

  // The stretched version of `src` of `tex` (GPU content `serial`) at w x h output pixels,
  // or null while that size is new or cannot be made. Made from `tex`'s current pixels with
  // its scale mode; it stays valid until EndFrame has run twice without it being asked for.
  // `outputPixels`: the renderer's output, width times height.
  SDL_Texture* For(SDL_Renderer* renderer, SDL_Texture* tex, uint64_t serial, const SDL_Rect& src, int w,
                   int h, size_t outputPixels);
  // A frame was presented: versions not asked for in this frame or the one before go.
  void EndFrame();
  // Destroys every version (before their renderer goes).
  void Clear();
  // Lets go of every version without destroying it (their renderer is gone already).
  void Forget() { m_Entries.clear(), m_Bytes = m_ScreenfulBytes = 0, m_Screenfuls = 0; }

  size_t Bytes() const { return m_Bytes; }

  // Versions of copies up to 1/kMaxShareOfOutput of the output never hold more than this
  // together. Larger ones ("screenfuls": a background) are at most kMaxScreenfuls at a time,
  // each at most kMaxScreenfulShare times the output. Other copies are stretched on the fly.
  static constexpr size_t kBudgetBytes = size_t(4) << 20;
  static constexpr size_t kMaxShareOfOutput = 2;
  static constexpr int kMaxScreenfuls = 2;
  static constexpr size_t kMaxScreenfulShare = 2;

 private:
  using Key = std::tuple<SDL_Texture*, uint64_t, int, int, int, int, int, int>;
  struct Entry {
    SDL_Texture* scaled = nullptr;
    uint64_t lastAsked = 0;
    bool screenful = false;
  };
  SDL_Texture* Make(SDL_Renderer* renderer, SDL_Texture* tex, const SDL_Rect& src, int w, int h);
  static size_t BytesOf(int w, int h) { return size_t(w) * size_t(h) * 4; }

  std::map<Key, Entry> m_Entries;
  uint64_t m_Frame = 1;
  size_t m_Bytes = 0;
  size_t m_ScreenfulBytes = 0;
  int m_Screenfuls = 0;
};

}  // namespace engine
