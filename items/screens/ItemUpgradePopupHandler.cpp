/*
 * Fills one reused pop-up for whichever item it is given. Initialize binds the two button actions
 * to the item and then calls SetUpItemUpgradePopup, which works out the upgrade button, skill rows
 * and rarity label from the item's state; pressing upgrade runs the action and then the same
 * drawing again. The drawing only switches rows and labels on, so ClearItemUpgradePopup has to
 * come before Initialize when the item changes.
 */
#include "items/screens/ItemUpgradePopupHandler.h"

#include <string>
#include <utility>

#include "foundation/localisation/GlobalLocalisationManager.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/model/CustomizationItem.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Image.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/widgets/ToastMessageHandler.h"

namespace {

void HideChildren(const engine::Ref<engine::Transform>& holder) {
  if (!holder) return;
  for (int i = 0; i < holder->childCount(); ++i) holder->GetChild(i)->gameObject()->SetActive(false);
}

// Null when the row has no child of that name or the child lacks the widget; callers then skip
// that part of the row.
template <class Widget>
Widget* Part(engine::Transform* row, const char* name) {
  engine::Transform* part = row->Find(name);
  return part ? part->gameObject()->GetComponent<Widget>() : nullptr;
}

}  // namespace

void ItemUpgradePopupHandler::ClearItemUpgradePopup() {
  if (contentHolder) {
    for (int i = 0; i < contentHolder->childCount(); ++i) {
      engine::GameObject* child = contentHolder->GetChild(i)->gameObject();
      if (child->name().find("Particle") == std::string::npos) engine::Destroy(child);
    }
  }
  // Without this, going from an item with four skills to one with two would leave the last two
  // rows showing old values.
  HideChildren(labelHolder);
  HideChildren(skillsHolder);
}

void ItemUpgradePopupHandler::Initialize(std::shared_ptr<CustomizationItem> item, std::function<void()> onEquip,
                                         std::function<void()> onUpgrade) {
  if (!item) return;
  if (itemEquipButton)
    itemEquipButton->gameObject()->SetActive(!CustomizationItemsCollection::IsItemEquipped(item->ItemID()));
  if (maxLevel)
    maxLevel->setText(GlobalLocalisationManager::GetTranslation("Max Level:", "Max Level:") + " " +
                      std::to_string(item->itemSkillsByLevel.size()));
  if (itemEquipButton) {
    // The buttons outlive the item, so the earlier item's actions must go or one press would run
    // both.
    itemEquipButton->onClick.RemoveAllListeners();
    itemEquipButton->onClick.AddListener(this, std::move(onEquip));
  }
  if (itemUpgradeButton) {
    itemUpgradeButton->onClick.RemoveAllListeners();
    // The captured pointer keeps the item alive while the listener exists. The redraw runs as soon
    // as the action returns and shows the item as it is then.
    itemUpgradeButton->onClick.AddListener(this, [this, item, upgrade = std::move(onUpgrade)] {
      if (upgrade) upgrade();
      SetUpItemUpgradePopup(*item);
    });
  }
  SetUpItemUpgradePopup(*item);
}

