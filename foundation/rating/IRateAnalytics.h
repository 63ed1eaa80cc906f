#pragma once
// The rating prompt's analytics: one event per showing and per answer, with the Later and No counts so far.

namespace QuorvaneGames::Rate {

class IRateAnalytics {
 public:
  virtual ~IRateAnalytics() = default;
  virtual void RateShownAnalytics(int laterNumber, int refuseNumber) = 0;
  virtual void RateNoClicked(int laterNumber, int refuseNumber) = 0;
  virtual void RateLaterClicked(int laterNumber, int refuseNumber) = 0;
  virtual void RateClicked(int laterNumber, int refuseNumber) = 0;
};

}  // namespace QuorvaneGames::Rate
