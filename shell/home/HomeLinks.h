#pragma once
// What the home screen asks of the code built after it: the loot boxes (the stored box, the catalogue sync, the
// box's thumbnails, the slots and the opening screen's source), the versus lobby's hand-over of the opponent,
// the season pass, the tournament screens and the tutorial's checkpoint. Each link is set by the scene wiring;
// unset, a link gives the answer written next to it, so a home scene without those parts still starts and
// runs. HomeLinks::Reset (run by the process reset) unsets them all.

#include <functional>
#include <memory>

#include "platform/engine/runtime/Link.h"

namespace QuorvaneGames::Tournaments {
class TournamentData;
}

struct HomeLinks {
  template <class Signature>
  using Link = engine::Link<Signature>;
  using Callback = std::function<void()>;

  struct LootBoxes {
    // Restores a box drawn and stored but not given yet (unset: none is stored).
    Link<bool()> checkForLoadLootBoxFromPrefs{false};
    // The catalogue sync, answered once (unset: nothing to sync, so it succeeds at once).
    Link<void(Callback success, Callback failure)> initializeLootBoxIDs{[](const Callback& success, const Callback&) {
      if (success) success();
    }};
    // The thumbnails of the restored box's cards (unset: there are none to show, so it aborts).
    Link<void(Callback continueAction, Callback abortAction)> getThumbnails{
        [](const Callback&, const Callback& abortAction) {
          if (abortAction) abortAction();
        }};
    // Builds the box slots once the catalogue is in (unset: nothing).
    Link<void()> initializeSlots;
    // The opening screen about to open shows a box won in a match (unset: nothing).
    Link<void()> openedFromMatch;
    // How many box slots hold a box (unset: 0).
    Link<int()> occupiedSlots{0};
  };

  // The versus lobby walks its opponent in (unset: nothing).
  struct Versus {
    Link<void()> handleCPUPlayer;
  };

  // The season pass reads its season (unset: nothing).
  struct SeasonPass {
    Link<void()> initialize;
  };

  // The tournament list rebuilt, and the details screen filled with a tournament (unset: nothing).
  struct Tournaments {
    Link<void()> setUpHomeSceneMenu;
    Link<void(const std::shared_ptr<QuorvaneGames::Tournaments::TournamentData>& tournament)>
        setUpTournamentsDetailsMenu;
  };

  // The tutorial's checkpoint number (unset: 6, the tutorial completed).
  struct Tutorial {
    Link<int()> tutorialCheckpoint{6};
  };

  static LootBoxes lootBoxes;
  static Versus versus;
  static SeasonPass seasonPass;
  static Tournaments tournaments;
  static Tutorial tutorial;

  static void Reset();
};
