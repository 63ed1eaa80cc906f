/*
 * Runs the opening screen as a set of phases that taps and animation events move forward: the
 * closed box, each card in turn, the grid of all cards, then giving and closing. The counter is
 * the number of cards already put on screen, so allCards[counter] is the next one and cell counter
 * - 1 belongs to the current one; nextCard and currentCardObj are that card's data and view.
 * canClick holds taps back between steps. ResetState, run after closing or before a hurried
 * reopening, prepares the fields that InitializeScreen does not set.
 */
#include "lootboxes/opening/OpenLootBoxMenuHandler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/localisation/GlobalLocalisationManager.h"
#include "foundation/values/NumberText.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/model/CustomizationItem.h"
#include "lootboxes/CardItemTemplateSetup.h"
#include "lootboxes/LootBoxLinks.h"
#include "lootboxes/LootBoxRewardsHelper.h"
#include "lootboxes/cards/WatchVideoCard.h"
#include "lootboxes/draw/LootBoxDataSO.h"
#include "lootboxes/opening/LootBoxOpenAnimEvents.h"
#include "match/skills/SkillsConfigSO.h"
#include "match/skills/SkillsController.h"
#include "platform/engine/objects/ObjectTree.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/objects/Template.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/graphics/Outline.h"
#include "platform/ui/graphics/Shadow.h"
#include "shell/header/FooterController.h"
#include "shell/header/HeaderController.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/Menu.h"

// These describe how the box was obtained and are read when its opening is logged, so they have to
// be set before the screen opens. They keep their values from one opening to the next until the
// process reset.
LootboxSource OpenLootBoxMenuHandler::source = LootboxSource::match;
bool OpenLootBoxMenuHandler::gems = false;
int OpenLootBoxMenuHandler::speedUpNumber = 0;

void OpenLootBoxMenuHandler::ResetStatics() {
  source = LootboxSource::match;
  gems = false;
  speedUpNumber = 0;
}

namespace {

[[maybe_unused]] const bool registered =
    engine::ProcessState::RegisterReset("OpenLootBoxMenuHandler", [] { OpenLootBoxMenuHandler::ResetStatics(); });

// Tutorial checkpoints: an opening below 5 runs as part of the tutorial, and only a closing at
// exactly 2 is reported to it.
constexpr int kGameplayFinished = 2;
constexpr int kNameEntered = 5;
// Pauses and delays are in seconds.
constexpr float kClickPause = 0.1f;
constexpr float kSpeedUpClickPause = 0.5f;
constexpr float kTapToOpenTextAfter = 0.3f;
constexpr float kCardSoundAfter = 0.4f;
constexpr double kGridSettleSeconds = 1.5;
constexpr int kCellsInRow = 3;

// LootBoxOpenShootsAgain, Arrival and LootBoxCardIdle are only the first part of a state's name;
// the card's rarity is appended before playing.
constexpr const char* kOpensAndShoots = "LootBoxOpensAndShoots";
constexpr const char* kOpenIdle = "LootBoxOpenIdle";
constexpr const char* kShootsAgain = "LootBoxOpenShootsAgain";
constexpr const char* kCardArrival = "Arrival";
constexpr const char* kCardIdle = "LootBoxCardIdle";
constexpr const char* kCardDeparting = "LootBoxCardDeparting";
constexpr const char* kMenuCardArrival = "LootBoxMenuCardArrival";
constexpr const char* kMenuCardIdle = "LootBoxMenuCardIdle";
constexpr const char* kMenuYouGot = "LootBoxMenuYouGotTextArrival";
constexpr const char* kGridCardArrival = "LootBoxGridCardArrival";
constexpr const char* kRotation = "Rotation";

SoundManagerUniversal* Sounds() { return SoundManagerUniversal::Instance(); }

// The animators sit on an object's first child. The result is null when the object, the child or
// the animator is missing, so callers test it before playing anything.
engine::anim::Animator* ChildAnimator(engine::GameObject* object) {
  if (!object || object->transform()->childCount() == 0) return nullptr;
  return object->transform()->GetChild(0)->gameObject()->GetComponent<engine::anim::Animator>();
}

void PlaceAtOrigin(engine::Transform* transform) {
  transform->setLocalPosition({0.f, 0.f, 0.f});
  transform->setLocalRotation(engine::math::Identity());
  transform->setLocalScale({1.f, 1.f, 1.f});
}

// The screen's text takes the card's colours: its own colour, its shadow's and its outline's.
void TakeColours(engine::ui::TextGraphic* text, const CardItemTemplateSetup& card) {
  if (!text) return;
  text->setColor(card.baseColor);
  // An Outline is a kind of Shadow, so this one query finds both and the cast tells them apart.
  for (engine::ui::Shadow* effect : text->gameObject()->GetComponents<engine::ui::Shadow>())
    effect->effectColor = dynamic_cast<engine::ui::Outline*>(effect) ? card.outlineColor : card.shadowColor;
}

void SetText(const engine::Ref<engine::ui::TextGraphic>& text, const std::string& value) {
  if (text) text->setText(value);
}

std::string BonusText(const SkillsConfigSO* skills) {
  SkillsController* controller = SkillsController::Instance();
  // Without a controller the coolness counts as 0, and without a skills configuration the bonus
  // does too.
  const int coolness = controller ? static_cast<int>(controller->GetCoolness()) : 0;
  const float percent = skills ? skills->GetCoolnessBoostPercentValue(coolness) : 0.f;
  return "+" + NumberText::Format(percent) + "%";
}

}  // namespace

