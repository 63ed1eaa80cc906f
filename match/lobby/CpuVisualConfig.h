#pragma once
// The computer opponent of the next match, made up in the home scene before the versus lobby opens: six items
// (ball, shirt, shorts, sneakers, booster, character) drawn up to a rarity tier that follows the court's next
// target value, skill totals from those items at levels drawn around the player's own levels, a name and a
// trophy count close to the player's. The result goes into GlobalVariables (cpuName, totalTrophiesCPU,
// cpuGameplayValueSpeed, cpuGameplayValueStamina, cpuBoosterDifficultyModifier), onto the lobby's opponent panel
// and, as an outfit string ("Balls#3!Shirts#1!Shorts#0!Sneakers#2!Boosters#1!Characters#0"), to the opponent
// line-up cache and the lobby's opponent model. Nothing is stored: each Setup makes a new opponent.
//
//   config->Setup(court.index, CourtsController::highestUnlockedCourtID - 1, CourtsController::courtsCount - 1,
//                 true, 0);
//
// Scene set-up: on the object that carries the opponent's CustomizationPlayerHolder; the five skill texts and
// bars, the trophy and name texts, AIGamesOrderSO and cpuNamesSO (the assets "AIGamesOrder" and "CPUNamesSO"
// when left unset).

#include <string>

#include "items/model/CategoryName.h"
#include "items/model/ItemRarity.h"
#include "match/lobby/CPUNamesSO.h"
#include "match/opponent/AIGamesOrder.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "shell/courts/IOpponentSetup.h"
#include "shell/widgets/ProgressBarHandler.h"

class CustomizationItem;

class CpuVisualConfig : public engine::Behaviour, public IOpponentSetup {
 public:
  engine::Ref<engine::ui::TextGraphic> speedValueText;
  engine::Ref<engine::ui::TextGraphic> accuracyValueText;
  engine::Ref<engine::ui::TextGraphic> coolnessValueText;
  engine::Ref<engine::ui::TextGraphic> luckValueText;
  engine::Ref<engine::ui::TextGraphic> staminaValueText;
  engine::Ref<ProgressBarHandler> speedProgressBar;
  engine::Ref<ProgressBarHandler> accuracyProgressBar;
  engine::Ref<ProgressBarHandler> coolnessProgressBar;
  engine::Ref<ProgressBarHandler> luckProgressBar;
  engine::Ref<ProgressBarHandler> staminaProgressBar;
  engine::Ref<engine::ui::TextGraphic> trophiesValueText;
  engine::Ref<engine::ui::TextGraphic> cpuNameText;
  engine::Ref<AIGamesOrder> AIGamesOrderSO;
  engine::Ref<CPUNamesSO> cpuNamesSO;

  int totalSpeed = 0;
  int totalAccuracy = 0;
  int totalCoolness = 0;
  int totalLuck = 0;
  int totalStamina = 0;
  // Half the width of the opponent's trophy range around the player's.
  int trophiesOffset = 15;

  // Generates the opponent for a match on the court. The last argument is not read.
  void Setup(int courtIndex, int highestUnlockedCourtIndex, int maxCourtIndex, bool allowItemsForNextCourt,
             int trophiesForSelectedCourt) override;
  // An item of the category, drawn with equal chance among the items of every rarity from Common up to
  // maxRarity allowed on the court (owned or not); "<Category>#0" with an error line when there is none.
  std::string ResolveID(int maxRarity, int courtIndex, CategoryName category);
  // Adds the skills of the item at a level drawn within two of the player's level to the totals.
  void CalculateSkillsForItem(const CustomizationItem& item);
  void UpdateSkillsVisualElements(int skillValue, engine::ui::TextGraphic* text, ProgressBarHandler* bar);

  // The outfit of the last Setup ("" before one).
  const std::string& Outfit() const { return outfit; }

 protected:
  // Starts loading the court lists of target values.
  void Awake() override;

 private:
  std::string outfit;
};
