#pragma once
// The rating prompt: counts won matches, asks for a store rating once a period is full, and pushes the next
// prompt further away after Later or No. A number of No answers stops it for good; Rate opens the store's
// in-app review (the store page on old systems and whenever the review cannot run) and counts as rated.
//
// The counters and switches are process-wide and shared by every controller. They are kept in the document
// "rate": "rateCounter" (0), "refuseNumber" (0), "rateCondition" (1), "dontRate" (1 = stop), "rated"
// (1 = rated), "laterNumber" (0). A prompt is due when the counted wins reach the period times
// "rateCondition"; a period of 0 or less switches it off.
//
// When the controller starts with its scene it waits a second, reads the remote values and, when the prompt
// is switched on and the tutorial is finished, counts the last match and shows the prompt when it is due.
// The game's controller supplies the remote values, the pop-up and the tests.

#include <memory>
#include <string>

#include "foundation/rating/IRateAnalytics.h"
#include "foundation/rating/IRateController.h"
#include "foundation/rating/IRatePrefs.h"
#include "foundation/rating/RateEnum.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/time/Routine.h"

namespace QuorvaneGames::Rate {

class RateControllerAbstract : public engine::Behaviour, public IRateController {
 public:
  // Highest system level that gets the store page instead of the in-app review.
  static constexpr int skdLimit = 21;
  static constexpr const char* kDocument = "rate";

  std::unique_ptr<IRateAnalytics> iRateAnalytics;
  std::unique_ptr<IRatePrefs> iRatePrefs;

  static int rateStep;
  static int numberOfRefuses;
  static int rateIterationLength;
  static bool useRate;
  static int remindMeLaterIteration;
  static int noIteration;
  static bool rated;
  static bool dontRate;
  static bool rateClicked;
  static bool IsInitialized;
  static int rateCounter;
  static int refuseNumber;
  static int rateCondition;
  static int laterNumber;
  static std::string rateURL;

  // The app's store page is <storeWebAddress>/store/apps/details?id=<packageName>; set by the scene.
  std::string storeWebAddress;
  std::string packageName;

  void Initialize() override;
  void PreloadFlow() override;
  void Click(RateEnum choice) override;
  // Called when the pop-up closes without one of its answers; does nothing.
  void OnClose() override {}

  // Counts the last match and shows the prompt when it is due.
  void CheckAndShowRate();

  // The number two places after the first "API" of a system description ("... API-34 ..." is 34); 0 without one.
  static int GetSDKLevel(const std::string& description);

  static void Reset();  // process start state (registered with engine::ProcessState)

  // The game's side of the prompt.
  virtual void LoadRCValues() = 0;
  virtual void SetDependecies() = 0;
  void ShowRatePopUp() override = 0;
  bool CheckRateCondition() override = 0;
  bool TutorialFinished() override = 0;
  bool CheckForMoreImportantPopUp() override = 0;
  virtual engine::Clock::TimePoint GetTime() = 0;

 protected:
  void Start() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine RequestReviewRoutine(bool showAtOnce);
  engine::Routine LaunchReviewRoutine();
  void EnsureDependencies();
  void Save();
  void ShowRate();
  void LaterClick();
  void NoClick();
  void RateMethod();
  // The store page as the fallback of the review, counted as rated.
  void OpenStorePage();

  bool reviewInfo_ = false;
};

}  // namespace QuorvaneGames::Rate
