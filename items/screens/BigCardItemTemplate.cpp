/*
 * Shows one catalogue item as a large card and handles its equip and upgrade buttons. SetBigCard
 * stores the item and the callbacks and fills every widget from the record; the button handlers
 * then work on that stored item. An upgrade changes the item through the collection, redraws the
 * card by calling SetBigCard again, saves, and only then tells the listener. Equipping asks the
 * resolver for the runtime item and passes its answer on to the stored callbacks.
 */
#include "items/screens/BigCardItemTemplate.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/localisation/GlobalLocalisationManager.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/loader/SetUpDataResolver.h"
#include "items/model/CustomizationItem.h"
#include "items/runtime/ItemBase.h"
#include "items/thumbs/ThumbsManager.h"
#include "platform/engine/runtime/Debug.h"

namespace {

// Widgets that are not set are passed over, so a card may lack some of them.
template <class Widget>
void Show(const engine::Ref<Widget>& widget, bool shown) {
  if (widget) widget->gameObject()->SetActive(shown);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

std::string Lower(std::string text) {
  // The character goes through unsigned char because tolower is undefined for negative values
  // other than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void BigCardItemTemplate::Awake() {
  if (equipButton) equipButton->onClick.AddListener(this, [this] { ButtonClick_Equip(); });
  if (upgradeButton) upgradeButton->onClick.AddListener(this, [this] { ButtonClick_Upgrade(); });
}

void BigCardItemTemplate::SetBigCard(std::shared_ptr<CustomizationItem> character, EquipCallback equip,
                                     UpgradeCallback upgrade, std::function<void()> equipStart) {
  // An empty callback keeps the one set before. ButtonClick_Upgrade relies on this when it redraws
  // the card with the item alone.
  if (equip) onEquip = std::move(equip);
  if (upgrade) onUpgrade = std::move(upgrade);
  if (equipStart) onEquipStart = std::move(equipStart);
  selectedCharacter = std::move(character);
  // Without an item the widgets keep what they showed, but both button handlers test for null and
  // do nothing.
  if (!selectedCharacter) return;
  const CustomizationItem& shown = *selectedCharacter;
  const bool owned = shown.Visible();
  Show(equipButton, owned && !CustomizationItemsCollection::IsItemEquipped(shown.ItemID()));

  // The full value divides every bar, so a missing or non-positive maximum is replaced by 1. With
  // a maximum of 10, a skill of 3 fills 0.3 of the bar.
  const float full = maxValue && maxValue->Value() > 0 ? static_cast<float>(maxValue->Value()) : 1.f;
  const int levels = static_cast<int>(shown.itemSkillsByLevel.size());
  // Levels count from 1 while the list counts from 0, so the current level is also the index of
  // the next level's entry. With 3 entries, level 2 reads index 2, and level 3 has no next.
  const bool hasNext = owned && shown.ItemLevel() < levels;
  const std::vector<ItemSkill>& skills = shown.ItemSkills();
  for (std::size_t i = 0; i < skillsHolder.size(); ++i) {
    CharacterSkill* view = skillsHolder[i].get();
    if (!view) continue;
    const auto found = std::find_if(skills.begin(), skills.end(),
                                    [view](const ItemSkill& skill) { return skill.SkillKey() == view->skill; });
    // A skill the item lacks is written as 0, or the slot would still show the previous item's
    // value.
    if (found == skills.end()) {
      if (view->value) view->value->setText("0");
      if (view->bar) view->bar->setFillAmount(0.f);
      if (view->nextBar) view->nextBar->setFillAmount(0.f);
      continue;
    }
    if (view->value) view->value->setText(std::to_string(found->SkillValue()));
    if (view->bar) view->bar->setFillAmount(static_cast<float>(found->SkillValue()) / full);
    // Stays 0, which empties the next-level bar, for an item that is not owned or is at its last
    // level.
    float next = 0.f;
    if (hasNext) {
      const std::vector<ItemSkill>& nextSkills = shown.itemSkillsByLevel[static_cast<std::size_t>(shown.ItemLevel())].list;
      if (i < nextSkills.size()) next = static_cast<float>(nextSkills[i].SkillValue()) / full;
    }
    if (view->nextBar) view->nextBar->setFillAmount(next);
  }

  // The item "Balls#0" gives the key "balls#0_big".
  const std::string key = Lower(shown.ItemID()) + "_big";
  if (ThumbsManager* thumbs = ThumbsManager::Instance()) {
    // The callbacks capture the image and the key, not the card, so they need nothing from the
    // card when they run.
    engine::Ref<engine::ui::Image> image = characterImage;
    thumbs->GetSpriteByKey(
        key,
        [image, key](const std::shared_ptr<engine::Sprite>& sprite) {
          engine::Debug::Log("Sprite found: " + key);
          if (image) image->setSprite(sprite);
        },
        [key] { engine::Debug::LogError("Sprite not found: " + key); });
  }
  if (characterName) characterName->setText(shown.ItemName());
  if (level)
    level->setText(GlobalLocalisationManager::GetTranslation("Level", "Level") + " " + std::to_string(shown.ItemLevel()));
  const std::optional<UpgradeCost> cost = CustomizationItemsCollection::GetUpgradeCostsForNextLevel(shown);
  // Only the copies decide whether the button shows; the price is not compared here. With 4 cards
  // needed, 3 copies hide it and 4 show it.
  Show(upgradeButton, cost && shown.AmountOfCopies() >= cost->cardsNeeded);
  if (cost && upgradeCost) upgradeCost->setText(std::to_string(cost->price));
  Show(lockedHolder, !owned);
  Show(upgradedHolder, owned);
  Show(equippedHolder, owned);
  ShowValuesInProgressBar(cost, shown);
}

// With 3 copies of 4 needed the text is "3/4" and the bar fills to 0.75.
void BigCardItemTemplate::ShowValuesInProgressBar(const std::optional<UpgradeCost>& cost,
                                                  const CustomizationItem& character) {
  // Having no cost for a next level counts as the maximum. The test for 0 or less also keeps the
  // division below from dividing by zero.
  if (!cost || cost->cardsNeeded <= 0) {
    if (progressBarValue) progressBarValue->setText(GlobalLocalisationManager::GetTranslation("Max", "Max"));
    if (progressBarImage) progressBarImage->setFillAmount(1.f);
    Show(arrowUpImage, false);
    return;
  }
  if (progressBarValue)
    progressBarValue->setText(std::to_string(character.AmountOfCopies()) + "/" + std::to_string(cost->cardsNeeded));
  if (progressBarImage)
    progressBarImage->setFillAmount(static_cast<float>(character.AmountOfCopies()) / static_cast<float>(cost->cardsNeeded));
  Show(arrowUpImage, character.AmountOfCopies() >= cost->cardsNeeded);
}

void BigCardItemTemplate::ButtonClick_Equip() {
  SetUpDataResolver* resolver = SetUpDataResolver::Instance();
  if (!resolver || !selectedCharacter) return;
  // The callbacks hold a Ref and test it, so an answer that comes after the card is gone is
  // dropped. They read onEquip and onEquipFail at that moment, so a callback replaced since the
  // click is the one called.
  engine::Ref<BigCardItemTemplate> self(this);
  const bool pooled = resolver->GenerateItem(
      [self](const std::shared_ptr<ItemBase>& item) {
        if (self && self->onEquip) self->onEquip(item);
      },
      [self] {
        engine::Debug::Log("Fail");
        if (self && self->onEquipFail) self->onEquipFail();
      },
      selectedCharacter, false, false);
  // Called only when GenerateItem answers false, and after it returns, so a callback that
  // GenerateItem runs at once comes before it.
  if (!pooled && onEquipStart) onEquipStart();
  // The sound follows the click, whatever the build's outcome.
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlaySound(SoundsUniversal::Equip);
}

void BigCardItemTemplate::ButtonClick_Upgrade() {
  auto* collection = CustomizationItemsCollection::Instance();
  if (!selectedCharacter) return;
  // A refused upgrade leaves the card, the saved state and the listener untouched.
  if (!collection || !collection->UpgradeItem(*selectedCharacter)) {
    engine::Debug::Log("Nije upgrade-ovan item: " + selectedCharacter->ItemID());
    return;
  }
  // This second pointer keeps the same record for the save, the sound and the callback, even if
  // the card is given another item meanwhile.
  std::shared_ptr<CustomizationItem> upgraded = selectedCharacter;
  SetBigCard(upgraded);
  // Saved before onUpgrade, so the listener runs after the new state has been handed over for
  // saving.
  CustomizationItemsCollection::SaveInvertory();
  engine::Debug::Log("Upgrade-ovan item: " + upgraded->ItemID());
  const ItemRarity rarity = upgraded->GetItemRarity();
  // Epic and Legendary share one sound; the other rarities use the plain one.
  if (auto* sounds = SoundManagerUniversal::Instance())
    sounds->PlaySound(rarity == ItemRarity::Epic || rarity == ItemRarity::Legendary ? SoundsUniversal::UpgradeItem_Epic
                                                                                    : SoundsUniversal::UpgradeItem);
  if (onUpgrade) onUpgrade(upgraded);
}
