#pragma once
// What the board and run models need from the view that shows a piece record. The piece
// view implements it next to its entity base, so the models reach it through the record's
// linked entity without knowing the view class.
class IJigsawUnitView {
 public:
  virtual ~IJigsawUnitView() = default;
  virtual void SetDragEnable(bool enable) = 0;
  // Whether the piece belongs to a tray slot (not the reward holder).
  virtual bool InTray() const { return false; }
  // Destroys the view's entity (and its scene object).
  virtual void DestroyView() = 0;
};
