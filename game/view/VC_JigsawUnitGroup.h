#pragma once
// The tray: one slot per offered piece (the Sundry table's OptionalNumber).
#include <memory>

#include "framework/ui/Orv_UIViewComponent.h"

namespace engine {
class GameObject;
}
namespace Orv_Runtime {
class Orv_UILayoutGroup;
}
class VC_JigsawUnitItem;

class VC_JigsawUnitGroup : public Orv_Runtime::Orv_UIViewContainer {
 public:
  std::shared_ptr<Orv_Runtime::Orv_UILayoutGroup> m_LayoutGroup;

  void OnCreated() override;
  void OnEnabled() override;
  void StartGame();
  void OnGetUnitItem(Orv_Runtime::Orv_UILayoutGroup* layoutGroup, int index, engine::GameObject* go);
  // The slot view of item `index`, or null.
  std::shared_ptr<VC_JigsawUnitItem> GetSlot(int index);
  int SlotCount() const;
  // Every slot gives up its piece for a new one, ready at once.
  void ReplaceAll();
};
