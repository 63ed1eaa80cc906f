/*
 * Lets the player pick one of two characters, then turns the pick into starting items, a stored
 * choice and two placed players. InitializePlayerSelect prepares both starting sets and their
 * skill bars. Taps go through Select and may change the choice until Confirm locks it with
 * playerSelected. Confirm stores everything at once, and ExecuteNextStepsAfterDelay later places
 * the characters and leaves the tutorial step. After a restart, SetupPlayersOnLoadFromCheckpoint
 * rebuilds the pick from the stored id instead. Both routes go through Choose and then
 * PlacePlayers, which needs the two characters that Choose sets.
 */
#include "tutorial/TutorialPlayerSelector.h"

#include <charconv>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/values/FloatVariable.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "match/audio/SoundManagerGameplay.h"
#include "match/screen/VSUIManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "platform/ui/widgets/Button.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialPhase.h"
#include "tutorial/flow/Tut_VSGameplayManager.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Zorvatti::Analytics::AnalyticsManager;

namespace {

// Both starting sets share this ball and booster, so the two differ only in character and clothes.
constexpr const char* kStartingBall = "Balls#0";
constexpr const char* kStartingBooster = "Boosters#0";

// A character's animated model: its first child.
engine::anim::Animator* Model(engine::GameObject* character) {
  if (!character || character->transform()->childCount() == 0) return nullptr;
  engine::GameObject* model = character->transform()->GetChild(0)->gameObject();
  auto* animator = model->GetComponent<engine::anim::Animator>();
  // The animator may sit on the model itself or on an object below it.
  return animator ? animator : model->GetComponentInChildren<engine::anim::Animator>();
}

// Accepts null, so an optional scene reference can be left unset.
void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// The bar shows the share of the maximum and the text the plain sum: 30 with a maximum of 120
// fills 0.25 and reads "30".
void ShowSkill(engine::ui::Image* bar, engine::ui::TextGraphic* text, int sum, float maximum) {
  if (bar) bar->setFillAmount(static_cast<float>(sum) / maximum);
  if (text) text->setText(std::to_string(sum));
}

// The number after '#' of a character id.
int CharacterNumber(const std::string& characterID) {
  // Stays 0 when the id has no '#' or no digits follow it, because from_chars leaves the number
  // alone when it fails. An id ending in "#12" gives 12.
  int number = 0;
  const std::size_t hash = characterID.find('#');
  if (hash != std::string::npos)
    std::from_chars(characterID.data() + hash + 1, characterID.data() + characterID.size(), number);
  return number;
}

float MaximumOf(const engine::Ref<FloatVariable>& variable) { return variable ? variable->Value() : 0.f; }

}  // namespace

// ---- One starting set.

void TutorialPlayerSelector::PlayerStartingData::SetPlayerStartingData(const std::string& characterID,
                                                                       const std::string& shirtID,
                                                                       const std::string& shortsID,
                                                                       const std::string& sneakersID) {
  characterID_ = characterID;
  shirtID_ = shirtID;
  shortsID_ = shortsID;
  sneakersID_ = sneakersID;
  ballID_ = kStartingBall;
  boosterID_ = kStartingBooster;
}

// Call before SetupPlayerData, whose bars divide by these values. All five arguments are floats,
// so the compiler won't notice two in the wrong order.
void TutorialPlayerSelector::PlayerStartingData::RefreshMaxSkills(float speed, float accuracy, float coolness,
                                                                  float luck, float stamina) {
  maxSpeed = speed;
  maxAcc = accuracy;
  maxCoolness = coolness;
  maxLuck = luck;
  maxStamina = stamina;
}

// Adds up the skills of the set's six items. The sums aren't cleared here, so a second call on the
// same set would count each item twice.
void TutorialPlayerSelector::PlayerStartingData::SetupPlayerData() {
  for (const std::string* itemID : {&characterID_, &shirtID_, &shortsID_, &sneakersID_, &ballID_, &boosterID_})
    GetItemDataForID(*itemID);
  // One item that can't be read turns updateVisuals off, so the bars are left alone instead of
  // showing a sum with a part missing.
  if (updateVisuals) UpdateSkillVisuals();
}

void TutorialPlayerSelector::PlayerStartingData::GetItemDataForID(const std::string& itemID) {
  engine::Debug::Log("ATTEMPTING TO GET DATA FOR ID: " + itemID);
  const std::shared_ptr<CustomizationItem> record = CustomizationItemsCollection::GetItemDataFromID(itemID);
  // The record is tested before its levels, since the second test reads through it. A null failure
  // means the item can be used.
  const char* failure = !record                            ? "the item is not in the catalogue"
                        : record->itemSkillsByLevel.empty() ? "the item has no levels"
                                                            : nullptr;
  if (failure) {
    updateVisuals = false;
    engine::Debug::LogError("ERROR ISPAO ZA ID: " + itemID + ", message: " + failure);
    return;
  }
  // Only the first level counts, as new items start there. The empty test above is what makes
  // front() valid.
  for (const ItemSkill& skill : record->itemSkillsByLevel.front().list) {
    engine::Debug::Log("{} level 0 skill {}: {}", itemID, ToString(skill.SkillKey()), skill.SkillValue());
    // Items add to one another: a shirt with Speed 3 and sneakers with Speed 5 bring currentSpeed
    // up by 8.
    switch (skill.SkillKey()) {
      case SkillKey::Accuracy: currentAcc += skill.SkillValue(); break;
      case SkillKey::Speed: currentSpeed += skill.SkillValue(); break;
      case SkillKey::Stamina: currentStamina += skill.SkillValue(); break;
      case SkillKey::Coolness: currentCoolness += skill.SkillValue(); break;
      case SkillKey::Luck: currentLuck += skill.SkillValue(); break;
    }
  }
}

