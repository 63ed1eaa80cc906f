#include "lootboxes/CardItemTemplateSetup.h"

#include <utility>

#include "foundation/localisation/GlobalLocalisationManager.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/model/CustomizationItem.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& part, bool shown) {
  if (part) part->SetActive(shown);
}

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
  for (std::size_t i = 0; i < itemSkills.size() && i < skills.size(); ++i) {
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