// Invoke and CancelInvoke find these methods by text, so a renamed method has to be changed here
// and at its calls alike.
OpenLootBoxMenuHandler::OpenLootBoxMenuHandler() {
  DeclareMessage("EnableClick", &OpenLootBoxMenuHandler::EnableClick);
  DeclareMessage("DisableTapToOpenText", &OpenLootBoxMenuHandler::DisableTapToOpenText);
  DeclareMessage("ReenableNextCardButton", &OpenLootBoxMenuHandler::ReenableNextCardButton);
  DeclareMessage("ResetState", &OpenLootBoxMenuHandler::ResetState);
  DeclareMessage("Tut_InvokeHandPointerAfterDelay", &OpenLootBoxMenuHandler::Tut_InvokeHandPointerAfterDelay);
}

void OpenLootBoxMenuHandler::Awake() {
  if (!showNextCardButton) return;
  engine::Ref<OpenLootBoxMenuHandler> self = this;
  showNextCardButton->onClick.AddListener(this, [self] {
    // The button may still hold this listener when the handler is gone, hence the test.
    if (self) self->ButtonClicked_ShowNextCard();
  });
}

LootBoxRewardsHelper* OpenLootBoxMenuHandler::Helper() { return LootBoxRewardsHelper::Instance(); }

// ---- Opening and closing.

void OpenLootBoxMenuHandler::OnMenuOpened() {
  if (HeaderController* header = HeaderController::Instance()) header->HideHeader();
  if (FooterController* footer = FooterController::Instance()) footer->HideFooter();
  if (SoundManagerUniversal* sounds = Sounds()) sounds->QuietMusic();
  // Opened again before the last closing's clean-up: the clean-up comes first, not over the new box.
  if (IsInvoking("ResetState")) {
    CancelInvoke("ResetState");
    ResetState();
  }
  InitializeScreen();
}

// Expects the helper to hold the drawn box already. It does not touch counter, canClick or
// speedUpDisplayAllCards, and relies on ResetState having cleared them after an earlier opening.
void OpenLootBoxMenuHandler::InitializeScreen() {
  LootBoxRewardsHelper* helper = Helper();
  phase = LootBoxOpenPhase::Chest_Closed_Arrival;
  // Taken before the video card can join the list, so that card is not part of the total.
  totalCards = helper ? static_cast<int>(helper->allCards.size()) : 0;
  SetText(totalCardsNumberText, std::to_string(totalCards));
  if (!helper || totalCards == 0)
    engine::Debug::LogError("[LOOTBOX] - the opening screen has no drawn box to open");

  const std::string lootBoxID = helper ? helper->lootBoxIDToOpen : std::string();
  LootBoxDataSO* entry = helper ? helper->GetLootBoxDataReference(lootBoxID) : nullptr;
  if (entry && entry->lootBoxOpenTemplate && lootBoxSlot) {
    const engine::Template openTemplate = engine::ObjectTree::ToTemplate(entry->lootBoxOpenTemplate->json);
    pack = engine::Instantiate(openTemplate, lootBoxSlot.get());
  }
  if (pack) {
    PlaceAtOrigin(pack->transform());
    engine::GameObject* animated =
        pack->transform()->childCount() > 0 ? pack->transform()->GetChild(0)->gameObject() : nullptr;
    if (animated) {
      auto* events = animated->GetComponent<LootBoxOpenAnimEvents>();
      // The animation's own receiver is used when it has one; otherwise one is added, since
      // without it the box's arrival would never be reported.
      if (!events) events = animated->AddComponent<LootBoxOpenAnimEvents>();
      events->Initialize(this);
    }
  }

  ShowTapToOpenText(true);  // each box asks for its first tap
  if (showNextCardButton) {
    showNextCardButton->gameObject()->SetActive(true);
    showNextCardButton->setInteractable(true);
  }
  if (SoundManagerUniversal* sounds = Sounds()) sounds->PlaySound(SoundsUniversal::Pack_Arrival);
  clickedOnWatchVideo = false;

  if (LootBoxLinks::tutorial.tutorialCheckpoint() < kNameEntered) {
    // During the tutorial the opening is not logged as an ordinary one; the hand pointer is
    // scheduled instead, and the first tap either cancels it or undoes it.
    tutorialActive = true;
    tutorialHandActivated = false;
    Invoke("Tut_InvokeHandPointerAfterDelay", kHandPointerAfter);
  } else {
    tutorialActive = false;
    LogOpened();
  }

  // Without its animation nothing would ever let the player tap on: the cards are shown without it.
  if (!pack || !PackAnimator()) {
    engine::Debug::LogError("[LOOTBOX] - no open animation for lootBoxID: " + lootBoxID +
                            ", its cards are shown without one");
    // Does what the missing arrival event would have done. It comes after the rest of the set-up
    // because it lets taps through at once.
    ChestClosedArrivalDone();
  }
}

