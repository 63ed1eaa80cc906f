#pragma once
// The rating prompt's analytics events, each with "later_number", "refuse_number", "court" (the highest
// unlocked court) and "item_combination" (the worn line-up), without the tutorial gate and without balances.
// The court and the line-up belong to later parts of the game, which fill in the two hooks.

#include <functional>
#include <string>

#include "foundation/rating/IRateAnalytics.h"

namespace QuorvaneGames::Rate {

class RateAnalytics : public IRateAnalytics {
 public:
  // Wiring, not state: a process reset leaves them alone. Unset: court 0 and an empty combination.
  static std::function<int()> highestUnlockedCourtHook;
  static std::function<std::string()> itemCombinationHook;

  void RateShownAnalytics(int laterNumber, int refuseNumber) override;
  void RateNoClicked(int laterNumber, int refuseNumber) override;
  void RateLaterClicked(int laterNumber, int refuseNumber) override;
  void RateClicked(int laterNumber, int refuseNumber) override;

 private:
  static void Send(const std::string& name, int laterNumber, int refuseNumber);
};

}  // namespace QuorvaneGames::Rate
