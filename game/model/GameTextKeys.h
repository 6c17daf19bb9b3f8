#pragma once
// Localized text keys that the game's code looks up; the language table must hold each of
// them in every language.
#include <array>
#include <string_view>

namespace GameTextKeys {

inline constexpr std::string_view HightCompleteNum = "Quillet_Text_01";  // followed by the best count
inline constexpr std::string_view CurMapNum = "Quillet_Text_03";         // followed by the board number
inline constexpr std::string_view RewardTime = "Quillet_Text_04";        // "{0} +{1}s"
inline constexpr std::string_view CountdownDDHH = "TipDailyTasksTime1";  // {0} days, {1} hours
inline constexpr std::string_view CountdownHHMM = "TipDailyTasksTime2";  // {0} hours, {1} minutes
inline constexpr std::string_view CountdownMMSS = "TipDailyTasksTime3";  // {0} minutes, {1} seconds
inline constexpr std::string_view TapToContinue = "Quillet_Text_60";     // the pause cover

inline constexpr std::array<std::string_view, 7> All{
    HightCompleteNum, CurMapNum, RewardTime, CountdownDDHH, CountdownHHMM, CountdownMMSS, TapToContinue};

}  // namespace GameTextKeys