void OpenLootBoxMenuHandler::LogOpened() const {
  auto* analytics = Zorvatti::Analytics::AnalyticsManager::Instance();
  if (!analytics) return;
  // Only a box from a match can have been waited for or paid for: it gives "gems" or "time"
  // according to the flag, while a box from the shop, for example, stays "instant".
  std::string reason = "instant";
  if (source == LootboxSource::match) reason = gems ? "gems" : "time";
  AnalyticsParameters parameters{{"season", GlobalVariables::currentSeason},
                                 {"lootbox_source", std::string(ToString(source))},
                                 {"videos_watched", speedUpNumber},
                                 {"open_reason", reason}};
  analytics->LogEvent("qv_lootbox_opened", parameters, false, true);
}

void OpenLootBoxMenuHandler::OnMenuClosed() {
  if (HeaderController* header = HeaderController::Instance()) header->ShowHeader();
  if (FooterController* footer = FooterController::Instance()) footer->ShowFooter();
  // The pointer could still be waiting if the screen closes early, and would otherwise hide things
  // on the screen behind.
  CancelInvoke("Tut_InvokeHandPointerAfterDelay");
  // Cards and grid stay in place for 0.4 seconds after closing begins. OnMenuOpened looks for this
  // pending call by its name.
  Invoke("ResetState", 0.4f);
  if (SoundManagerUniversal* sounds = Sounds()) sounds->RestoreMusic();
}

void OpenLootBoxMenuHandler::ResetState() {
  counter = 0;
  if (pack) engine::Destroy(pack.get());
  for (int i = 0; i < static_cast<int>(LootBoxRewardsHelper::kGridCells); ++i) {
    engine::GameObject* cell = Cell(i);
    if (!cell) break;
    // MoveCardIntoGrid switches a cell on when it fills it, so an inactive cell has nothing to
    // clear.
    if (!cell->activeSelf()) continue;
    if (cell->transform()->childCount() > 0) {
      engine::Transform* place = cell->transform()->GetChild(0);
      // Runs from the last child to the first, so that a child leaving the list cannot shift the
      // ones still to be visited.
      for (int c = place->childCount() - 1; c >= 0; --c) engine::Destroy(place->GetChild(c)->gameObject());
    }
    cell->SetActive(false);
  }
  // A card still on screen (the grid's were destroyed with their cells' contents).
  if (currentCardObj && currentCardObj->transform()->parent() == cardSlot.get()) engine::Destroy(currentCardObj.get());
  if (gridHolder && gridHolder->parent()) gridHolder->parent()->gameObject()->SetActive(false);
  nextCard.reset();
  pack = nullptr;
  currentCardObj = nullptr;
  // The next box has to arrive before a tap counts.
  canClick = false;
  phase = LootBoxOpenPhase::Chest_Closed_Arrival;
  // Were this left set, the next box's grid would skip its arrivals and never enable the closing
  // tap by itself.
  speedUpDisplayAllCards = false;
}

// ---- Taps.

