#pragma once
// Where a rewarded video is shown. The name is the placement name the ads service knows.

#include <string_view>

namespace Zorvatti::Ads {

enum class RewardVideoPlacement {
  SpeedUpPackUnlock = 0,
  PackAdditionalItem = 1,
  TournamentAccess = 2,
  DoubleDailyDeal = 3,
  ShopDailyOffer = 4,
  CarouselShopOffer = 5,
  AdditionalCoinsOnWin = 6,
  GetBackCoinsOnLose = 7,
  HomeFreeOffer = 8,
};

// The placement's name ("PackAdditionalItem"); empty for a value outside the list.
constexpr std::string_view RewardVideoPlacementName(RewardVideoPlacement placement) {
  switch (placement) {
    case RewardVideoPlacement::SpeedUpPackUnlock: return "SpeedUpPackUnlock";
    case RewardVideoPlacement::PackAdditionalItem: return "PackAdditionalItem";
    case RewardVideoPlacement::TournamentAccess: return "TournamentAccess";
    case RewardVideoPlacement::DoubleDailyDeal: return "DoubleDailyDeal";
    case RewardVideoPlacement::ShopDailyOffer: return "ShopDailyOffer";
    case RewardVideoPlacement::CarouselShopOffer: return "CarouselShopOffer";
    case RewardVideoPlacement::AdditionalCoinsOnWin: return "AdditionalCoinsOnWin";
    case RewardVideoPlacement::GetBackCoinsOnLose: return "GetBackCoinsOnLose";
    case RewardVideoPlacement::HomeFreeOffer: return "HomeFreeOffer";
  }
  return {};
}

}  // namespace Zorvatti::Ads
