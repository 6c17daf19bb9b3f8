#pragma once
// A 2D texture: RGBA32 pixels on the CPU (rows top to bottom) and a GPU copy on the
// application's SDL_Renderer, created on first draw and refreshed after Apply(). Reading
// and writing pixels never touches the GPU; PNG and JPEG go through SDL_image.
// A decoded image keeps its (small) encoded bytes and lets go of its decoded pixels once
// they are on the GPU; the first CPU read or write decodes them again and from then on
// they stay (a texture that is read on the CPU is a readable texture).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SdlForward.h"

namespace engine {

enum class TextureFilter { Point, Bilinear };

class Texture {
 public:
  // A transparent texture of the given size (sizes below 1 become 1).
  Texture(int width, int height);
  Texture(int width, int height, std::vector<uint8_t> rgba);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  static std::shared_ptr<Texture> Create(int width, int height);
  // Takes RGBA32 bytes (width * height * 4, rows top to bottom); null if the size is wrong.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
  // Copies any SDL surface (converted to RGBA32).
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
  // Decodes PNG or JPEG bytes; null with a reason in *error.
  static std::shared_ptr<Texture> Decode(const void* data, std::size_t size, std::string* error = nullptr);
  // Checks the header (kind and size limits) and keeps the bytes; the pixels are decoded when
  // first needed (the first upload or CPU read) and, like any decoded image's, let go once
  // uploaded. For images whose bytes were already checked (content bundles): a body that
  // still fails to decode is logged once and reads as transparent.
  static std::shared_ptr<Texture> DecodeLater(const void* data, std::size_t size,
                                              std::string* error = nullptr);
  static std::shared_ptr<Texture> LoadFile(const std::string& path, std::string* error = nullptr);
  // Writes `rows` RGBA32 rows from row y (top to bottom, width * 4 bytes each) into `out`.
  using RowProvider = std::function<void(int y, int rows, uint8_t* out)>;
  // A texture whose owner keeps its pixels in a form of its own and makes rows on demand:
  // uploads (whole, Apply, or ApplyRegion) and CPU reads ask the provider, and no RGBA copy is
  // kept. Resize only changes the size (the provider answers for the new rows).
  static std::shared_ptr<Texture> Provided(int width, int height, RowProvider provider);

  const std::string& name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  int width() const { return m_Width; }
  int height() const { return m_Height; }
  TextureFilter filterMode() const { return m_Filter; }
  void SetFilterMode(TextureFilter f);

  // Pixels with y measured from the bottom row, as UI code expects (0,0 = bottom-left).
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // All pixels, bottom row first (the order GetPixel uses).
  std::vector<Color> GetPixels() const;
  // Needs exactly width * height colours, bottom row first; false otherwise.
  bool SetPixels(const std::vector<Color>& colors);
  // Alpha at a point given in texture pixels from the top-left (raycast alpha tests).
  uint8_t AlphaAtTopLeft(int x, int y) const;
  // Raw RGBA32, rows top to bottom.
  const std::vector<uint8_t>& RawPixels() const { return Pixels(true); }
  std::vector<uint8_t>& MutableRawPixels();
  // Whether the decoded pixels are in memory right now (false once a decoded image is
  // uploaded and nobody has read it on the CPU).
  bool HasCpuPixels() const { return !m_Pixels.empty(); }
  // Changes the size, keeping the pixels that still fit (anchored top-left); the new area is
  // transparent. Sizes below 1 become 1.
  void Resize(int width, int height);
  // Uploads the CPU pixels to the GPU copy on next use (after SetPixel(s) / raw writes).
  void Apply();
  // The same for a region only (x, y from the top-left); regions add up until the upload.
  void ApplyRegion(int x, int y, int w, int h);
  // Replaces size and pixels by a decoded PNG/JPEG; false with a reason, keeping the old ones.
  bool LoadImage(const void* data, std::size_t size, std::string* error = nullptr);

  std::vector<uint8_t> EncodeToPNG() const;
  std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

  // The GPU texture on `renderer` (created or refreshed as needed); null without one.
  SDL_Texture* GetSDLTexture(SDL_Renderer* renderer);
  // Whether every texel of the GPU copy is fully opaque (known from its uploads; false
  // until the first one): a copy of it hides whatever was drawn under it.
  bool IsOpaque() const { return m_Gpu && m_Opaque; }
  // Whether every texel of the GPU copy is the same colour, and which (RGBA), known from a
  // whole upload of a small texture: a stretched copy of it is a plain fill.
  bool IsUniform(SDL_Color& rgba) const;
  // Bumped when the pixels change (Apply, LoadImage): caches keyed on it drop stale work.
  uint64_t Version() const { return m_Version; }
  // Times the GPU copy was (re)created or uploaded: benchmarks check it stays flat.
  static uint64_t UploadCount();

  // What one live texture holds right now, for memory reports and the debug overlay.
  struct Residency {
    std::string name;
    int width = 0, height = 0;
    size_t cpuBytes = 0;     // decoded pixels in memory
    size_t gpuBytes = 0;     // the renderer's copy
    size_t sourceBytes = 0;  // kept encoded image
  };
  static std::vector<Residency> Census();  // sorted by name
  // CPU plus GPU bytes of every live texture (no allocation: cheap enough every frame).
  static size_t ResidentBytes();