void OpenLootBoxMenuHandler::ButtonClicked_ShowNextCard() {
  if (!canClick) {
    engine::Debug::Log(std::string("[LOOTBOX] - tap while taps are held, phase ") + ToString(phase));
    return;
  }
  LootBoxRewardsHelper* helper = Helper();
  // One tap does one step, chosen by the phase. While something is moving, the tap jumps to the
  // end of that movement; while something is at rest, it starts the next.
  switch (phase) {
    case LootBoxOpenPhase::Chest_Closed_Arrival:
    case LootBoxOpenPhase::CloseMenu:
      break;
    case LootBoxOpenPhase::Chest_Closed_Idle: {
      // An empty box ends here on its first tap: GiveAndClose gives nothing when there are no
      // cards, but still closes the screen.
      if (!helper || counter >= static_cast<int>(helper->allCards.size())) {
        GiveAndClose();
        break;
      }
      // Set before PlayArrivals, which takes the rarity for its state names from nextCard.
      nextCard = helper->allCards[static_cast<std::size_t>(counter)];
      if (blankCardAnimator && blankCardAnimator->transform()->parent())
        blankCardAnimator->transform()->parent()->gameObject()->SetActive(true);
      PlayArrivals(kOpensAndShoots);
      canClick = false;
      phase = LootBoxOpenPhase::Card_Arrival;
      // Taps are held for only 0.1 seconds, so the player can soon tap again to skip the arrival.
      Invoke("EnableClick", kClickPause);
      Invoke("DisableTapToOpenText", kTapToOpenTextAfter);
      // As the first card it leaves out its own sound; the box's opening sounds are played just
      // below.
      InstantiateNewCard(true);
      if (SoundManagerUniversal* sounds = Sounds()) {
        sounds->PlaySound(SoundsUniversal::OpenPack);
        sounds->PlaySoundWithDelay(SoundsUniversal::Pack_Card, kCardSoundAfter);
      }
      if (tutorialActive) {
        // If the hand is already showing, what it hid has to come back; if it is still waiting,
        // cancelling is enough.
        if (tutorialHandActivated)
          LootBoxLinks::tutorial.resetDisabledObjects();
        else
          CancelInvoke("Tut_InvokeHandPointerAfterDelay");
      }
      // With no open animation there is no event to reveal the card, so it is shown at once.
      if (!PackAnimator()) SkipCardToIdle();
      break;
    }
    case LootBoxOpenPhase::Card_Arrival:
      SkipCardToIdle();
      break;
    case LootBoxOpenPhase::Card_Departing:
      // The shown card goes to its cell at once. A false answer means another card has been put on
      // screen, and it is shown without its arrival; true means the grid has taken over.
      if (!CardDepartingDone(false)) SkipCardToIdle();
      break;
    case LootBoxOpenPhase::Idle:
      if (SoundManagerUniversal* sounds = Sounds()) sounds->StopFillCardSound();
      // The end of this animation raises the event that leads to CardDepartingDone(true), unless a
      // tap gets there first.
      if (blankCardAnimator) blankCardAnimator->Play(kCardDeparting, 0, 0.f);
      canClick = false;
      phase = LootBoxOpenPhase::Card_Departing;
      Invoke("EnableClick", kClickPause);
      break;
    case LootBoxOpenPhase::DisplayAll:
      SpeedUpGrid();
      break;
    case LootBoxOpenPhase::DisplayAllFinished:
      GiveAndClose();
      break;
  }
}

void OpenLootBoxMenuHandler::SpeedUpGrid() {
  // Tells the waiting coroutines to stand back: GridCardArrival then plays nothing, and
  // DisplayAllCardsScreen leaves phase and taps alone.
  speedUpDisplayAllCards = true;
  for (int i = 0; i < static_cast<int>(LootBoxRewardsHelper::kGridCells); ++i) {
    engine::GameObject* cell = Cell(i);
    if (!cell || !cell->activeSelf()) continue;
    // The last argument is the point to start from: 1 is the end of the animation, so the card
    // appears in its final place, where 0 would play it from the beginning.
    if (engine::anim::Animator* animator = ChildAnimator(cell)) animator->Play(kGridCardArrival, 0, 1.f);
  }
  if (engine::anim::Animator* menu = MenuAnimator()) menu->Play(kMenuYouGot, 0, 1.f);
  canClick = false;
  phase = LootBoxOpenPhase::DisplayAllFinished;
  // Held for longer than after other taps, since the next tap gives the cards and closes the
  // screen.
  Invoke("EnableClick", kSpeedUpClickPause);
}

void OpenLootBoxMenuHandler::GiveAndClose() {
  if (LootBoxLinks::tutorial.tutorialCheckpoint() == kGameplayFinished) {
    LootBoxLinks::tutorial.reportExitPhase();
    if (auto* analytics = Zorvatti::Analytics::AnalyticsManager::Instance())
      analytics->LogEvent("qv_tutorial_pack_closed", false);
  }
  if (LootBoxRewardsHelper* helper = Helper(); helper && !helper->allCards.empty())
    helper->GiveRewards(clickedOnWatchVideo);
  // In this phase a tap does nothing, so another one during the closing cannot give the cards a
  // second time.
  phase = LootBoxOpenPhase::CloseMenu;
  // The screen ignores the back key; its own last tap is the one back step that closes it.
  auto* menu = GetComponent<Menu>();
  if (menu) menu->ignoreSystemBack = false;
  if (BackButtonLogic* back = BackButtonLogic::Instance()) back->RemoveByBackSystem();
  if (menu) menu->ignoreSystemBack = true;
}

void OpenLootBoxMenuHandler::EnableClick() { canClick = true; }

void OpenLootBoxMenuHandler::DisableTapToOpenText() { ShowTapToOpenText(false); }

void OpenLootBoxMenuHandler::ShowTapToOpenText(bool shown) {
  // The text is looked up by name under the screen's first child; a scene without it is accepted.
  auto* content = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
  if (engine::Transform* text = content ? content->Find(kTapToOpenText) : nullptr) text->gameObject()->SetActive(shown);
}

