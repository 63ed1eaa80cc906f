#pragma once
// The kinds of reward the store and the offers grant. The numbers are what stored and remote texts carry.

enum class InAppRewardType {
  Gems = 0,
  Subscription = 1,  // the season pass's premium track
  PreRegistration = 2,
  Coins = 3,
  Cards = 4,
  Packs = 5,
};
