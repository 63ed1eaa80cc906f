#pragma once
// The big card of the characters screen: the shown character's picture, name, level, skill bars (with the next
// level's behind them), copies bar, the lock and owned looks, and the equip and upgrade buttons.

#include <functional>
#include <memory>
#include <vector>

#include "foundation/values/IntVariable.h"
#include "match/skills/SkillKey.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "platform/ui/widgets/Button.h"

class CustomizationItem;
class ItemBase;
struct UpgradeCost;

// One skill view of the big card.
class CharacterSkill : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::TextGraphic> value;
  engine::Ref<engine::ui::Image> bar;
  engine::Ref<engine::ui::Image> nextBar;
  SkillKey skill = SkillKey::Accuracy;
};

class BigCardItemTemplate : public engine::Behaviour {
 public:
  using EquipCallback = std::function<void(const std::shared_ptr<ItemBase>&)>;
  using UpgradeCallback = std::function<void(const std::shared_ptr<CustomizationItem>&)>;

  engine::Ref<engine::ui::TextGraphic> level;
  engine::Ref<engine::ui::TextGraphic> characterName;
  engine::Ref<engine::ui::Image> characterImage;
  std::vector<engine::Ref<CharacterSkill>> skillsHolder;
  engine::Ref<engine::ui::TextGraphic> progressBarValue;
  engine::Ref<engine::ui::Image> progressBarImage;
  engine::Ref<engine::GameObject> arrowUpImage;
  std::shared_ptr<CustomizationItem> selectedCharacter;
  engine::Ref<engine::GameObject> lockedHolder;
  engine::Ref<engine::GameObject> equippedHolder;
  engine::Ref<engine::GameObject> upgradedHolder;
  engine::Ref<engine::ui::Button> equipButton;
  engine::Ref<engine::ui::Button> upgradeButton;
  engine::Ref<engine::ui::TextGraphic> upgradeCost;
  engine::Ref<IntVariable> maxValue;
  EquipCallback onEquip;
  std::function<void()> onEquipStart;
  UpgradeCallback onUpgrade;
  // A character whose build fails: the screen closes what the equip opened.
  std::function<void()> onEquipFail;

  // Fills the card for the character; each callback given replaces the stored one.
  void SetBigCard(std::shared_ptr<CustomizationItem> character, EquipCallback equip = {}, UpgradeCallback upgrade = {},
                  std::function<void()> equipStart = {});
  void ShowValuesInProgressBar(const std::optional<UpgradeCost>& cost, const CustomizationItem& character);
  void ButtonClick_Equip();
  void ButtonClick_Upgrade();
  void UpgradeVisuals() {}

 protected:
  void Awake() override;
};