void OpenLootBoxMenuHandler::ReenableNextCardButton() {
  if (showNextCardButton) showNextCardButton->setInteractable(true);
}

void OpenLootBoxMenuHandler::Tut_InvokeHandPointerAfterDelay() {
  // The first tap reads this to decide between bringing back what was hidden and cancelling the
  // wait.
  tutorialHandActivated = true;
  LootBoxLinks::tutorial.disableEverythingExceptHandAndShowHand();
}

// ---- Cards.

std::string OpenLootBoxMenuHandler::RarityState(LootBoxItemRarity rarity) {
  // A card without a rarity, such as one not shown as an item, plays the animations of Common.
  return std::string(ToString(rarity == LootBoxItemRarity::None ? LootBoxItemRarity::Common : rarity));
}

// Starts the box, the card and the menu together so that they run in step. Any of the three may be
// missing, and the others still play.
void OpenLootBoxMenuHandler::PlayArrivals(const std::string& packState) {
  const std::string rarity = nextCard ? RarityState(nextCard->rarity) : RarityState(LootBoxItemRarity::None);
  if (engine::anim::Animator* open = PackAnimator()) open->Play(packState, 0, 0.f);
  if (blankCardAnimator) blankCardAnimator->Play(kCardArrival + rarity, 0, 0.f);
  if (engine::anim::Animator* menu = MenuAnimator()) menu->Play(kMenuCardArrival, 0, 0.f);
}

// Puts the view of nextCard in the card slot and counts it. The caller has to set nextCard first;
// without it or a slot nothing is made and the counter stays.
void OpenLootBoxMenuHandler::InstantiateNewCard(bool first) {
  if (!nextCard || !cardSlot) return;
  currentCardObj = InstantiateCardView(*nextCard, cardSlot.get());
  // Shows how many cards are still to come: the first of 5 gives 5 - 0 - 1 = 4. The video card
  // comes after the total, 5 - 5 - 1 = -1, and the clamp makes that 0.
  SetText(totalCardsNumberText, std::to_string(std::clamp(totalCards - counter - 1, 0, totalCards)));
  counter += 1;
  if (!first)
    if (SoundManagerUniversal* sounds = Sounds()) sounds->PlaySound(nextCard->GetSound());
  // Only a card that asks for it gets a listener, and the one action offered here is watching the
  // video.
  if (nextCard->ShouldAddListenerOnButtonClick())
    if (CardItemTemplateSetup* card = CurrentCard()) {
      engine::Ref<OpenLootBoxMenuHandler> self = this;
      card->AddListenerToButton([self] {
        if (self) self->OnWatchVideoButtonClicked();
      });
    }
}

// Puts all three animators in their resting states and reveals the card, which also sets the phase
// to Idle. An arrival event that comes later is then ignored because of that phase.
void OpenLootBoxMenuHandler::SkipCardToIdle() {
  const std::string rarity = nextCard ? RarityState(nextCard->rarity) : RarityState(LootBoxItemRarity::None);
  if (engine::anim::Animator* open = PackAnimator()) open->Play(kOpenIdle, 0, 0.f);
  if (blankCardAnimator) blankCardAnimator->Play(kCardIdle + rarity, 0, 0.f);
  if (engine::anim::Animator* menu = MenuAnimator()) menu->Play(kMenuCardIdle, 0, 0.f);
  DisplayCardWithInfo(true);
}

void OpenLootBoxMenuHandler::ChestClosedArrivalDone() {
  canClick = true;
  phase = LootBoxOpenPhase::Chest_Closed_Idle;
}

// Fills a card's view and the two texts beside it; the single-card pop-up uses it too. Either text
// may be null. A card that is not an item gets its translated name where an item gets its rarity,
// and nothing about skills, level or progress.
void OpenLootBoxMenuHandler::ShowCardInfo(CardItemTemplateSetup& view, const LootBoxSingleCard& card,
                                          engine::ui::TextGraphic* amountText, engine::ui::TextGraphic* rarityText,
                                          bool asItem, bool skipped) {
  if (amountText) amountText->setText(card.FormatForNewAmount());
  TakeColours(amountText, view);
  TakeColours(rarityText, view);
  view.SetupCard(card.name, card.thumb, nullptr);
  view.SetupAmount(card.FormatForNewAmount());
  if (!asItem) {
    if (rarityText) rarityText->setText(GlobalLocalisationManager::GetTranslation(card.name, card.name));
    return;
  }
  const std::string rarity(ToString(card.rarity));
  if (rarityText) rarityText->setText(GlobalLocalisationManager::GetTranslation(rarity, rarity));
  view.SetupSkills(card.skills);
  // Asks the collection as it is now, so a card has to be shown before it is given; afterwards its
  // item would no longer count as new.
  view.SetNewLabel(!CustomizationItemsCollection::ItemIsInCollection(card.ID));
  const bool booster = card.ID.find("Booster") != std::string::npos;
  // Balls stands in when the id is neither a booster nor a known item, so the level set-up still
  // has a category.
  CategoryName category = CategoryName::Balls;
  if (booster)
    category = CategoryName::Boosters;
  else if (auto item = CustomizationItemsCollection::GetItemDataFromID(card.ID))
    category = item->ItemCategory();
  view.SetupItemLevelAndProgressBar(category, card.currentLevel, card.currentAmount, card.nextLevelAmount,
                                    card.amount, true);
  // The bar is told whether the arrival was skipped; a booster has no bar to fill.
  if (!booster) view.FillProgressBar(skipped);
}

