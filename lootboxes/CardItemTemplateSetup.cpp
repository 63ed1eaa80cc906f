/*
 * Draws one item card by switching template parts on and off and writing texts and pictures into
 * them. The copies bar works from three numbers, held, needed and pending, which
 * SetupItemLevelAndProgressBar stores and ShowValuesInProgressBar draws. FillProgressBar moves the
 * pending copies into the held ones, at once or through the FillRoutine coroutine, so the level
 * setup has to come before it. CompleteFill uses the stored routine handle to cut a fill short,
 * and fillSoundPlaying_ tells whichever path ends the fill whether there is a sound to stop.
 */
#include "lootboxes/CardItemTemplateSetup.h"

#include <utility>

#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/localisation/GlobalLocalisationManager.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/model/CustomizationItem.h"
#include "platform/engine/time/Time.h"

namespace {

// A part the template left out is an empty reference and is skipped, so callers need no check of
// their own.
void Show(const engine::Ref<engine::GameObject>& part, bool shown) {
  if (part) part->SetActive(shown);
}

// Switches the whole object that carries the widget, not just the widget.
template <class Widget>
void Show(const engine::Ref<Widget>& widget, bool shown) {
  if (widget) widget->gameObject()->SetActive(shown);
}

}  // namespace

void CardItemTemplateSetup::Skill::ActivateSet(const std::shared_ptr<engine::Sprite>& skillIcon, int skillValue) {
  Show(bg, true);
  Show(setHolder, true);
  if (icon) icon->setSprite(skillIcon);
  if (value) value->setText(std::to_string(skillValue));
}

void CardItemTemplateSetup::Skill::DisableBg() { Show(bg, false); }

void CardItemTemplateSetup::SetupCard(const std::string& title, std::shared_ptr<engine::Sprite> thumb,
                                      std::shared_ptr<CustomizationItem> cardItem) {
  if (skipSetup || !titleText) return;
  titleText->setText(GlobalLocalisationManager::GetTranslationAndAddTextForCodeUpdate(title, title, titleText.get()));
  if (thumbImage) thumbImage->setSprite(std::move(thumb));
  item = std::move(cardItem);
  // An upgradeable item, or no item at all, leaves these three parts as they were.
  if (item && !item->Upgradeable()) {
    Show(bottomPart, false);
    Show(starterText, item->Starter());
    Show(amountText, !item->Starter());
  }
}

void CardItemTemplateSetup::SetupAmount(const std::string& amount) {
  if (skipSetup || !boosterAmountText) return;
  boosterAmountText->setText(amount);
}

// The result is a reference, so an unknown key must still return some member; callers have to test
// known before using the icon.
const std::shared_ptr<engine::Sprite>& CardItemTemplateSetup::IconOf(SkillKey key, bool& known) const {
  known = true;
  switch (key) {
    case SkillKey::Accuracy: return accuracyRef;
    case SkillKey::Speed: return speedRef;
    case SkillKey::Stamina: return staminaRef;
    case SkillKey::Coolness: return coolnessRef;
    case SkillKey::Luck: return luckRef;
  }
  known = false;
  return accuracyRef;
}

void CardItemTemplateSetup::SetupSkills(const std::vector<ItemSkill>& itemSkills) {
  if (itemSkills.size() > kMaxSkills) return;
  // Ends a remembered fill first, so the bar already shows its final numbers when the skills
  // appear. A list that is too long has returned above and leaves the fill running.
  CompleteFill();
  for (std::size_t i = 0; i < itemSkills.size() && i < skills.size(); ++i) {
    // Each skill hides the background of the place before it, so after three skills only the third
    // still shows one. This happens before the key is checked, so an unknown skill hides it too.
    if (i > 0) skills[i - 1].DisableBg();
    bool known = false;
    const std::shared_ptr<engine::Sprite>& icon = IconOf(itemSkills[i].SkillKey(), known);
    if (!known) continue;
    skills[i].ActivateSet(icon, itemSkills[i].SkillValue());
  }
}

void CardItemTemplateSetup::SetupEquipped(bool equipped) { Show(equippedHolder, equipped); }

void CardItemTemplateSetup::RefreshEquipped() {
  if (!item) return;
  SetupEquipped(CustomizationItemsCollection::IsItemEquipped(item->ItemID()));
}

void CardItemTemplateSetup::RemoveListeners() {
  if (button) button->onClick.RemoveAllListeners();
}

