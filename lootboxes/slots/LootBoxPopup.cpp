/*
 * Lays out the pop-up from a box's data and its slot, and passes the button presses on to the
 * slots handler by slot number. SetupGraphics is the way in: it lets go of the previous slot,
 * remembers the new one, arranges the content rows and then chooses buttons from the slot's state
 * and from whether the handler can start an unlock. Price changes reach it between OnEnable and
 * OnDisable; the end of a countdown reaches it from SetupGraphics until that countdown ends, the
 * pop-up closes or it is filled again. currentLootBoxSlot is a plain pointer shared by these
 * paths, and OnPopupClosed clears it.
 */
#include "lootboxes/slots/LootBoxPopup.h"

#include <algorithm>
#include <optional>

#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/core/DefaultValues.h"
#include "foundation/localisation/GlobalLocalisationManager.h"
#include "foundation/timers/TimeLimited.h"
#include "lootboxes/LootBoxLinks.h"
#include "lootboxes/LootBoxRewardsHelper.h"
#include "lootboxes/LootBoxSlotsHandler.h"
#include "lootboxes/draw/LootBoxDataSO.h"
#include "lootboxes/slots/LootBoxSlot.h"
#include "platform/engine/runtime/Debug.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/Menu.h"
#include "shell/menus/MenuManager.h"
#include "shell/widgets/ToastMessageHandler.h"