engine::GameObject* OpenLootBoxMenuHandler::InstantiateCardView(const LootBoxSingleCard& card,
                                                               engine::Transform* parent) {
  const std::string path = kCardTemplateFolder + card.GetTemplatePath();
  engine::GameObject* view = nullptr;
  if (const engine::Template* cardTemplate = engine::Template::Find(path)) {
    view = engine::Instantiate(*cardTemplate, parent);
  } else {
    // The card is still counted and given; it shows as a bare card.
    engine::Debug::LogError("[LOOTBOX] - no card template " + path + " for " + card.ID);
    view = engine::GameObject::Create(card.ID);
    view->transform()->SetParent(parent, false);
    // DisplayCardWithInfo needs this component: without it, it would return early and the screen
    // would not reach Idle.
    view->AddComponent<CardItemTemplateSetup>();
  }
  // The view may bring its template's own placement; this sets it exactly on its parent.
  PlaceAtOrigin(view->transform());
  return view;
}

void OpenLootBoxMenuHandler::DisplayCardWithInfo(bool skipped) {
  CardItemTemplateSetup* card = CurrentCard();
  // Leaves the phase and taps as they are when there is no card to show.
  if (!nextCard || !card) return;
  ShowCardInfo(*card, *nextCard, cardAmountText.get(), cardRarityText.get(),
               nextCard->rarity != LootBoxItemRarity::None, skipped);
  // Callers that are not showing a card by itself have to set their own phase after this, as the
  // grid and the extra card do.
  canClick = true;
  phase = LootBoxOpenPhase::Idle;
}

// Moves the current view into the first child of a grid cell, the object that arrival animations
// move. currentCardObj goes on pointing to the view, which the video card depends on later.
bool OpenLootBoxMenuHandler::MoveCardIntoGrid(int cell) {
  engine::GameObject* view = currentCardObj.get();
  if (!view) return false;
  engine::GameObject* holder = Cell(cell);
  if (!holder || holder->transform()->childCount() == 0) {
    // The grid has no tenth cell: the card is given with the others but not shown among them.
    engine::Debug::LogError("[LOOTBOX] - the grid has no cell " + std::to_string(cell) + " for " +
                            (nextCard ? nextCard->ID : std::string("a card")) + ", it is given without being shown");
    engine::Destroy(view);
    currentCardObj = nullptr;
    return false;
  }
  view->transform()->SetParent(holder->transform()->GetChild(0), false);
  PlaceAtOrigin(view->transform());
  // An active cell means a filled one to the grid's arrivals, the speed-up, the clean-up and
  // GridCards.
  holder->SetActive(true);
  if (CardItemTemplateSetup* card = CurrentCard()) card->SetupCardForYouGotScreen();
  return true;
}

// Files the shown card in its cell and brings in the next, or starts the grid after the last,
// which is what a true answer means. With 3 cards, the first leaves with counter at 1, goes to
// cell 0 and is followed by allCards[1]; the third leaves with counter at 3, goes to cell 2 and
// the grid begins. A caller that passes false for animate must reveal the next card itself.
bool OpenLootBoxMenuHandler::CardDepartingDone(bool animate) {
  MoveCardIntoGrid(counter - 1);
  SetText(cardAmountText, "");
  SetText(cardRarityText, "");
  LootBoxRewardsHelper* helper = Helper();
  // The list is checked as well as the total, because the next line reads it at counter.
  if (counter >= totalCards || !helper || counter >= static_cast<int>(helper->allCards.size())) {
    StartCoroutine(DisplayAllCardsScreen());
    return true;
  }
  nextCard = helper->allCards[static_cast<std::size_t>(counter)];
  if (animate) PlayArrivals(std::string(kShootsAgain) + RarityState(nextCard->rarity));
  phase = LootBoxOpenPhase::Card_Arrival;
  nextCardStartTime = engine::Time::time();
  InstantiateNewCard(false);
  // Only the animated path needs this; after a tap the caller skips to the resting state itself.
  if (animate && !PackAnimator()) SkipCardToIdle();
  return false;
}

