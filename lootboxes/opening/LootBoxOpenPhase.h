#pragma once
// Where the opening screen is: the closed box arriving and waiting, a card arriving, shown and departing, the
// grid of everything the box gave filling and filled, and the screen closing.

enum class LootBoxOpenPhase : int {
  Chest_Closed_Arrival = 0,
  Chest_Closed_Idle = 1,
  Card_Arrival = 2,
  Card_Departing = 3,
  Idle = 4,
  DisplayAll = 5,
  DisplayAllFinished = 6,
  CloseMenu = 7,
};

inline const char* ToString(LootBoxOpenPhase phase) {
  switch (phase) {
    case LootBoxOpenPhase::Chest_Closed_Arrival: return "Chest_Closed_Arrival";
    case LootBoxOpenPhase::Chest_Closed_Idle: return "Chest_Closed_Idle";
    case LootBoxOpenPhase::Card_Arrival: return "Card_Arrival";
    case LootBoxOpenPhase::Card_Departing: return "Card_Departing";
    case LootBoxOpenPhase::Idle: return "Idle";
    case LootBoxOpenPhase::DisplayAll: return "DisplayAll";
    case LootBoxOpenPhase::DisplayAllFinished: return "DisplayAllFinished";
    case LootBoxOpenPhase::CloseMenu: return "CloseMenu";
  }
  return "Chest_Closed_Arrival";
}
