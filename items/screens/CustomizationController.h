#pragma once
// The customization screen behind the footer's Customize tab: one card per category on the category tiles for
// the current line-up, the rotating preview of the dressed character, a category's item grid with the item
// pop-up (equip and upgrade), the characters screen for the characters category, the three line-up buttons and
// the current line-up's name. The skill totals follow the preview: reset when the screen is created, then every
// item put on adds its skills and every item taken off removes them.
//
// Scene set-up: characterHolder with its menu player holder, categoryButtonsHolder (tiles named by category),
// itemCategoryMenuContentHolder, itemCategoryMenuTitle, charactersMenu, itemUpgradePopupHandler, the four card
// templates, lineUpButtons and lineUpInput.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "items/loader/ItemWithThumbnail.h"
#include "items/model/CategoryName.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Template.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "platform/ui/widgets/InputField.h"

class CardItemTemplateSetup;
class CharacterSetUp;
class CharactersMenu;
class CustomizationItem;
class CustomizationPlayerHolder;
class ItemBase;
class ItemUpgradePopupHandler;
class LineUpButton;

class CustomizationController : public engine::Behaviour {
 public:
  enum class CardLocation { Home = 0, Category = 1, Equip = 2 };

  static constexpr const char* kItemCategoryMenu = "ItemCategoryMenu";
  static constexpr const char* kCharactersMenu = "CharactersMenu";
  static constexpr const char* kDownloadingPopup = "DownloadingPopup";
  // The element the tutorial's hand points at; filled by the tutorial's wiring. Unset: none.
  static std::function<engine::GameObject*()> handHolderTarget;

  engine::Ref<engine::Transform> characterHolder;
  engine::Ref<CustomizationPlayerHolder> characterPlayerHolder;
  engine::Ref<CharacterSetUp> character;
  engine::Ref<engine::Transform> categoryButtonsHolder;
  engine::Ref<engine::Transform> itemCategoryMenuContentHolder;
  engine::Ref<CharactersMenu> charactersMenu;
  engine::Ref<engine::ui::TextGraphic> itemCategoryMenuTitle;
  engine::Ref<ItemUpgradePopupHandler> itemUpgradePopupHandler;
  engine::Template commonCardTemplate;
  engine::Template rareCardTemplate;
  engine::Template epicCardTemplate;
  engine::Template characterCardTemplate;
  std::vector<engine::Ref<LineUpButton>> lineUpButtons;
  engine::Ref<engine::ui::InputField> lineUpInput;
  CategoryName lastOpenedCategory = CategoryName::None;
  engine::Ref<engine::GameObject> cardClone;

  void InitializeThums();
  void InitializeEquippedItemsCards(const std::vector<ItemWithThumbnail>& list);
  void SetUpLineUps();
  // A name that the stored line-ups cannot hold is refused with an error line and the field shows the old name.
  void ChangeLineUpName(const std::string& text);
  void ChangeLineUp(int index);
  void SetNewEquppedSlot(int index, CharacterSetUp* target);
  void OpenItemCategory(CategoryName category);
  void ShowRegularCategory(const std::vector<ItemWithThumbnail>& list);
  void ShowCharactersCategory(const std::vector<ItemWithThumbnail>& list);
  void OpenItemUpgrade(const ItemWithThumbnail& entry, int index);
  void ButtonClick_Equip(const std::shared_ptr<CustomizationItem>& item, int index);
  void ButtonClick_Upgrade(const std::shared_ptr<CustomizationItem>& item);
  void OnEquipItem_Success(const std::shared_ptr<ItemBase>& item);
  void OnUpgradeItem_Success(const std::shared_ptr<CustomizationItem>& item);
  void OnGenerateItem_Fail();
  void UpdateCategoryCard(const std::shared_ptr<CustomizationItem>& item);
  engine::GameObject* InstantiateCard(const CustomizationItem& item, engine::Transform* parent);
  void SetUpCategoryCard(const ItemWithThumbnail& entry, CardLocation location, std::function<void()> action);
  void RefreshEquippedStateInCategoryMenu();
  void ShowDownloadingPopup();
  void CloseDownloadingMenu();
  void OnApplyItem(CustomizationItem& item);
  void OnUnapplyItem(CustomizationItem& item);
  // Attaches OnApplyItem and OnUnapplyItem to the item's next put-on and take-off.
  void ListenTo(ItemBase& item);

  // The tutorial's hooks: the balls' grid, and a tap on the card its hand points at.
  void Tut_OpenCategoryForTutorial();
  void Tut_OpenItemUpgradePopup();

 protected:
  void Awake() override;
  void Start() override;

 private:
  CardItemTemplateSetup* GridCard(int index) const;
  void FindCharacter();

  // One pair of listeners per item at most, so that no item's skills count twice.
  std::map<const ItemBase*, std::pair<engine::Subscription, engine::Subscription>> itemEvents_;
};