// ---- The grid of everything the box gave.

engine::Routine OpenLootBoxMenuHandler::DisplayAllCardsScreen() {
  LootBoxRewardsHelper* helper = Helper();
  // The offer takes the first cell after the drawn cards. With 5 cards it goes to cell 5, and
  // counter becomes 6.
  if (helper && helper->ShouldAddWatchVideoCard) {
    if (counter < static_cast<int>(LootBoxRewardsHelper::kGridCells) && Cell(counter)) {
      helper->SetupRewardVideoCard();
      // The set-up has put the video card at the end of the list.
      nextCard = helper->allCards.back();
      InstantiateNewCard(false);
      // This sets the phase to Idle, but no tap can come between: the coroutine does not wait
      // before it sets DisplayAll further down.
      DisplayCardWithInfo(true);
      MoveCardIntoGrid(counter - 1);
      SetText(cardAmountText, "");
      SetText(cardRarityText, "");
      if (engine::GameObject* view = currentCardObj.get(); view && view->transform()->childCount() > 0) {
        engine::GameObject* animated = view->transform()->GetChild(0)->gameObject();
        auto* events = animated->GetComponent<LootBoxOpenAnimEvents>();
        if (!events) events = animated->AddComponent<LootBoxOpenAnimEvents>();
        // The card's turning animation raises RewardVideoGetExtraCard on this child, so the
        // receiver has to sit there and know the screen.
        events->Initialize(this);
      }
    } else {
      engine::Debug::LogError("[LOOTBOX] - the grid has no cell left for the video card, it is not offered");
    }
  }
  if (tutorialActive)
    if (auto* analytics = Zorvatti::Analytics::AnalyticsManager::Instance())
      analytics->LogEvent("qv_tutorial_pack_opened", false);

  if (bonusGoldHolder)
    if (engine::Transform* bonus = bonusGoldHolder->transform()->Find(kBonusGoldValue))
      if (auto* text = bonus->gameObject()->GetComponent<engine::ui::TextGraphic>()) text->setText(BonusText(skillsConfigSO));

  if (gridHolder && gridHolder->parent()) gridHolder->parent()->gameObject()->SetActive(true);
  if (engine::anim::Animator* menu = MenuAnimator()) menu->Play(kMenuYouGot, 0, 0.f);
  phase = LootBoxOpenPhase::DisplayAll;

  // The first row comes in card by card; the second and third rows both start one row delay later.
  float lastDelay = 0.f;
  for (int i = 0; i < static_cast<int>(LootBoxRewardsHelper::kGridCells); ++i) {
    engine::GameObject* cell = Cell(i);
    if (!cell || !cell->activeSelf()) continue;
    const float position = static_cast<float>(i % kCellsInRow);
    // Cell 2 waits two card delays, while cells 4 and 7 both wait one row delay and one card
    // delay, since 4 % 3 and 7 % 3 are both 1.
    lastDelay = i < kCellsInRow ? delayBetweenCardsInGrid * static_cast<float>(i)
                                : delayBetweenRowsInGrid + delayBetweenCardsInGrid * position;
    StartCoroutine(GridCardArrival(i, lastDelay));
  }
  // Waits for the delay of the last filled cell and 1.5 seconds more for its animation. With 7
  // cards that cell is 6, so the wait is one row delay plus 1.5 seconds.
  co_await engine::WaitForSeconds{static_cast<double>(lastDelay) + kGridSettleSeconds};
  // After a speed-up the phase has already moved on, and EnableClick has its own delay.
  if (!speedUpDisplayAllCards) {
    canClick = true;
    phase = LootBoxOpenPhase::DisplayAllFinished;
  }
}

engine::Routine OpenLootBoxMenuHandler::GridCardArrival(int cell, float delay) {
  co_await engine::WaitForSeconds{static_cast<double>(delay)};
  // The speed-up has already put this card at the end of its arrival; playing it now would start
  // it over.
  if (speedUpDisplayAllCards) co_return;
  if (engine::anim::Animator* animator = ChildAnimator(Cell(cell))) animator->Play(kGridCardArrival, 0, 0.f);
}

// Returns one entry for each cell, null for an empty one, so an entry's index is also its cell
// number.
std::vector<engine::GameObject*> OpenLootBoxMenuHandler::GridCards() const {
  std::vector<engine::GameObject*> cards;
  for (int i = 0; i < static_cast<int>(LootBoxRewardsHelper::kGridCells); ++i) {
    engine::GameObject* cell = Cell(i);
    engine::GameObject* card = nullptr;
    if (cell && cell->activeSelf() && cell->transform()->childCount() > 0) {
      engine::Transform* place = cell->transform()->GetChild(0);
      if (place->childCount() > 0) card = place->GetChild(0)->gameObject();
    }
    cards.push_back(card);
  }
  return cards;
}

