#pragma once
// Where an interstitial is shown. The value indexes the pacing list; the name is the placement name the ads
// service knows.

#include <string_view>

namespace Zorvatti::Ads {

enum class InterstitialPlacement { EndOfMatch = 0 };

constexpr std::string_view InterstitialPlacementName(InterstitialPlacement placement) {
  switch (placement) {
    case InterstitialPlacement::EndOfMatch: return "EndOfMatch";
  }
  return {};
}

}  // namespace Zorvatti::Ads
