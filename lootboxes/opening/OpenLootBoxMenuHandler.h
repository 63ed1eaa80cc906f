#pragma once
// The opening screen ("OpenLootBoxMenu"): plays the drawn box's open animation, reveals its cards one tap at a
// time, shows them all in the grid and gives them on the last tap. Every opener draws the box, fetches its
// thumbnails, sets the statics below and opens the menu.
//
// A tap moves the screen on by its phase: the closed box opens and shoots its first card; a card arriving is
// shown at once; a shown card departs into the grid; a card departing reaches the grid at once and the next one
// is shown; the grid filling is filled at once; the filled grid gives every card and closes the screen. Taps are
// refused for a moment after each one that starts an animation, and until the box has arrived and the grid has
// filled. Leaving the screen any other way gives nothing: the box stays stored for the next home start.
//
// The grid has nine cells: a card past the ninth is given but not shown (an error line). A box kind without an
// open animation shows its cards without one (an error line): each tap reveals the next card at once.
//
// Scene set-up: the tap area, the texts, lootBoxSlot (parent of the open animation), cardSlot (parent of the
// card shown), gridHolder (nine cells in reveal order, each cell's child 0 takes a card), the blank card's
// animator, the bonus holder with its text "BonusGoldValue", the skills tiers, the grid delays; the menu's
// child 0 with "TapToOpenText"; OnMenuOpened and OnMenuClosed bound to the menu's opening and closing.

#include <memory>
#include <string>
#include <vector>

#include "lootboxes/cards/LootBoxSingleCard.h"
#include "lootboxes/opening/LootBoxOpenPhase.h"
#include "lootboxes/opening/LootboxSource.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "platform/ui/widgets/Button.h"

class CardItemTemplateSetup;
class LootBoxRewardsHelper;
class SkillsConfigSO;

class OpenLootBoxMenuHandler : public engine::Behaviour {
 public:
  static constexpr const char* kMenu = "OpenLootBoxMenu";
  // The built-in card templates' folder; a card names its template below it.
  static constexpr const char* kCardTemplateFolder = "LootBox/";
  static constexpr const char* kTapToOpenText = "TapToOpenText";
  static constexpr const char* kBonusGoldValue = "BonusGoldValue";
  static constexpr float kDestroyReplacedVideoCardAfter = 2.f;
  static constexpr float kReenableAfterExtraCard = 0.8f;
  static constexpr float kHandPointerAfter = 8.f;

  // Set by the openers before the menu opens; an opener that does not set `source` leaves the last one. Only
  // the box slots set the other two.
  static LootboxSource source;
  static bool gems;          // the box was unlocked with gems
  static int speedUpNumber;  // videos watched to speed its unlock up

  static void ResetStatics();  // process start state (registered with engine::ProcessState)

  // Scene set-up.
  float delayBetweenCardsInGrid = 0.3f;
  float delayBetweenRowsInGrid = 0.3f;
  engine::Ref<engine::ui::Button> showNextCardButton;
  engine::Ref<engine::ui::TextGraphic> totalCardsNumberText;  // cards still to reveal
  engine::Ref<engine::ui::TextGraphic> cardRarityText;
  engine::Ref<engine::ui::TextGraphic> cardAmountText;
  engine::Ref<engine::Transform> lootBoxSlot;
  engine::Ref<engine::Transform> cardSlot;
  engine::Ref<engine::Transform> gridHolder;
  engine::Ref<engine::anim::Animator> blankCardAnimator;
  engine::Ref<engine::GameObject> bonusGoldHolder;
  SkillsConfigSO* skillsConfigSO = nullptr;

  // Run-time.
  int counter = 0;     // card views made so far
  int totalCards = 0;  // cards of the box when the screen opened
  engine::Ref<engine::GameObject> pack;            // the open animation
  engine::Ref<engine::GameObject> currentCardObj;  // the card view on screen
  bool canClick = false;
  std::shared_ptr<LootBoxSingleCard> nextCard;  // the card being revealed
  bool speedUpDisplayAllCards = false;
  double nextCardStartTime = 0.0;
  LootBoxOpenPhase phase = LootBoxOpenPhase::Chest_Closed_Arrival;
  bool clickedOnWatchVideo = false;
  bool tutorialActive = false;
  bool tutorialHandActivated = false;

  OpenLootBoxMenuHandler();

  void OnMenuOpened();
  void OnMenuClosed();
  // The tap area's handler.
  void ButtonClicked_ShowNextCard();
  // The video card's button.
  void OnWatchVideoButtonClicked();

  // Animation events.
  void ChestClosedArrivalDone();
  void DisplayCardWithInfo(bool skipped);
  // Answers true when no further card was started.
  bool CardDepartingDone(bool animate);
  void RewardVideoGetExtraCard();

  // Delayed calls.
  void EnableClick();
  void DisableTapToOpenText();
  void ReenableNextCardButton();
  void ResetState();
  void Tut_InvokeHandPointerAfterDelay();

  // A card's view from its built-in template, at the parent's origin (a bare view, with an error line, when
  // there is no template).
  static engine::GameObject* InstantiateCardView(const LootBoxSingleCard& card, engine::Transform* parent);
  // The card's amount, rarity and look on its view: an item card also its skills, new label, level and copies
  // bar, filled at once when skipped. The two texts take the view's colours.
  static void ShowCardInfo(CardItemTemplateSetup& view, const LootBoxSingleCard& card,
                           engine::ui::TextGraphic* amountText, engine::ui::TextGraphic* rarityText, bool asItem,
                           bool skipped);

  // The card views in the grid's cells, in reveal order (null for an empty cell).
  std::vector<engine::GameObject*> GridCards() const;

 protected:
  void Awake() override;

 private:
  void InitializeScreen();
  void ShowTapToOpenText(bool shown);
  void LogOpened() const;
  void InstantiateNewCard(bool first);
  void SkipCardToIdle();
  // Moves the card on screen into the grid's cell; false (the view destroyed) when the grid has no such cell.
  bool MoveCardIntoGrid(int cell);
  void GiveAndClose();
  void SpeedUpGrid();
  engine::Routine DisplayAllCardsScreen();
  engine::Routine GridCardArrival(int cell, float delay);
  void ExtraCardArrived();
  CardItemTemplateSetup* CurrentCard() const;
  engine::anim::Animator* PackAnimator() const;
  engine::anim::Animator* MenuAnimator() const;
  engine::GameObject* Cell(int cell) const;
  void PlayArrivals(const std::string& packState);
  static std::string RarityState(LootBoxItemRarity rarity);
  static LootBoxRewardsHelper* Helper();
};
