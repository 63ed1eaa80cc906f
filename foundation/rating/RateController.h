#pragma once
// The game's rating controller: the prompt's remote values, the pop-up "RatePopup", the win test of the last
// match, the tutorial test and the test for a more important pop-up ("OpenLootBoxMenu" or
// "SpecialOfferPopUp" open). The menus and the tutorial belong to later parts of the game: the scene fills in
// the three hooks.

#include <functional>
#include <string>

#include "foundation/rating/RateControllerAbstract.h"

class RateController : public QuorvaneGames::Rate::RateControllerAbstract {
 public:
  static constexpr const char* kRatePopup = "RatePopup";

  // Opens a pop-up of the scene's menus by name.
  std::function<void(const std::string&)> openPopUp;
  // The scene's current menu or pop-up name (empty when none).
  std::function<std::string()> currentMenuName;
  // Unset: the tutorial counts as not finished.
  std::function<bool()> tutorialFinished;

  void LoadRCValues() override;
  void SetDependecies() override;
  void ShowRatePopUp() override;
  // True when the last match was not won.
  bool CheckRateCondition() override;
  bool TutorialFinished() override;
  bool CheckForMoreImportantPopUp() override;
  engine::Clock::TimePoint GetTime() override;
};
