#include "foundation/rating/RateAnalytics.h"

#include "foundation/analytics/AnalyticsManager.h"

namespace QuorvaneGames::Rate {

std::function<int()> RateAnalytics::highestUnlockedCourtHook;
std::function<std::string()> RateAnalytics::itemCombinationHook;

void RateAnalytics::Send(const std::string& name, int laterNumber, int refuseNumber) {
  auto* analytics = Zorvatti::Analytics::AnalyticsManager::Instance();
  if (!analytics) return;
  AnalyticsParameters parameters{
      {"later_number", laterNumber},
      {"refuse_number", refuseNumber},
      {"court", highestUnlockedCourtHook ? highestUnlockedCourtHook() : 0},
      {"item_combination", itemCombinationHook ? itemCombinationHook() : std::string()}};
  analytics->LogEvent(name, parameters, false, false);
}

void RateAnalytics::RateShownAnalytics(int laterNumber, int refuseNumber) { Send("qv_rate_shown", laterNumber, refuseNumber); }

void RateAnalytics::RateNoClicked(int laterNumber, int refuseNumber) { Send("qv_rate_no", laterNumber, refuseNumber); }

void RateAnalytics::RateLaterClicked(int laterNumber, int refuseNumber) { Send("qv_rate_later", laterNumber, refuseNumber); }

void RateAnalytics::RateClicked(int laterNumber, int refuseNumber) { Send("qv_rate_rated", laterNumber, refuseNumber); }

}  // namespace QuorvaneGames::Rate
