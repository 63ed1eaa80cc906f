#pragma once
// The menus' interface sounds. The value of a sound is the index of its audio source in the menu sound
// manager's source list, so the order here is the order of the sources in the scenes.

#include <string_view>

enum class SoundsUniversal {
  ClosePopup = 0,
  ButtonClick = 1,
  Pack_Arrival = 2,
  Pack_Card = 3,
  Pack_Epic = 4,
  Pack_Fill_Card = 5,
  UpgradeItem = 6,
  UpgradeItem_Epic = 7,
  NextCardArrival = 8,
  OpenPack = 9,
  TransitionBallBounce = 10,
  Unavailable = 11,
  Countdown = 12,
  NoCoins = 13,
  NoGems = 14,
  BuyCoins = 15,
  BuyGems = 16,
  BattlePassNew = 17,
  BattlePassBuyTier = 18,
  BattlePassBuy = 19,
  CourtUnlocked = 20,
  LoseCoins = 21,
  LoseGems = 22,
  PlayClick = 23,
  EntryFee = 24,
  Equip = 25,
  TournamentFee = 26,
  TournamentReward = 27,
  TournamentUnlock = 28,
};

// How many sounds there are (one past the last value).
inline constexpr int kSoundsUniversalCount = 29;

// The member's name ("Pack_Fill_Card"); empty for a value outside the list.
constexpr std::string_view SoundsUniversalName(SoundsUniversal sound) {
  switch (sound) {
    case SoundsUniversal::ClosePopup: return "ClosePopup";
    case SoundsUniversal::ButtonClick: return "ButtonClick";
    case SoundsUniversal::Pack_Arrival: return "Pack_Arrival";
    case SoundsUniversal::Pack_Card: return "Pack_Card";
    case SoundsUniversal::Pack_Epic: return "Pack_Epic";
    case SoundsUniversal::Pack_Fill_Card: return "Pack_Fill_Card";
    case SoundsUniversal::UpgradeItem: return "UpgradeItem";
    case SoundsUniversal::UpgradeItem_Epic: return "UpgradeItem_Epic";
    case SoundsUniversal::NextCardArrival: return "NextCardArrival";
    case SoundsUniversal::OpenPack: return "OpenPack";
    case SoundsUniversal::TransitionBallBounce: return "TransitionBallBounce";
    case SoundsUniversal::Unavailable: return "Unavailable";
    case SoundsUniversal::Countdown: return "Countdown";
    case SoundsUniversal::NoCoins: return "NoCoins";
    case SoundsUniversal::NoGems: return "NoGems";
    case SoundsUniversal::BuyCoins: return "BuyCoins";
    case SoundsUniversal::BuyGems: return "BuyGems";
    case SoundsUniversal::BattlePassNew: return "BattlePassNew";
    case SoundsUniversal::BattlePassBuyTier: return "BattlePassBuyTier";
    case SoundsUniversal::BattlePassBuy: return "BattlePassBuy";
    case SoundsUniversal::CourtUnlocked: return "CourtUnlocked";
    case SoundsUniversal::LoseCoins: return "LoseCoins";
    case SoundsUniversal::LoseGems: return "LoseGems";
    case SoundsUniversal::PlayClick: return "PlayClick";
    case SoundsUniversal::EntryFee: return "EntryFee";
    case SoundsUniversal::Equip: return "Equip";
    case SoundsUniversal::TournamentFee: return "TournamentFee";
    case SoundsUniversal::TournamentReward: return "TournamentReward";
    case SoundsUniversal::TournamentUnlock: return "TournamentUnlock";
  }
  return {};
}
