/*
 * Keeps the list of objects held back from drawing, and searches a subtree for graphics still
 * waiting for a picture.
 */
#include "engine/ui/DrawHold.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void DrawHold::OnEnable() {
  if (!Holds(gameObject())) s_Held.push_back(gameObject());
}
void DrawHold::OnDisable() { std::erase(s_Held, gameObject()); }
// Also removed on destruction, so no dangling pointer stays listed; erasing an absent object does
// nothing.
void DrawHold::OnDestroy() { std::erase(s_Held, gameObject()); }

bool PicturesPending(Transform* root) {
  // An inactive object hides its whole subtree from the search.
  if (!root || !root->gameObject()->activeInHierarchy()) return false;
  for (auto& c : root->gameObject()->Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->enabled() && g->awaitingPicture()) return true;
  }
  for (auto& child : root->Children())
    if (PicturesPending(child->transform())) return true;
  return false;
}

}  // namespace engine
