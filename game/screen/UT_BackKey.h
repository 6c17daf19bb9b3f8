#pragma once
// The back key: Android's back button (SDLK_AC_BACK) and Escape on the desktop. It lifts
// the "Tap to continue" cover of a run that came back from the background (as the tap
// would), else closes the topmost dialog or card; on the settlement card it is "done"; on
// the game screen it asks whether to give up; on the start screen it asks whether to quit.
class UT_BackKey {
 public:
  // Listens to the application's key events; safe to call more than once.
  static void Install();
  // What one press of the key does.
  static void Press();
};
