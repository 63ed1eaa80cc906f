/*
 * Gives each match sound a fixed number and a printable name, with nothing kept at run time.
 * Callers such as HoopCollision and the ball classes pass a value to the match sound manager,
 * which plays it. The numbers, the count and the name switch are three separate lists that have to
 * change together, because none is derived from another.
 */
#pragma once
// The match's sounds. The value of a sound is the index of its audio source in the match sound manager's
// source list, so the order here is the order of the sources in the court scenes. 7 to 28 are the
// commentator's lines.

#include <string_view>

// Every value is written out, so moving a line within the list changes no number. Changing a
// number does: the sound would then point at a different source in the scenes, without a compile
// error.
enum class SoundsGameplay {
  // The player's basket and rim sounds are 0 to 2. The opponent's counterparts are 45, 43 and 44,
  // so there is no fixed offset from one side to the other: 0 goes to 45, but 1 goes to 43. Each
  // side has to name its member.
  BallThroughNet = 0,
  HoopBounceStronger = 1,
  HoopBounceLighter = 2,
  AirBall = 3,
  ProgressBallFill = 4,
  LastThreeSeconds = 5,
  NewHighScore = 6,
  // Commentary.
  HesGettingInRhythm = 7,
  // The commentary block is contiguous, 22 values from 7 to 28. A new line put at the end of the
  // list would fall outside that range.
  SixInARow = 8,
  DidHeRunOutOfGas = 9,
  NeedsToSettleDown = 10,
  FinishStrong = 11,
  Yes = 12,
  SoEffortless = 13,
  Ouu = 14,
  ImprobableIsHappening = 15,
  IsThisRimBiggerThanUsual = 16,
  NeedsToWorkHarderOnSkills = 17,
  HeCantMissThisIsInsane = 18,
  LookAtTheArcOnThisShot = 19,
  KeepInGoing = 20,
  HesFeelingIt = 21,
  HeIsRedHot = 22,
  ItsToughToStopNow = 23,
  BigTimeShooter = 24,
  ItDidntTouchAnyPartOfTheRim = 25,
  HesGettingOffToAGoodStart = 26,
  LetsSeeIfHesGotWhatItTakes = 27,
  SoSmooth = 28,
  LevelUpItemArrival = 29,
  LevelUp = 30,
  StartCountdown = 31,
  RoundEndWin = 32,
  RoundEndLose = 33,
  RoundEndDraw = 34,
  VSTextArrival = 35,
  VSThumbsArrival1 = 36,
  VSThumbsArrival2 = 37,
  RoundEndStatisticsArrival = 38,
  Fingers = 39,
  // HotBarController plays this when it shows the fireball.
  FireBall = 40,
  Click = 41,
  TransitionBallBounce = 42,
  // HoopCollision picks this or the next one for contacts on the opponent's layer, so both sides
  // keep their own first and later bounce.
  HoopBounceStrongerCPU = 43,
  HoopBounceLighterCPU = 44,
  BallThroughNetCPU = 45,
  Perfect = 46,
  Lucky = 47,
  // The highest value. A sound added after it takes 49, and then kSoundsGameplayCount has to
  // become 50 and the switch below needs a case for it.
  PlayerSelected = 48,
};

// How many sounds there are (one past the last value).
inline constexpr int kSoundsGameplayCount = 49;

