#pragma once
// The game's own preference-store key.
class PreferenceKeys {
 public:
  static constexpr const char* HightCompleteMapNumKey = "HightCompleteMapNumKey";
};