namespace {

using engine::GameObject;
using engine::Ref;

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Show(const Ref<engine::ui::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

void SetText(const Ref<engine::ui::TextGraphic>& text, const std::string& value) {
  if (text) text->setText(value);
}

// The named child text of a button ("AmountText", "Text").
void SetChildText(const Ref<engine::ui::Button>& button, const char* child, const std::string& value) {
  if (!button) return;
  if (engine::Transform* found = button->transform()->Find(child))
    if (auto* text = found->gameObject()->GetComponent<engine::ui::TextGraphic>()) text->setText(value);
}

float HeightOf(const Ref<GameObject>& row) { return row ? row->transform()->localPosition().y : 0.f; }

// Writes zero to x and z as well, so a row placed off zero on those axes loses that offset the
// first time it is moved.
void MoveTo(const Ref<GameObject>& row, float y) {
  if (row) row->transform()->setLocalPosition({0.f, y, 0.f});
}

// A missing holder, child or component all come back as null, so callers have one pointer to test.
template <class T>
T* ChildOf(const Ref<GameObject>& holder, int index) {
  if (!holder) return nullptr;
  engine::Transform* child = holder->transform()->GetChild(index);
  return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

void PlayButtonClick() {
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlayButtonClick();
}

}  // namespace

void LootBoxPopup::Awake() { Create(); }

void LootBoxPopup::Create() {
  // A second run would attach each button twice, so that one press acted twice, and would record
  // heights after MoveTo had already changed them.
  if (created_) return;
  created_ = true;
  const auto attach = [this](const Ref<engine::ui::Button>& button, void (LootBoxPopup::*handler)()) {
    if (!button) return;
    Ref<LootBoxPopup> self = this;
    // The Ref is tested at the time of the press, so the handler is called only while it still
    // refers to the pop-up.
    button->onClick.AddPersistentListener(this, [self, handler] {
      if (self) (self.get()->*handler)();
    });
  };
  attach(startUnlockingButton, &LootBoxPopup::ButtonClicked_StartUnlocking);
  attach(unlockNowButton, &LootBoxPopup::ButtonClicked_UnlockNow);
  attach(speedUpButton, &LootBoxPopup::ButtonClicked_SpeedUp);
  attach(addToQueueButton, &LootBoxPopup::ButtonClicked_AddToQueue);
  attach(battlePassButton, &LootBoxPopup::ButtonClicked_BattlePass);
  goldAndCardsHeight = HeightOf(goldAndCardsHolder);
  unlockingTakesHeight = HeightOf(unlockingTakesHolder);
  characterRowHeight = HeightOf(chanceOfHolder);
}

void LootBoxPopup::OnEnable() {
  // The callback captures this directly; OnDisable resets the subscription so that it does not
  // outlive the enabled pop-up.
  priceReduced_ = LootBoxSlotsHandler::UnlockPriceReducedEvent.Subscribe(
      [this](int price) { OnReduceUnlockPriceEventReceived(price); });
}

void LootBoxPopup::OnDisable() { priceReduced_.Reset(); }

void LootBoxPopup::SetInstance(LootBoxSlotsHandler* handler) { lootBoxSlotsHandler = handler; }

void LootBoxPopup::FillHolder(const Ref<GameObject>& holder, const std::shared_ptr<engine::Sprite>& picture, int count,
                              const std::string& label) {
  if (auto* image = ChildOf<engine::ui::Image>(holder, 0)) image->setSprite(picture);
  if (auto* amount = ChildOf<engine::ui::TextGraphic>(holder, 1)) amount->setText("x" + std::to_string(count));
  if (auto* text = ChildOf<engine::ui::TextGraphic>(holder, 2)) text->setText(label);
}

void LootBoxPopup::SetupGraphics(const LootBoxDataSO& lootBoxDetails, LootBoxSlot& slot, int slotNumber) {
  // Comes first because the MoveTo calls below use the heights recorded there, and this method can
  // run before Awake.
  Create();
  // A pop-up filled again without having been closed lets go of the countdown it showed.
  if (currentLootBoxSlot) currentLootBoxSlot->DetachPopupTimer();
  // Without this reset, the end of the previous box's countdown could close the pop-up while it
  // shows another box.
  timerFinished_.Reset();
  currentSlotNumber = slotNumber;
  currentLootBoxSlot = &slot;
  if (!lootBoxDetails.lootBoxData) return;
  const LootBoxData& data = *lootBoxDetails.lootBoxData;
  SetText(chestTypeText, GlobalLocalisationManager::GetTranslation(data.lootBoxName, data.lootBoxName));
  if (lootBoxImage) lootBoxImage->setSprite(slot.GetGraphics());

  // If the box has no entry under the slot's own level name, a fallback level is asked for with
  // the court index raised by one: index 2 asks for 3.
  std::optional<LootBoxLevelParams> level = data.GetLevelByName(slot.level);
  if (!level) level = data.FallbackLevel(LootBoxRewardsHelper::CourtIndexOf(slot.level) + 1);
  bool characters = false;
  if (level) {
    const std::string court = std::to_string(level->levelID);
    SetText(arenaText, GlobalLocalisationManager::GetTranslation(court, court));
    SetText(goldText, std::to_string(level->minStandardCurrencyAmount) + " - " +
                          std::to_string(level->maxStandardCurrencyAmount));
    const int rare = level->rareGuaranteed;
    const int epic = level->epicGuaranteed;
    const int legendary = level->legendaryGuaranteed;
    if (rare != 0 || epic != 0 || legendary != 0) {
      Show(containsAtLeastHolder, true);
      MoveTo(goldAndCardsHolder, goldAndCardsHeight);
      bool rareFilled = false;
      if (rare >= 1) {
        FillHolder(guaranteedFirstHolder, rareCardRef, rare,
                   "<color=#C85D16>" + GlobalLocalisationManager::GetTranslation("Rare", "Rare") + "</color>");
        Show(guaranteedSecondHolder, false);
        rareFilled = true;
      }
      if (epic > 0) {
        // The epic cards take the second place only if rare cards fill the first. With rare 2 and
        // epic 1 the holders show x2 and x1; with rare 0 and epic 1 the first holder shows x1 and
        // the second is hidden.
        Show(guaranteedSecondHolder, rareFilled);
        FillHolder(rareFilled ? guaranteedSecondHolder : guaranteedFirstHolder, epicCardRef, epic,
                   "<color=#5A2CB8>" + GlobalLocalisationManager::GetTranslation("Epic", "Epic") + "</color>");
      }
      characters = CheckForCharacterCardsAndSetup(data, *level, true);
    } else {
      Show(containsAtLeastHolder, false);
      const bool shown = CheckForCharacterCardsAndSetup(data, *level, false);
      // With the guaranteed row off, the gold row keeps its recorded height only if a character
      // row is there to go with it; otherwise it moves to y = 0.
      MoveTo(goldAndCardsHolder, shown ? goldAndCardsHeight : 0.f);
    }
    // Must follow CheckForCharacterCardsAndSetup, which sets guaranteedCharacterCards. With 10
    // common, 2 rare, 1 epic and 3 guaranteed character cards the text is x16; if the characters
    // are only a chance they add 0 and it is x13.
    SetText(totalCardsText, "x" + std::to_string(level->commonGuaranteed + rare + epic + legendary +
                                                 guaranteedCharacterCards));
  } else {
    engine::Debug::LogError("[LOOTBOX] The box " + data.lootBoxID + " has no court to show for " + slot.level);
  }

  Show(battlePassHolder, false);
  MoveTo(unlockingTakesHolder, characters ? unlockingTakesHeight : unlockingTakesHeight + kUnlockingRowShift);

  const int speedUpSeconds = defaultValuesSO ? defaultValuesSO->lootBoxSpeedUpTimeInSeconds : 0;
  if (slot.state == OccupiedState::UNLOCKING) {
    Show(startUnlockingButton, false);
    Show(unlockNowButton, true);
    Show(speedUpButton, true);
    Show(addToQueueButton, false);
    Show(unlockInProgressButton, false);
    if (timerText) timerText->gameObject()->SetActive(true);
    Show(unlockingTakesHolder, true);
    SetChildText(speedUpButton, "Text", "-" + TimeLimited::GetTimeFormatDisplay(speedUpSeconds) + " Reduce");
    // Copies the slot's current timer text at once, then keeps following it. The subscription
    // after it makes the end of the countdown close the pop-up; it does nothing if the slot has no
    // timer.
    slot.AttachPopupTimer(timerText.get());
    slot.AdditionalSubscribeToTimer(timerFinished_, [this] { OnTimerFinished(); });
  } else {
    // A missing handler counts as being unable to start, so the in-progress button is shown in
    // place of the start button.
    const bool canStart = lootBoxSlotsHandler && lootBoxSlotsHandler->CanStartUnlocking();
    Show(startUnlockingButton, canStart);
    Show(unlockNowButton, true);
    Show(speedUpButton, false);
    Show(unlockInProgressButton, !canStart);
    Show(unlockingTakesHolder, false);
    if (canStart) {
      Show(addToQueueButton, false);
      if (timerText) timerText->gameObject()->SetActive(false);
      // The time comes from the box's data, not from the slot, and the cast drops any fraction of
      // a second.
      SetChildText(startUnlockingButton, "AmountText",
                   TimeLimited::GetTimeFormatDisplay(static_cast<int>(data.unlockTimeInSeconds)));
    } else {
      // Queueing is offered only while it can take the box: the queue has room and the box is not in it.
      bool queueable = false;
      if (lootBoxSlotsHandler && lootBoxSlotsHandler->lootBoxDefaultValues) {
        const auto& queue = lootBoxSlotsHandler->queuedSlotNumbers;
        // With a maximum of 2 and only slot 3 queued, slot 1 is offered the queue and slot 3 is
        // not. With two slots queued, neither is.
        queueable = static_cast<int>(queue.size()) < lootBoxSlotsHandler->lootBoxDefaultValues->maxLootBoxAmountToQueue &&
                    std::find(queue.begin(), queue.end(), slotNumber) == queue.end();
      }
      Show(addToQueueButton, queueable);
      if (timerText) {
        timerText->gameObject()->SetActive(true);
        timerText->setText(
            GlobalLocalisationManager::GetTranslation("Another Unlock In Progress", "Another Unlock In Progress"));
      }
    }
  }
  // Both branches show the unlock-now button, so its price is filled in whatever the state.
  RefreshPrice();
}

// Looks for character cards in a fixed order: the box's second guaranteed item, then its first,
// then the level's chance. The first match decides, so a guaranteed item hides the level's chance.
// It also sets guaranteedCharacterCards, which the caller adds to the total.
bool LootBoxPopup::CheckForCharacterCardsAndSetup(const LootBoxData& data, const LootBoxLevelParams& level,
                                                  bool guaranteedRowOn) {
  enum class Kind { none, guaranteed, chance } kind = Kind::none;
  int amount = 0;
  const auto isCharacter = [](const GuaranteedItem& item) {
    return item.itemExists() && item.ID.find("Characters") != std::string::npos;
  };
  if (isCharacter(data.guaranteedItem2)) {
    kind = Kind::guaranteed;
    amount = data.guaranteedItem2.amountMin;
  } else if (isCharacter(data.guaranteedItem1)) {
    kind = Kind::guaranteed;
    amount = data.guaranteedItem1.amountMin;
  } else if (level.charactersChancePercent > 0.f) {
    // Exactly 100 percent counts as guaranteed. With a minimum of 5 cards, 100 percent shows x5
    // and adds 5 to the total; 40 percent also shows x5, under the chance label, but adds nothing.
    kind = level.charactersChancePercent == 100.f ? Kind::guaranteed : Kind::chance;
    amount = level.charactersAmountMin;
  }
  guaranteedCharacterCards = kind == Kind::guaranteed ? amount : 0;
  if (kind == Kind::none) {
    Show(contentBgWithCharacters, false);
    Show(chanceOfHolder, false);
    return false;
  }
  Show(contentBgWithCharacters, guaranteedRowOn);
  // Without the guaranteed row, the character row moves up or down to that hidden row's height.
  // The other case uses the recorded height, because an earlier box may have moved the row.
  MoveTo(chanceOfHolder, guaranteedRowOn ? characterRowHeight : HeightOf(containsAtLeastHolder));
  Show(chanceOfHolder, true);
  if (auto* image = ChildOf<engine::ui::Image>(characterCardsHolder, 0)) image->setSprite(characterCardRef);
  if (auto* count = ChildOf<engine::ui::TextGraphic>(characterCardsHolder, 1)) count->setText("x" + std::to_string(amount));
  SetText(chanceOfOrGuaranteedText, kind == Kind::guaranteed ? guaranteedText : chanceOfText);
  return true;
}

void LootBoxPopup::RefreshPrice() {
  if (currentLootBoxSlot)
    SetChildText(unlockNowButton, "AmountText", std::to_string(currentLootBoxSlot->unlockPriceInGemsChangeable));
}

// The event carries a price but no slot, and the price may belong to another box, so the value is
// ignored and the displayed slot's own price is read again.
void LootBoxPopup::OnReduceUnlockPriceEventReceived(int /*newPrice*/) { RefreshPrice(); }

void LootBoxPopup::OnTimerFinished() {
  if (currentLootBoxSlot) currentLootBoxSlot->DetachPopupTimer();
  timerFinished_.Reset();
  const Menu* menu = gameObject()->GetComponent<Menu>();
  // The back step below is not told which menu to close, so making it while this one is already
  // leaving could take away a different one. Without a Menu component the step is made anyway.
  if (menu && (!menu->IsOpen() || menu->IsDeparting())) return;  // already on its way out
  if (BackButtonLogic* back = BackButtonLogic::Instance()) back->RemoveByBackSystem();
}

void LootBoxPopup::OnPopupClosed() {
  if (currentLootBoxSlot) currentLootBoxSlot->DetachPopupTimer();
  timerFinished_.Reset();
  // From here until the next SetupGraphics, price events find no slot and change nothing.
  currentLootBoxSlot = nullptr;
}

// The handler gets only the slot number, set by the last SetupGraphics. The click sound plays even
// if there is no handler.
void LootBoxPopup::ButtonClicked_StartUnlocking() {
  if (lootBoxSlotsHandler) lootBoxSlotsHandler->OnButtonClicked_StartUnlocking(currentSlotNumber);
  PlayButtonClick();
}

void LootBoxPopup::ButtonClicked_UnlockNow() {
  if (lootBoxSlotsHandler) lootBoxSlotsHandler->OnButtonClicked_UnlockNow(currentSlotNumber);
  PlayButtonClick();
}

void LootBoxPopup::ButtonClicked_AddToQueue() {
  if (lootBoxSlotsHandler) lootBoxSlotsHandler->OnButtonClicked_AddToQueue(currentSlotNumber);
  PlayButtonClick();
}

void LootBoxPopup::ButtonClicked_SpeedUp() {
  if (!LootBoxLinks::ads.speedUpVideoAvailable()) {
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(kVideoNotAvailablePopup);
    return;
  }
  // The video's callback can arrive after the pop-up was closed or filled for another box, so the
  // slot number is copied now and the handler is held by a Ref that is tested later. An unfinished
  // video neither shortens the unlock nor plays the click.
  const int slot = currentSlotNumber;
  Ref<LootBoxSlotsHandler> handler = lootBoxSlotsHandler;
  LootBoxLinks::ads.showSpeedUpVideo([handler, slot](bool watched) {
    if (!watched || !handler) return;
    handler->OnButtonClicked_SpeedUp(slot);
    PlayButtonClick();
  });
}

// Shows a toast and nothing else, placed at the button when there is one.
void LootBoxPopup::ButtonClicked_BattlePass() {
  if (ToastMessageHandler* toast = ToastMessageHandler::Instance()) {
    if (battlePassButton)
      toast->ShowMessage(battlePassButton->transform()->position());
    else
      toast->ShowMessage();
  }
}