void CardItemTemplateSetup::AddListenerToButton(std::function<void()> action) {
  if (button) button->onClick.AddListener(this, std::move(action));
}

void CardItemTemplateSetup::InvokeButtonAction() {
  if (button) button->onClick.Invoke();
}

void CardItemTemplateSetup::SetupItemLevelAndProgressBar(CategoryName category, int currentLevel, int currentAmount,
                                                         int amountForNextLevel, int toAdd, bool setupFromLootBox) {
  // Boosters return before the bar's numbers are stored, so those keep their earlier values. From
  // a loot box only the bottom part changes, and the count is left to the caller.
  if (category == CategoryName::Boosters) {
    Show(bottomPart, false);
    if (!setupFromLootBox) {
      Show(boosterAmountText, true);
      if (boosterAmountText) boosterAmountText->setText(std::to_string(currentAmount + toAdd));
      Show(amountText, false);
    }
    return;
  }
  if (levelText) levelText->setText(std::to_string(currentLevel));
  // The numbers are stored before the bar is drawn because ShowValuesInProgressBar reads the
  // members. Pending copies are kept apart and do not show until a fill adds them.
  currentAmountOfCopies = currentAmount;
  amountOfCopiesForNextLevel = amountForNextLevel;
  amountToAdd = toAdd;
  ShowValuesInProgressBar();
}

void CardItemTemplateSetup::ShowValuesInProgressBar() {
  // Besides marking the last level, this return keeps the division below from a zero divisor.
  if (amountOfCopiesForNextLevel <= 0) {
    if (progressBarValue) progressBarValue->setText(GlobalLocalisationManager::GetTranslation("Max", "Max"));
    if (progressBarImage) progressBarImage->setFillAmount(1.f);
    return;
  }
  if (progressBarValue)
    progressBarValue->setText(std::to_string(currentAmountOfCopies) + "/" + std::to_string(amountOfCopiesForNextLevel));
  // The ratio is not capped here: 7 copies of 10 give 0.7 and no arrow, 12 of 10 give 1.2 and the
  // arrow.
  if (progressBarImage)
    progressBarImage->setFillAmount(static_cast<float>(currentAmountOfCopies) /
                                    static_cast<float>(amountOfCopiesForNextLevel));
  Show(arrowUpImage, currentAmountOfCopies >= amountOfCopiesForNextLevel);
}

void CardItemTemplateSetup::Refresh() {
  if (!item) return;
  // Passes 0 as the copies to add, so for an item with a bar any pending copies are dropped in
  // favour of the item's own count.
  SetupItemLevelAndProgressBar(item->ItemCategory(), item->ItemLevel(), item->AmountOfCopies(),
                               CustomizationItemsCollection::GetAmountForNextLevel(*item), 0, false);
}

void CardItemTemplateSetup::FillProgressBar(bool fillInstant) {
  // The arrow is hidden up front unless the fill will reach the goal: with 3 held, 4 pending and
  // 10 needed, 7 is short and it goes.
  if (amountOfCopiesForNextLevel < 0 || currentAmountOfCopies + amountToAdd < amountOfCopiesForNextLevel)
    Show(arrowUpImage, false);
  if (fillInstant || amountOfCopiesForNextLevel < 0) {
    currentAmountOfCopies += amountToAdd;
    amountToAdd = 0;
    ShowValuesInProgressBar();
    return;
  }
  // On an inactive card no routine starts, and the copies stay pending in amountToAdd.
  if (gameObject()->activeInHierarchy()) fillingProgressRoutine = StartCoroutine(FillRoutine());
}

void CardItemTemplateSetup::StartFillingProgressBarAfterSmallDelay() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(FillRoutine());
}

void CardItemTemplateSetup::SetupCardForYouGotScreen() {
  if (skipSetup) return;
  Show(bottomPart, false);
  Show(boosterAmountText, true);
}

// The flag makes repeated calls harmless and keeps a card that started no sound from stopping one.
void CardItemTemplateSetup::StopFillSound() {
  if (!fillSoundPlaying_) return;
  fillSoundPlaying_ = false;
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->StopFillCardSound();
}