void TutorialPlayerSelector::PlayerStartingData::UpdateSkillVisuals() {
  ShowSkill(speedBar.get(), speedText.get(), currentSpeed, maxSpeed);
  ShowSkill(accuracyBar.get(), accuracyText.get(), currentAcc, maxAcc);
  ShowSkill(coolnessBar.get(), coolnessText.get(), currentCoolness, maxCoolness);
  ShowSkill(luckBar.get(), luckText.get(), currentLuck, maxLuck);
  ShowSkill(staminaBar.get(), staminaText.get(), currentStamina, maxStamina);
}

// ---- The pick.

void TutorialPlayerSelector::InitializePlayerSelect() {
  if (auto* model = Model(character0.get())) model->Play(kIdleState0);
  if (auto* model = Model(character1.get())) model->Play(kIdleState1);
  // Remembered because Select replaces only x and takes y and z from here.
  if (selector) selectorInitialPosition = selector->localPosition();

  startingDataPlayer0.SetPlayerStartingData(kCharacter0, "Shirts#0", "Shorts#0", "Sneakers#0");
  startingDataPlayer1.SetPlayerStartingData(kCharacter1, "Shirts#7", "Shorts#7", "Sneakers#7");
  // For each set the ids and the maxima must be in place before SetupPlayerData reads them.
  for (PlayerStartingData* set : {&startingDataPlayer0, &startingDataPlayer1}) {
    set->RefreshMaxSkills(MaximumOf(maxSpeed), MaximumOf(maxAcc), MaximumOf(maxCoolness), MaximumOf(maxLuck),
                          MaximumOf(maxStamina));
    set->SetupPlayerData();
  }
}

void TutorialPlayerSelector::ButtonClicked_SelectPlayer0() { Select(0); }

void TutorialPlayerSelector::ButtonClicked_SelectPlayer1() { Select(1); }

void TutorialPlayerSelector::Select(int index) {
  // The choice is locked once confirmed.
  if (playerSelected) return;
  // Runs for the first tap only: it swaps the prompt for the selector and the confirm button. The
  // hint's timer starts here once, so changing the choice doesn't put it off.
  if (firstClick) {
    firstClick = false;
    if (buttonConfirm) buttonConfirm->gameObject()->SetActive(true);
    SetActive(messageHolder.get(), false);
    SetActive(arrowsHolder.get(), false);
    if (selector) selector->gameObject()->SetActive(true);
    Invoke("ShowTutorialHandAfterInactivity", kHintDelay, [this] { ShowTutorialHandAfterInactivity(); });
  }

  if (selector) {
    // Character 0 is marked to the left of the local origin and character 1 to the right.
    const float x = index == 0 ? -kSelectorOffsetX : kSelectorOffsetX;
    selector->setLocalPosition({x, selectorInitialPosition.y, selectorInitialPosition.z});
  }

  Choose(index);
  // The balls are set here and not in Choose, because a resume hides both and needs no
  // distinction.
  selectedBall = index == 0 ? ballObject0 : ballObject1;
  otherBall = index == 0 ? ballObject1 : ballObject0;
  if (auto* sounds = SoundManagerGameplay::Instance()) sounds->PlayButtonClick();
}

// Shared by a tap and by a resume, so it holds only what both need. An index other than 0 is taken
// as character 1.
void TutorialPlayerSelector::Choose(int index) {
  selectedPlayer = index == 0 ? character0 : character1;
  otherPlayer = index == 0 ? character1 : character0;
  // Points at a member of this object, so later changes to that set are seen through it.
  selectedPlayerData = index == 0 ? &startingDataPlayer0 : &startingDataPlayer1;
  // 1 - index is the other character: 0 gives 1 and 1 gives 0.
  if (vSUIManager) vSUIManager->SetCharacterIcons(index, 1 - index);
}

void TutorialPlayerSelector::ShowTutorialHandAfterInactivity() {
  // Tested again when the timer fires, so that no hint appears once the choice is locked.
  if (!playerSelected) SetActive(tutorialHand.get(), true);
}

