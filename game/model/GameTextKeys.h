#pragma once
// Localized text keys that the game's code looks up; the language table must hold each of
// them in every language.
#include <array>
#include <string_view>

namespace GameTextKeys {

inline constexpr std::string_view HightCompleteNum = "Quillet_Text_01";  // followed by the best count
inline constexpr std::string_view CurMapNum = "Quillet_Text_03";         // followed by the board number
inline constexpr std::string_view RewardTime = "Quillet_Text_04";        // "{0} +{1}s"
inline constexpr std::string_view TimeUp = "Quillet_Text_10";            // the run ended on the clock
inline constexpr std::string_view NewBest = "Quillet_Text_15";           // the run set a new best count
inline constexpr std::string_view NoMovesLeft = "Quillet_Text_17";       // no piece fits: the run ends
inline constexpr std::string_view GaveUp = "Quillet_Text_18";            // the player gave the run up
inline constexpr std::string_view SecondsGained = "Quillet_Text_19";     // "+{0}s", reward seconds
inline constexpr std::string_view CountdownDDHH = "TipDailyTasksTime1";  // {0} days, {1} hours
inline constexpr std::string_view CountdownHHMM = "TipDailyTasksTime2";  // {0} hours, {1} minutes
inline constexpr std::string_view CountdownMMSS = "TipDailyTasksTime3";  // {0} minutes, {1} seconds
inline constexpr std::string_view TapToContinue = "Quillet_Text_60";     // the pause cover
inline constexpr std::string_view NewPieces = "Quillet_Text_71";         // "{0}": the price in seconds
inline constexpr std::string_view ClockWaits = "Quillet_Text_72";  // the clock starts at the first pick-up

inline constexpr std::array<std::string_view, 14> All{
    HightCompleteNum, CurMapNum,     RewardTime,    TimeUp,        NewBest,       NoMovesLeft, GaveUp,
    SecondsGained,    CountdownDDHH, CountdownHHMM, CountdownMMSS, TapToContinue, NewPieces,   ClockWaits};

}  // namespace GameTextKeys

// Keys of the dialogs, the settings and the store's messages.
namespace GameTextKeys {

inline constexpr std::string_view GiveUpQuestion = "Quillet_Text_30";
inline constexpr std::string_view QuitQuestion = "Quillet_Text_33";
inline constexpr std::string_view SwitchOn = "Quillet_Text_38";
inline constexpr std::string_view SwitchOff = "Quillet_Text_39";
inline constexpr std::string_view TryAgain = "Quillet_Text_47";
// What the store's compliance answer means and what the player can do, by code: the
// title's key, the advice's key is the next one.
inline constexpr std::string_view SignedOutTitle = "Quillet_Text_48";      // 1000
inline constexpr std::string_view SwitchAccountTitle = "Quillet_Text_50";  // 1001
inline constexpr std::string_view RealNameTitle = "Quillet_Text_52";       // 9002
inline constexpr std::string_view PlayPeriodTitle = "Quillet_Text_54";     // 1100
inline constexpr std::string_view PlayTimeUpTitle = "Quillet_Text_56";     // 1200
inline constexpr std::string_view OtherRefusalTitle = "Quillet_Text_58";   // any other code, "{0}" the code
// A sign-in that failed, and one that holds only until the game is closed; advice after each.
inline constexpr std::string_view SignInFailedTitle = "Quillet_Text_61";
inline constexpr std::string_view SignInFailedAdvice = "Quillet_Text_62";
inline constexpr std::string_view SignInHeldTitle = "Quillet_Text_63";
inline constexpr std::string_view SignInHeldAdvice = "Quillet_Text_64";

inline constexpr std::array<std::string_view, 21> Screens{
    GiveUpQuestion,    QuitQuestion,      SwitchOn,           SwitchOff,          TryAgain,
    SignedOutTitle,    "Quillet_Text_49", SwitchAccountTitle, "Quillet_Text_51",  RealNameTitle,
    "Quillet_Text_53", PlayPeriodTitle,   "Quillet_Text_55",  PlayTimeUpTitle,    "Quillet_Text_57",
    OtherRefusalTitle, "Quillet_Text_59", SignInFailedTitle,  SignInFailedAdvice, SignInHeldTitle,
    SignInHeldAdvice};

}  // namespace GameTextKeys