// Animates the bar from the held copies to held plus pending. The members stay unchanged until the
// loop is over, so CompleteFill can stop it at any frame and add the whole pending amount without
// counting part of it twice.
engine::Routine CardItemTemplateSetup::FillRoutine() {
  if (progressBarValue)
    progressBarValue->setText(std::to_string(currentAmountOfCopies) + "/" + std::to_string(amountOfCopiesForNextLevel));
  const int target = currentAmountOfCopies + amountToAdd;
  co_await engine::WaitForSeconds{0.55};
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlayFillCardSound(SoundsUniversal::Pack_Fill_Card);
  // Set only after the delay, so a fill stopped while still waiting has no sound to end.
  fillSoundPlaying_ = true;
  const float needed = static_cast<float>(amountOfCopiesForNextLevel);
  bool arrowShown = false;
  // t runs from 0 toward 1 over the fill time. With 3 held, 4 pending and 10 needed, t = 0.5 gives
  // the value 5, drawn as "5/10" and a fill of 0.5. The loop can end before drawing t = 1, so the
  // exact end values are drawn after it.
  for (float t = 0.f; t < 1.f; t += engine::Time::deltaTime() / timeToFillProgressBarInSeconds) {
    const float value = static_cast<float>(currentAmountOfCopies) + static_cast<float>(target - currentAmountOfCopies) * t;
    if (progressBarValue)
      progressBarValue->setText(std::to_string(static_cast<int>(value)) + "/" + std::to_string(amountOfCopiesForNextLevel));
    if (progressBarImage) progressBarImage->setFillAmount(value / needed);
    // Shows the arrow once, in the first frame where the moving value reaches the goal, rather
    // than at the end of the fill.
    if (!arrowShown && value / needed >= 1.f) {
      arrowShown = true;
      Show(arrowUpImage, true);
    }
    co_await engine::NextFrame{};
  }
  currentAmountOfCopies += amountToAdd;
  amountToAdd = 0;
  ShowValuesInProgressBar();
  StopFillSound();
  // Clears the handle so that it no longer refers to a finished fill.
  fillingProgressRoutine = {};
}

void CardItemTemplateSetup::CompleteFill() {
  if (!fillingProgressRoutine.IsRunning()) return;
  // The routine is stopped before the numbers change, so it cannot draw an in-between value over
  // the final ones.
  StopCoroutine(fillingProgressRoutine);
  fillingProgressRoutine = {};
  currentAmountOfCopies += amountToAdd;
  amountToAdd = 0;
  ShowValuesInProgressBar();
  StopFillSound();
}

void CardItemTemplateSetup::AdditionalSetupForCategoryView(bool locked, bool isNew, const std::string& unlockHint) {
  Show(notificationHolder, false);
  Show(lockedHolder, locked);
  // The two looks are exact opposites, so one of them is shown whenever the template has both.
  Show(unlockedHolder, !locked);
  Show(newLabel, isNew);
  if (doSomethingToUnlockText) doSomethingToUnlockText->setText(unlockHint);
}

void CardItemTemplateSetup::AdditionalSetupForHomeSceneView(int newItemsCount, int upgradableItemsCount) {
  Show(lockedHolder, false);
  Show(unlockedHolder, true);
  Show(newLabel, false);
  // With both counts at 0 the badge is hidden and its picture and number are left alone. New items
  // win over upgradable ones: 2 new and 5 upgradable show the new-items picture and "2".
  const bool shown = newItemsCount > 0 || upgradableItemsCount > 0;
  Show(notificationHolder, shown);
  if (!shown || !notificationHolder) return;
  engine::Transform* badge = notificationHolder->transform();
  if (badge->childCount() > 0)
    if (auto* image = badge->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>())
      image->setSprite(newItemsCount > 0 ? newItemsNotification : upgradeableItemsNotification);
  // Each child is checked for separately, so a badge with only a picture still gets its picture.
  if (badge->childCount() > 1)
    if (auto* count = badge->GetChild(1)->gameObject()->GetComponent<engine::ui::TextGraphic>())
      count->setText(std::to_string(newItemsCount > 0 ? newItemsCount : upgradableItemsCount));
}

void CardItemTemplateSetup::SetNewLabel(bool isNew) { Show(newLabel, isNew); }

void CardItemTemplateSetup::ActivateButton(bool shown) { Show(button, shown); }

// Unlike CompleteFill, this leaves the copy numbers as they are: pending copies of an interrupted
// fill stay in amountToAdd.
void CardItemTemplateSetup::OnDisable() {
  // The object's routines end with its deactivation; the sound of a fill cut short must end too.
  fillingProgressRoutine = {};
  StopFillSound();
}
