#pragma once
// The characters screen ("CharactersMenu"), opened from the customization screen's characters tile: a card per
// character of the catalogue (locked ones too), the big card of the character last tapped or equipped, and its
// equip and upgrade. The first equip of a character also hands out its default items and puts them on, so that
// the new character is dressed in its own outfit; the downloading pop-up shown meanwhile closes on every way the
// equip ends.
//
// Scene set-up: the menu's copies indicator (upgradeButton, bar, amoutOfCopies), cardParent (the cards, then one
// last child that is no card), bigCard, cardTemplate, player (the preview's holder) and itemsForCharacters.

#include <functional>
#include <memory>
#include <vector>

#include "items/loader/ItemWithThumbnail.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Template.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextGraphic.h"

class BigCardItemTemplate;
class CardItemTemplateSetup;
class CharacterDefaultItems;
class CustomizationItem;
class CustomizationPlayerHolder;
class ItemBase;

class CharactersMenu : public engine::Behaviour {
 public:
  static constexpr const char* kDownloadingPopup = "DownloadingPopupForCharacter";
  static constexpr const char* kFirstEquipPrefix = "FirstEquip_";

  engine::Ref<engine::GameObject> upgradeButton;
  engine::Ref<engine::ui::Image> bar;
  engine::Ref<engine::ui::TextGraphic> amoutOfCopies;
  engine::Ref<engine::Transform> cardParent;
  engine::Ref<BigCardItemTemplate> bigCard;
  engine::Template cardTemplate;
  std::shared_ptr<CustomizationItem> equippedCharacter;
  engine::Ref<CustomizationPlayerHolder> player;
  engine::Ref<CharacterDefaultItems> itemsForCharacters;
  bool itemReady = false;

  std::function<void()> OnEquipFinish;
  std::function<void(const std::shared_ptr<ItemBase>&)> OnEquip;
  std::function<void(const std::shared_ptr<CustomizationItem>&)> OnUpgrade;

  void Equip(const std::shared_ptr<ItemBase>& item);
  void EquipStart();
  void Upgrade(const std::shared_ptr<CustomizationItem>& item);
  void SwitchCharacter(const std::shared_ptr<CustomizationItem>& data);
  void OnGenerate(const std::vector<ItemWithThumbnail>& list);
  void OnFail();
  void OnFinish();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine EquipRoutine(std::shared_ptr<ItemBase> item);
  engine::Routine PreDownloadItems();
  engine::Routine EquipCharacterItems();
  void RefreshCards(bool equipped);
  // Closes the downloading pop-up when it is open (it ignores the back key otherwise).
  void CloseDownloadingPopup();
};
