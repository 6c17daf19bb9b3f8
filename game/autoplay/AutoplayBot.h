#pragma once
// A headless player: signs in, presses start, drags pieces onto the board through the
// real input path (engine::TestInput pointer events at screen points), and answers the
// settlement screen ("again" after odd runs, "done" after even ones). Runs as a component
// on its own object; one step per frame.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
class VC_JigsawUnit;

class AutoplayBot : public engine::Component {
 public:
  // Creates the bot's object (kept across scene changes).
  static std::shared_ptr<AutoplayBot> Launch();

  int MovesMade() const { return m_Moves; }
  int Clicks() const { return m_Clicks; }
  int RunsSeen() const { return m_Runs; }
  // Seconds the bot waits after each action before it looks again.
  float ThinkSeconds = 0.12f;

 protected:
  void Update() override;

 private:
  enum class Phase { Idle, Pressing, Dragging, Releasing, Settling };
  bool TryUi();
  bool TryClick(engine::GameObject* target);
  bool TryPlay();
  void StepDrag();
  engine::Vec2 ScreenOf(engine::Vec3 world) const;

  Phase m_Phase = Phase::Idle;
  double m_WaitUntil = 0;
  int m_Moves = 0;
  int m_Clicks = 0;
  int m_Runs = 0;
  bool m_SettlementSeen = false;
  // The drag in progress.
  std::weak_ptr<VC_JigsawUnit> m_Piece;
  int m_TargetIndex = 0;
  engine::Vec2 m_Pointer;
  int m_StuckChecks = 0;
};