void TutorialPlayerSelector::ButtonClicked_Confirm() {
  // A second tap does nothing, so the items, the save and the event are handled once.
  if (playerSelected) return;
  // Checked before anything is locked, so the player can still choose and confirm afterwards.
  if (!selectedPlayerData) {
    engine::Debug::LogError("TutorialPlayerSelector: Confirm before a character was chosen; nothing happens");
    return;
  }
  const PlayerStartingData& chosen = *selectedPlayerData;

  // From here on Select ignores taps as well, so the chosen set can't change during the delay.
  playerSelected = true;
  for (const auto& button : {buttonSelectPlayer0, buttonSelectPlayer1})
    if (button) button->setInteractable(false);
  if (buttonConfirm) buttonConfirm->gameObject()->SetActive(false);

  if (auto* model = Model(selectedPlayer.get())) model->SetTrigger(kSelectedTrigger);
  SetActive(selectedBall.get(), false);

  // The same six ids that SetupPlayerData added up for this set.
  CustomizationStartingItems startingItems;
  for (const std::string& itemID : {chosen.BallID(), chosen.SneakersID(), chosen.BoosterID(), chosen.ShirtID(),
                                    chosen.ShortsID(), chosen.CharacterID()})
    startingItems.defaultDataList.emplace_back(itemID, 0);

  // This is the id that SetupPlayersOnLoadFromCheckpoint reads. It is stored before the
  // checkpoint, so a saved checkpoint finds the pick already recorded.
  QuorvaneGamesCloudPrefs::SetString(kDocument, kSelectedPlayerKey, chosen.CharacterID());
  QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(kDocument);

  if (auto* collection = CustomizationItemsCollection::Instance()) {
    collection->InitializeInvertories(startingItems);
  } else {
    engine::Debug::LogError("TutorialPlayerSelector: no CustomizationItemsCollection; the starting items wait for "
                            "the next start");
  }

  // The controller must be on the same object. Saving now, not at the exit after the delay, lets a
  // game closed in between resume past the pick. The step saves only once, so a later CheckForSave
  // on it doesn't repeat this.
  auto* controller = GetComponent<TutorialController>();
  if (controller && controller->currentPhase) {
    controller->currentPhase->CheckForSave();
  } else {
    engine::Debug::LogError("TutorialPlayerSelector: no current tutorial step to save the pick");
  }

  const int playerIndex = CharacterNumber(chosen.CharacterID());
  engine::Debug::Log("[EVENT] selected player index: " + std::to_string(playerIndex));
  if (auto* analytics = AnalyticsManager::Instance())
    analytics->LogEvent(kAnalyticsEvent, kAnalyticsParameter, static_cast<std::int64_t>(playerIndex), false);

  Invoke("ExecuteNextStepsAfterDelay", kPlacementDelay, [this] { ExecuteNextStepsAfterDelay(); });

  if (auto* sounds = SoundManagerGameplay::Instance()) sounds->PlayRegularSound(SoundsGameplay::PlayerSelected);

  // A visible hand means its timer has already fired, so hiding it is enough. Otherwise the timer
  // may still be waiting and is cancelled; the name must match the one given to Invoke in Select.
  if (tutorialHand && tutorialHand->activeSelf()) {
    tutorialHand->SetActive(false);
  } else {
    CancelInvoke("ShowTutorialHandAfterInactivity");
  }
}

// The chosen ball went at Confirm, the other one goes now. Leaving the step comes last, because
// its exit list may enter the next step, which should find the players placed.
void TutorialPlayerSelector::ExecuteNextStepsAfterDelay() {
  SetActive(otherBall.get(), false);
  PlacePlayers();
  SetActive(pickScreen.get(), false);
  if (auto* controller = GetComponent<TutorialController>()) {
    controller->InvokeOnExitPhase();
  } else {
    engine::Debug::LogError("TutorialPlayerSelector: no tutorial controller on " + gameObject()->name());
  }
}

void TutorialPlayerSelector::SetupPlayersOnLoadFromCheckpoint() {
  const std::string stored = QuorvaneGamesCloudPrefs::GetString(kSelectedPlayerKey, "");
  int index = 0;
  if (stored == kCharacter1) {
    index = 1;
  } else if (stored != kCharacter0) {
    // The pick is past (the checkpoint says so) but its record is not one of the two: play on with character 0.
    engine::Debug::LogError("TutorialPlayerSelector: stored choice '" + stored + "' is neither " + kCharacter0 +
                            " nor " + kCharacter1 + "; " + kCharacter0 + " plays");
  }
  // Comes before PlacePlayers, which reads the characters set here.
  Choose(index);
  // The choice was confirmed before the restart: it stays locked.
  playerSelected = true;
  // Both balls are hidden, as they are at the end of a normal pick.
  SetActive(ballObject0.get(), false);
  SetActive(ballObject1.get(), false);
  PlacePlayers();
  SetActive(pickScreen.get(), false);
}

// The chosen character is passed first and the opponent second. Both are dereferenced, so one
// missing character means neither is placed.
void TutorialPlayerSelector::PlacePlayers() {
  if (!selectedPlayer || !otherPlayer) {
    engine::Debug::LogError("TutorialPlayerSelector: the two characters are not set; nobody is placed");
    return;
  }
  Tut_VSGameplayManager* manager = Tut_VSGameplayManager::Instance();
  if (!manager) return;  // the manager's look-up has said so
  manager->SetupPlayersAfterPlayerSelection(*selectedPlayer->transform(), *otherPlayer->transform());
}