// The member's name ("HoopBounceStrongerCPU"); empty for a value outside the list.
constexpr std::string_view SoundsGameplayName(SoundsGameplay sound) {
  // There is no default label, so a compiler that checks switches over enums can point out a
  // member without a case. The returned views refer to string literals, which live as long as the
  // program, so a caller may keep them.
  switch (sound) {
    case SoundsGameplay::BallThroughNet: return "BallThroughNet";
    case SoundsGameplay::HoopBounceStronger: return "HoopBounceStronger";
    case SoundsGameplay::HoopBounceLighter: return "HoopBounceLighter";
    case SoundsGameplay::AirBall: return "AirBall";
    case SoundsGameplay::ProgressBallFill: return "ProgressBallFill";
    case SoundsGameplay::LastThreeSeconds: return "LastThreeSeconds";
    case SoundsGameplay::NewHighScore: return "NewHighScore";
    case SoundsGameplay::HesGettingInRhythm: return "HesGettingInRhythm";
    case SoundsGameplay::SixInARow: return "SixInARow";
    case SoundsGameplay::DidHeRunOutOfGas: return "DidHeRunOutOfGas";
    case SoundsGameplay::NeedsToSettleDown: return "NeedsToSettleDown";
    case SoundsGameplay::FinishStrong: return "FinishStrong";
    case SoundsGameplay::Yes: return "Yes";
    case SoundsGameplay::SoEffortless: return "SoEffortless";
    case SoundsGameplay::Ouu: return "Ouu";
    case SoundsGameplay::ImprobableIsHappening: return "ImprobableIsHappening";
    case SoundsGameplay::IsThisRimBiggerThanUsual: return "IsThisRimBiggerThanUsual";
    case SoundsGameplay::NeedsToWorkHarderOnSkills: return "NeedsToWorkHarderOnSkills";
    case SoundsGameplay::HeCantMissThisIsInsane: return "HeCantMissThisIsInsane";
    case SoundsGameplay::LookAtTheArcOnThisShot: return "LookAtTheArcOnThisShot";
    case SoundsGameplay::KeepInGoing: return "KeepInGoing";
    case SoundsGameplay::HesFeelingIt: return "HesFeelingIt";
    case SoundsGameplay::HeIsRedHot: return "HeIsRedHot";
    case SoundsGameplay::ItsToughToStopNow: return "ItsToughToStopNow";
    case SoundsGameplay::BigTimeShooter: return "BigTimeShooter";
    case SoundsGameplay::ItDidntTouchAnyPartOfTheRim: return "ItDidntTouchAnyPartOfTheRim";
    case SoundsGameplay::HesGettingOffToAGoodStart: return "HesGettingOffToAGoodStart";
    case SoundsGameplay::LetsSeeIfHesGotWhatItTakes: return "LetsSeeIfHesGotWhatItTakes";
    case SoundsGameplay::SoSmooth: return "SoSmooth";
    case SoundsGameplay::LevelUpItemArrival: return "LevelUpItemArrival";
    case SoundsGameplay::LevelUp: return "LevelUp";
    case SoundsGameplay::StartCountdown: return "StartCountdown";
    case SoundsGameplay::RoundEndWin: return "RoundEndWin";
    case SoundsGameplay::RoundEndLose: return "RoundEndLose";
    case SoundsGameplay::RoundEndDraw: return "RoundEndDraw";
    case SoundsGameplay::VSTextArrival: return "VSTextArrival";
    case SoundsGameplay::VSThumbsArrival1: return "VSThumbsArrival1";
    case SoundsGameplay::VSThumbsArrival2: return "VSThumbsArrival2";
    case SoundsGameplay::RoundEndStatisticsArrival: return "RoundEndStatisticsArrival";
    case SoundsGameplay::Fingers: return "Fingers";
    case SoundsGameplay::FireBall: return "FireBall";
    case SoundsGameplay::Click: return "Click";
    case SoundsGameplay::TransitionBallBounce: return "TransitionBallBounce";
    case SoundsGameplay::HoopBounceStrongerCPU: return "HoopBounceStrongerCPU";
    case SoundsGameplay::HoopBounceLighterCPU: return "HoopBounceLighterCPU";
    case SoundsGameplay::BallThroughNetCPU: return "BallThroughNetCPU";
    case SoundsGameplay::Perfect: return "Perfect";
    case SoundsGameplay::Lucky: return "Lucky";
    case SoundsGameplay::PlayerSelected: return "PlayerSelected";
  }
  // Reached for a number cast to the enum that has no member, such as 49. The view's data pointer
  // is null here, so use its length and don't pass the pointer on as a C string.
  return {};
}
