#include "engine/core/PersistentFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
void PersistentFilesChanged() {
#ifdef __EMSCRIPTEN__
  // The page's shell defines the copy; a page without it (a bare test page) has none.
  EM_ASM({
    if (Module["quilletPersist"]) Module["quilletPersist"]();
  });
#endif
}
}  // namespace engine
