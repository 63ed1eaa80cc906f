#pragma once
// The season pass on the home screen. What the match reads of it lives here: whether the season is running
// (validTime) and the points asset the match adds the player's score to while it is. validTime starts set and
// is cleared, for the rest of the process, once the season is found not started or already over.
//
//   controller->IsBattlePassEnded();
//   controller->IsBattlePassStarted();  // after loading a season: either may clear validTime

#include "platform/engine/objects/Behaviour.h"
#include "store/seasonpass/BattlePassData.h"

class IntVariable;

enum class BattlePassTimeStatus { NotYetStarted = 0, Started = 1, Ended = 2 };

class BattlePassController : public engine::Behaviour {
 public:
  // The points asset the match and the season pass share.
  static constexpr const char* kCurrentTierPointsAsset = "CurrentTierPoints";

  // The season is running.
  static bool validTime;

  BattlePassData battlePassData;
  IntVariable* currentTierPoints = nullptr;  // points collected toward the next locked tier

  // The season's end is past: clears validTime and answers true. A season end that does not read is reported
  // and counts as not past.
  bool IsBattlePassEnded();
  // The season's start is still ahead: clears validTime and answers false; otherwise true (also after the end).
  // A season start that does not read is reported and counts as reached.
  bool IsBattlePassStarted();
  // Started strictly between start and end; NotYetStarted before the start; Ended after the end; exactly at
  // the start or the end: NotYetStarted. NotYetStarted, reported, when a date does not read.
  BattlePassTimeStatus GetTimeStatus() const;

  static void ResetStatics();  // process start state (registered with engine::ProcessState)

 protected:
  void Awake() override;

 private:
  std::optional<engine::Clock::TimePoint> Date(const std::string& text, const char* which) const;
};
