#pragma once
// A headless player: signs in, presses start, drags pieces onto the board through the
// real input path (engine::TestInput pointer events at screen points), and answers the
// settlement screen ("again" after odd runs, "done" after even ones). Runs as a component
// on its own object; one step per frame.
//
// An adviser (Launch(true)) makes the same choices and touches nothing: it prints each
// action on stdout for someone else's real input to carry out, in window pixels from the
// top left, and goes on when the game shows that it was done:
//   quillet: advise click X Y
//   quillet: advise press X Y     (then move 24 window pixels up: the drag begins)
//   quillet: advise release X Y   (move there, then let go)
//   quillet: advise spots NAME X Y ...   (the start screen's settings button and, while
//                                         the settings are open, their language buttons)
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
class VC_JigsawUnit;
class PL_StartGamePanel;

class AutoplayBot : public engine::Component {
 public:
  // Creates the bot's object (kept across scene changes).
  static std::shared_ptr<AutoplayBot> Launch(bool adviseOnly = false);

  int MovesMade() const { return m_Moves; }
  int Clicks() const { return m_Clicks; }
  int RunsSeen() const { return m_Runs; }
  // Seconds the bot waits after each action before it looks again.
  float ThinkSeconds = 0.12f;

 protected:
  void Update() override;

 private:
  enum class Phase { Idle, Pressing, Dragging, Releasing, Settling, AwaitingDrag, AwaitingRelease };
  bool TryUi();
  bool TryClick(engine::GameObject* target);
  bool TryPlay();
  void StepDrag();
  void StepAdvisedDrag();
  void Advise(const char* action, engine::Vec2 screen) const;
  void AdviseSpots(PL_StartGamePanel& start);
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
  bool m_AdviseOnly = false;
  engine::Vec2 m_PieceAtPress;
  double m_AdviceDeadline = 0;
  std::string m_LastSpots;
};
