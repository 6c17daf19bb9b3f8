#pragma once
// The how-to card's picture of a move: a hand comes to a piece resting small in a tray
// slot, picks it up (it grows to the board's size), drags it onto the board, lets go and
// moves off; then the same again, for as long as the card is shown.
#include "engine/core/Math.h"
#include "framework/ui/Orv_UIViewComponent.h"

namespace engine {
class Transform;
}

class VC_HowToDemo : public Orv_Runtime::Orv_UIViewContainer {
 public:
  // Seconds of one showing of the move, the pause after it included.
  static constexpr float kLoopSeconds = 2.9f;
  // The fingertip's place in the hand picture, from its centre, in units.
  static constexpr engine::Vec2 kFingertip{-10, 49};

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Dispose() override;

  engine::Transform* Piece() const { return m_Piece; }
  engine::Transform* Hand() const { return m_Hand; }
  // Where the piece rests and where it is dropped (anchored positions in the demo).
  engine::Vec2 From() const { return m_From; }
  engine::Vec2 To() const { return m_To; }

 private:
  void PlayOnce();
  void Stop();

  engine::Transform* m_Piece = nullptr;
  engine::Transform* m_Hand = nullptr;
  engine::Vec2 m_From{0, 0};
  engine::Vec2 m_To{0, 0};
  bool m_Playing = false;
};
