#pragma once
// What a rating controller offers: the pop-up, the counters, the tests that hold the prompt back, the review
// flow and the pop-up's answers.

#include "foundation/rating/RateEnum.h"

namespace QuorvaneGames::Rate {

class IRateController {
 public:
  virtual ~IRateController() = default;
  virtual void ShowRatePopUp() = 0;
  virtual void Initialize() = 0;
  virtual bool TutorialFinished() = 0;
  virtual bool CheckForMoreImportantPopUp() = 0;
  virtual bool CheckRateCondition() = 0;
  virtual void PreloadFlow() = 0;
  virtual void Click(RateEnum choice) = 0;
  virtual void OnClose() = 0;
};

}  // namespace QuorvaneGames::Rate