  // Detail streaming. A decoded image that nobody reads on the CPU keeps on the GPU only
  // the detail its draws need: at level L its copy is 1/2^L of its size in each direction
  // (box-filtered). Every draw reports its density (output pixels per texel) before asking
  // for the GPU copy; a finer level is taken at once, a coarser one only after the draws of
  // a whole window of frames allowed it. When the textures hold more than the streaming
  // budget, copies not drawn for a while are let go, the longest undrawn first.
  static constexpr int kMaxStreamLevel = 2;
  // `maxMagnification`: how far a level's texel may be stretched on the output (a picture
  // over the whole screen, whose every partial redraw copies it, takes one of no less detail
  // than the output: 1).
  static constexpr float kMaxMagnification = 1.25f;
  void NoteDrawDensity(float outputPixelsPerTexel, float maxMagnification = kMaxMagnification);
  // The coarsest level that still draws at `density` without magnifying a texel beyond
  // `maxMagnification`.
  static int LevelForDensity(float density, float maxMagnification = kMaxMagnification);
  int gpuLevel() const { return m_GpuLevel; }
  // Size of the GPU copy (the texture's size at its level).
  int gpuWidth() const { return LevelSize(m_Width, m_GpuLevel); }
  int gpuHeight() const { return LevelSize(m_Height, m_GpuLevel); }
  // The renderer calls this once per presented frame.
  static void EndFrame();
  static constexpr int kStreamWindowFrames = 120;
  static constexpr int kStreamReleaseFrames = 300;
  // About what one screen's images and the glyph page hold: the images of screens not drawn
  // for kStreamReleaseFrames go, and come back from their encoded bytes when shown again.
  static constexpr size_t kDefaultStreamingBudget = size_t(8) << 20;
  static void SetStreamingBudget(size_t bytes);
  static size_t StreamingBudget();
  // Low memory: every GPU copy that its encoded image can make again and that the last
  // frame did not draw goes now, whatever the budget. Returns the bytes let go.
  static size_t ReleaseReloadable();

  // Drops every GPU copy (the renderer is going away); CPU pixels stay.
  static void ReleaseAllGPU();
  // Destroys GPU copies replaced since the last call (a resize or a new image): a batch not
  // yet flushed may still point at them, so the renderer calls this once a batch is out.
  static void DestroyRetiredGPU();

 private:
  friend class DrawBatcher;
  SDL_Surface* MakeSurface() const;  // a view on m_Pixels, not owning
  // `deferred`: the old GPU texture goes to DestroyRetiredGPU instead of at once.
  void DropGPU(bool deferred = false);
  // The CPU pixels, decoded again from m_Source when they were let go; `keep` makes them
  // stay from now on (a CPU reader wants them).
  const std::vector<uint8_t>& Pixels(bool keep) const;
  // The encoded image does not decode: logged once, transparent from now on.
  void DecodeFailed(const std::string& why) const;
  // Hands out RGBA32 rows: (first row, row count, out: pitch in bytes) -> the first row.
  using RowSource = std::function<const uint8_t*(int, int, int*)>;
  void Upload(const SDL_Rect& r, const RowSource& source);
  void UploadReduced(const RowSource& source);
  bool Streamable() const;
  static int LevelSize(int size, int level) { return std::max(1, (size + (1 << level) - 1) >> level); }

  std::string m_Name;
  int m_Width = 1;
  int m_Height = 1;
  mutable std::vector<uint8_t> m_Pixels;
  // The encoded image m_Pixels were decoded from, while they are still exactly that.
  // (mutable: a body that fails to decode is dropped by the const reader that finds out)
  mutable std::shared_ptr<const std::vector<uint8_t>> m_Source;
  mutable bool m_KeepPixels = false;
  mutable bool m_DecodeFailed = false;
  TextureFilter m_Filter = TextureFilter::Bilinear;
  SDL_Texture* m_Gpu = nullptr;
  SDL_Renderer* m_GpuOwner = nullptr;
  bool m_GpuStale = true;
  bool m_Opaque = false;
  // Small textures only: checking costs a compare per texel of each whole upload.
  static constexpr int kMaxUniformTexels = 64 * 64;
  bool m_Uniform = false;
  uint8_t m_UniformRgba[4] = {0, 0, 0, 0};  // the first texel of the last whole upload
  PixelRect m_Dirty;                        // pending region when only part changed; empty = all
  uint64_t m_Version = 1;
  // Streaming state (see NoteDrawDensity); -1 = no draw in the current window yet.
  int m_GpuLevel = 0;
  int m_WantLevel = 0;
  int m_WindowNeed = -1;
  int m_HoldLevel = kMaxStreamLevel;
  uint64_t m_WindowStart = 0;
  uint64_t m_LastDrawFrame = 0;
  // The renderer's desaturated copy, rebuilt when m_Version moves on.
  RowProvider m_Provider;
  std::shared_ptr<Texture> m_Gray;
  uint64_t m_GrayVersion = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
