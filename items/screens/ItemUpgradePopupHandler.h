#pragma once
// The item pop-up ("ItemUpgradePopup") of the customization screen: one item's card, its number of levels, one
// row per skill with the current value and the next level's, its rarity label, and the equip and upgrade
// buttons. The screen fills it and hands it the two actions; whether the player can pay is decided when the
// upgrade is pressed, not here.
//
//   popup->ClearItemUpgradePopup();
//   popup->Initialize(item, [] { /* equip */ }, [] { /* upgrade */ });
//
// Scene set-up: contentHolder (the card's parent; a child whose name holds "Particle" is kept), the two buttons,
// skillsHolder (rows with "Text", "Icon", "ProgressBarBase", "SkillValue", "ProgressBarAdded"), labelHolder
// (Common, Rare, Epic), the five skill icons by key, priceText, maxLevel, particleUpgrade and maxValue.

#include <functional>
#include <memory>
#include <vector>

#include "foundation/values/IntVariable.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "platform/ui/widgets/Button.h"

class CustomizationItem;

class ItemUpgradePopupHandler : public engine::Behaviour {
 public:
  static constexpr const char* kMenuName = "ItemUpgradePopup";
  static constexpr float kParticleSeconds = 1.f;

  engine::Ref<engine::Transform> contentHolder;
  engine::Ref<engine::ui::Button> itemUpgradeButton;
  engine::Ref<engine::ui::Button> itemEquipButton;
  engine::Ref<engine::Transform> skillsHolder;
  engine::Ref<engine::Transform> labelHolder;
  std::vector<std::shared_ptr<engine::Sprite>> skillsSprites;  // by skill key
  engine::Ref<engine::ui::TextGraphic> priceText;
  engine::Ref<engine::ui::TextGraphic> maxLevel;
  engine::Ref<engine::GameObject> particleUpgrade;
  engine::Ref<IntVariable> maxValue;

  // Destroys the shown card (not the particle object) and hides the labels and the skill rows.
  void ClearItemUpgradePopup();
  // The equip button unless the item is in the current line-up, "Max Level: <levels>", the two actions (the
  // upgrade redraws the pop-up after it), then the drawing.
  void Initialize(std::shared_ptr<CustomizationItem> item, std::function<void()> onEquip,
                  std::function<void()> onUpgrade);
  // The upgrade button with the price (only with a next step, enough copies, upgradable and not maxed out), the
  // skill rows and the rarity label.
  void SetUpItemUpgradePopup(const CustomizationItem& item);
  // The button cannot be pressed and the particle shows for a second of game time.
  void UpgradeVisuals();
  void TurnOffParticle();
  // The toast at the element being pressed.
  void SeeStats();

  // The tutorial's presses and its close (one back step).
  void Tut_ButtonClickedEquip();
  void Tut_ButtonClickedUpgrade();
  void Tut_CloseUpgradePopup();
};