// ---- The extra card for a video.

void OpenLootBoxMenuHandler::OnWatchVideoButtonClicked() {
  // Set by the tap itself, whatever becomes of the video, and handed to GiveRewards at the end.
  clickedOnWatchVideo = true;
  engine::Ref<OpenLootBoxMenuHandler> self = this;
  LootBoxLinks::ads.showPackAdditionalItemVideo([self](bool watched) {
    // The answer can come after the screen has gone. A video that was not watched leaves the card
    // and its offer in place.
    if (!self || !watched) return;
    // The video card was the last one put on screen, so currentCardObj is still its view, now
    // inside the grid.
    engine::anim::Animator* rotation = ChildAnimator(self->currentCardObj.get());
    if (!rotation) return;
    // Keeps a tap from closing the screen while the card turns and its replacement is drawn. Both
    // outcomes of RewardVideoGetExtraCard give the button back.
    if (self->showNextCardButton) self->showNextCardButton->setInteractable(false);
    rotation->Play(kRotation, 0, 0.f);
  });
}

void OpenLootBoxMenuHandler::RewardVideoGetExtraCard() {
  LootBoxRewardsHelper* helper = Helper();
  // Shared by the failing paths, because each has to give the button back or the player could not
  // leave the screen.
  const auto failed = [this](const std::string& message) {
    ReenableNextCardButton();
    engine::Debug::LogError("[LOOTBOX][GET EXTRA CARD] Error in GiveRewardForWatchVideo, message: " + message +
                            ", \nstack trace: ");
  };
  // The trade needs the video card at the end of the list; an event raised again after the trade
  // finds another card there and stops.
  if (!helper || helper->allCards.empty() || !dynamic_cast<WatchVideoCard*>(helper->allCards.back().get())) {
    failed("there is no video card to trade");
    return;
  }
  try {
    engine::Ref<OpenLootBoxMenuHandler> self = this;
    helper->GiveRewardForWatchVideo([self] {
      if (self) self->ExtraCardArrived();
    });
  } catch (const std::exception& error) {
    failed(error.what());
  }
}

// Puts the card won by the video in the cell of the video card. With 5 drawn cards that is cell 5
// and counter is 6; it goes back to 5, allCards[5] is shown, and InstantiateNewCard brings it to 6
// again.
void OpenLootBoxMenuHandler::ExtraCardArrived() {
  // The video card leaves its cell and goes a moment later.
  if (engine::GameObject* videoCard = currentCardObj.get()) {
    // The view is only destroyed later, so it has to leave the cell now; otherwise it would still
    // be the first child there, where GridCards looks.
    videoCard->transform()->SetParent(cardSlot ? cardSlot.get() : transform(), false);
    videoCard->SetActive(false);
    engine::Destroy(videoCard, kDestroyReplacedVideoCardAfter);
  }
  currentCardObj = nullptr;
  LootBoxRewardsHelper* helper = Helper();
  const int cell = counter - 1;
  counter -= 1;
  // The helper is expected to have put the new card in the video card's place in the list. A
  // shorter list means there was nothing to draw.
  if (helper && static_cast<int>(helper->allCards.size()) > cell && cell >= 0) {
    nextCard = helper->allCards[static_cast<std::size_t>(cell)];
    InstantiateNewCard(false);
    DisplayCardWithInfo(true);
    MoveCardIntoGrid(cell);
  } else if (engine::GameObject* holder = Cell(cell)) {
    // Nothing could be drawn for the video: its cell stays empty.
    holder->SetActive(false);
  }
  SetText(cardAmountText, "");
  SetText(cardRarityText, "");
  // Needed because DisplayCardWithInfo has just set Idle, in which the next tap would send a card
  // off instead of closing.
  phase = LootBoxOpenPhase::DisplayAllFinished;
  canClick = true;
  // Leaves a moment to see the new card: canClick is already true, but the button itself still
  // takes no taps.
  Invoke("ReenableNextCardButton", kReenableAfterExtraCard);
}

// ---- Look-ups.

CardItemTemplateSetup* OpenLootBoxMenuHandler::CurrentCard() const {
  return currentCardObj ? currentCardObj->GetComponent<CardItemTemplateSetup>() : nullptr;
}

engine::anim::Animator* OpenLootBoxMenuHandler::PackAnimator() const { return ChildAnimator(pack.get()); }

engine::anim::Animator* OpenLootBoxMenuHandler::MenuAnimator() const {
  return ChildAnimator(gameObject());
}

// Gives null for a cell outside the grid, so callers can pass any number, including the -1 that
// counter - 1 gives before the first card.
engine::GameObject* OpenLootBoxMenuHandler::Cell(int cell) const {
  if (!gridHolder || cell < 0 || cell >= gridHolder->childCount()) return nullptr;
  return gridHolder->GetChild(cell)->gameObject();
}