void ItemUpgradePopupHandler::SetUpItemUpgradePopup(const CustomizationItem& item) {
  const std::optional<UpgradeCost> cost = CustomizationItemsCollection::GetUpgradeCostsForNextLevel(item);
  // The cost is tested first because it is empty when there is no next step, and the later tests
  // read it. With 5 cards needed, 4 copies hide the button and 5 allow it.
  const bool upgradable = cost && !item.MaxedOut() && item.AmountOfCopies() >= cost->cardsNeeded && item.Upgradeable();
  if (itemUpgradeButton) itemUpgradeButton->gameObject()->SetActive(upgradable);
  if (upgradable && priceText) priceText->setText(std::to_string(cost->price));

  // The next level's values show whenever there is a next level (the characters screen's rule too).
  const std::vector<ItemSkill>& skills = item.ItemSkills();
  const int levels = static_cast<int>(item.itemSkillsByLevel.size());
  const bool hasNext = item.ItemLevel() < levels;
  // Values are drawn as shares of this maximum: with 100, a skill of 40 fills 0.4 of its bar. The
  // fallback of 1 avoids dividing by zero.
  const float full = maxValue && maxValue->Value() > 0 ? static_cast<float>(maxValue->Value()) : 1.f;
  for (std::size_t i = 0; skillsHolder && i < skills.size() && static_cast<int>(i) < skillsHolder->childCount(); ++i) {
    engine::Transform* row = skillsHolder->GetChild(static_cast<int>(i));
    row->gameObject()->SetActive(true);
    const ItemSkill& skill = skills[i];
    const std::string name = ToString(skill.SkillKey());
    if (auto* text = Part<engine::ui::TextGraphic>(row, "Text"))
      text->setText(GlobalLocalisationManager::GetTranslation(name, name));
    const auto key = static_cast<std::size_t>(skill.SkillKey());
    if (auto* icon = Part<engine::ui::Image>(row, "Icon"); icon && key < skillsSprites.size())
      icon->setSprite(skillsSprites[key]);
    if (auto* base = Part<engine::ui::Image>(row, "ProgressBarBase"))
      base->setFillAmount(static_cast<float>(skill.SkillValue()) / full);
    if (auto* value = Part<engine::ui::TextGraphic>(row, "SkillValue")) value->setText(std::to_string(skill.SkillValue()));
    float added = 0.f;
    if (hasNext) {
      // Levels count from 1 and the list from 0, so the current level is the next level's index:
      // at level 2 of 3, index 2 is the third entry. The bar gets that level's whole value, not
      // the gain.
      const std::vector<ItemSkill>& next = item.itemSkillsByLevel[static_cast<std::size_t>(item.ItemLevel())].list;
      if (i < next.size()) added = static_cast<float>(next[i].SkillValue()) / full;
    }
    if (auto* bar = Part<engine::ui::Image>(row, "ProgressBarAdded")) bar->setFillAmount(added);
  }

  // Stays -1 for an unsupported rarity, which is logged and shows no label.
  int label = -1;
  switch (item.GetItemRarity()) {
    case ItemRarity::Epic: label = 2; break;
    case ItemRarity::Rare: label = 1; break;
    case ItemRarity::Common: label = 0; break;
    default: engine::Debug::Log("Item rarity not suported: " + std::string(ToString(item.GetItemRarity())));
  }
  if (label >= 0 && labelHolder && label < labelHolder->childCount())
    labelHolder->GetChild(label)->gameObject()->SetActive(true);
}

void ItemUpgradePopupHandler::UpgradeVisuals() {
  if (itemUpgradeButton) itemUpgradeButton->setInteractable(false);
  if (particleUpgrade) particleUpgrade->SetActive(true);
  // The button stays disabled until this delayed call reaches TurnOffParticle.
  Invoke("TurnOffParticle", kParticleSeconds, [this] { TurnOffParticle(); });
}

void ItemUpgradePopupHandler::TurnOffParticle() {
  if (itemUpgradeButton) itemUpgradeButton->setInteractable(true);
  if (particleUpgrade) particleUpgrade->SetActive(false);
}

void ItemUpgradePopupHandler::SeeStats() {
  ToastMessageHandler* toast = ToastMessageHandler::Instance();
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  engine::GameObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
  if (toast && pressed) toast->ShowMessage(pressed->transform()->position());
}

void ItemUpgradePopupHandler::Tut_ButtonClickedEquip() {
  // Raises the click event itself, so the listener bound by Initialize runs as for a real press.
  if (itemEquipButton) itemEquipButton->onClick.Invoke();
}

void ItemUpgradePopupHandler::Tut_ButtonClickedUpgrade() {
  if (itemUpgradeButton) itemUpgradeButton->onClick.Invoke();
}

void ItemUpgradePopupHandler::Tut_CloseUpgradePopup() {
  if (BackButtonLogic* back = BackButtonLogic::Instance()) back->RemoveByBackSystem();
}
