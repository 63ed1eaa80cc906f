/*
 * Builds the object trees of the item screens and hands their parts to the components that run
 * them; what happens on a press is left to those components. BuildCustomizationScreens is the
 * entry: it creates the preview's character holder first, because the controller, the characters
 * screen and the turning area use it, then the tiles, the grid, the pop-ups and the line-up
 * controls. Small cards are passed on as templates, which build a card under whatever parent they
 * are given. Parts that start hidden are switched off at creation, so the components find them in
 * a known state.
 */
#include "scenes/CustomizationScreens.h"

#include <string>

#include "foundation/values/IntVariable.h"
#include "items/dressing/CustomizationPlayerHolder.h"
#include "items/model/ItemRarity.h"
#include "items/screens/BigCardItemTemplate.h"
#include "items/screens/CharacterDefaultItems.h"
#include "items/screens/CharactersMenu.h"
#include "items/screens/CustomizationController.h"
#include "items/screens/ItemUpgradePopupHandler.h"
#include "items/screens/LineUpButton.h"
#include "items/screens/RotateCharacter.h"
#include "lootboxes/CardItemTemplateSetup.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Template.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "scenes/UiBuilder.h"
#include "scenes/VersusMenus.h"
#include "shell/menus/Menu.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;

// The value that fills a skill bar of the item screens completely.
constexpr const char* kItemSkillBarMaximum = "ItemSkillBarMaximum";
// The tiles take these names and this order from left to right; the tile loop runs to six, so a
// new entry needs the loop and the sixth-wide anchors changed with it.
constexpr const char* kCategories[] = {"Balls", "Sneakers", "Boosters", "Shirts", "Shorts", "Characters"};
constexpr const char* kSkillIcons[] = {"SkillAccuracyIcon", "SkillSpeedIcon", "SkillStaminaIcon", "SkillCoolnessIcon",
                                       "SkillLuckIcon"};

GameObject* Hidden(GameObject* object) {
  object->SetActive(false);
  return object;
}

// An item card: the booster card's parts with the level, the copies bar, the new, locked and unlocked looks, the
// unlock hint and the tile's badge.
GameObject* BuildItemCard(Transform* parent, ItemRarity rarity, const char* name) {
  GameObject* root = BoosterCardTemplate(rarity).Build(parent);
  root->setName(name + std::string(ToString(rarity)));
  // In a row of cards each card takes a seventh of it; on a tile it fills the tile.
  if (parent && parent->gameObject()->GetComponent<engine::ui::LayoutGroup>())
    root->GetComponent<engine::ui::RectTransform>()->setAnchorMax({1.f / 7.f, 1.f});
  auto* card = root->GetComponent<CardItemTemplateSetup>();
  Transform* body = root->transform();
  card->levelText = Label("Level", card->bottomPart->transform(), "", {0.f, 0.f}, {0.2f, 1.f});
  card->progressBarImage = FilledPicture("Bar", card->bottomPart->transform(), {0.2f, 0.f}, {1.f, 1.f}, 0.f);
  card->progressBarValue = Label("Copies", card->bottomPart->transform(), "", {0.2f, 0.f}, {1.f, 1.f});
  card->arrowUpImage = Hidden(Place("ArrowUp", card->bottomPart->transform(), {0.9f, 0.f}, {1.f, 1.f}));
  card->newLabel = Hidden(Label("New", body, "New", {0.f, 0.8f}, {0.3f, 0.9f})->gameObject());
  card->unlockedHolder = Place("Unlocked", body, {0.f, 0.f}, {1.f, 1.f});
  card->lockedHolder = Hidden(Place("Locked", body, {0.f, 0.f}, {1.f, 1.f}));
  card->doSomethingToUnlockText = Label("UnlockHint", card->lockedHolder->transform(), "", {0.f, 0.4f}, {1.f, 0.6f});
  GameObject* badge = Hidden(Place("Badge", body, {0.8f, 0.9f}, {1.f, 1.f}));
  Picture("Icon", badge->transform(), {0.f, 0.f}, {1.f, 1.f});
  Label("Count", badge->transform(), "", {0.f, 0.f}, {1.f, 1.f});
  card->notificationHolder = badge;
  card->newItemsNotification = NamedSprite("NotificationNew");
  card->upgradeableItemsNotification = NamedSprite("NotificationUpgrade");
  return root;
}

}  // namespace

// The template's own name is composed at once, but the builder keeps only the pointer and composes
// the card's name again at each build. The characters behind name must therefore outlive the
// template; the calls below pass string literals.
engine::Template ItemCardTemplate(ItemRarity rarity, const char* name) {
  return engine::Template(name + std::string(ToString(rarity)),
                          [rarity, name](Transform* parent) { return BuildItemCard(parent, rarity, name); });
}

namespace {

// The pop-up: the card's place, the rarity labels, five skill rows, the price and the two buttons.
ItemUpgradePopupHandler* BuildItemPopup(Transform* popups) {
  // Panel answers the content object; the panel that carries the menu is its parent, so the
  // handler goes there.
  Transform* content = Panel(ItemUpgradePopupHandler::kMenuName, popups, true);
  auto* popup = content->parent()->gameObject()->AddComponent<ItemUpgradePopupHandler>();
  popup->contentHolder = Place("Card", content, {0.05f, 0.5f}, {0.45f, 0.95f})->transform();
  popup->particleUpgrade = Hidden(Place("UpgradeParticle", popup->contentHolder.get(), {0.f, 0.f}, {1.f, 1.f}));
  popup->maxLevel = Label("MaxLevel", content, "", {0.5f, 0.85f}, {0.95f, 0.95f});
  GameObject* labels = Place("Rarity", content, {0.5f, 0.75f}, {0.95f, 0.85f});
  for (const char* rarity : {"Common", "Rare", "Epic"}) Hidden(Label(rarity, labels->transform(), rarity)->gameObject());
  popup->labelHolder = labels->transform();
  GameObject* rows = Place("Skills", content, {0.5f, 0.3f}, {0.95f, 0.75f});
  for (int i = 0; i < 5; ++i) {
    // Rows run downwards, a fifth of the height each: row 0 spans 0.8 to 1, row 4 spans 0 to 0.2.
    // They start hidden, so a row appears only once something switches it on.
    const float top = 1.f - 0.2f * static_cast<float>(i);
    GameObject* row = Hidden(Place("Skill" + std::to_string(i), rows->transform(), {0.f, top - 0.2f}, {1.f, top}));
    Label("Text", row->transform(), "", {0.f, 0.f}, {0.3f, 1.f});
    Picture("Icon", row->transform(), {0.3f, 0.f}, {0.4f, 1.f});
    // Both bars cover the same rectangle and start empty. The added one is created before the base
    // one; with siblings drawn in order the base lies on top, and only what the added bar has
    // beyond it shows.
    FilledPicture("ProgressBarAdded", row->transform(), {0.4f, 0.f}, {0.9f, 1.f}, 0.f);
    FilledPicture("ProgressBarBase", row->transform(), {0.4f, 0.f}, {0.9f, 1.f}, 0.f);
    Label("SkillValue", row->transform(), "", {0.9f, 0.f}, {1.f, 1.f});
  }
  popup->skillsHolder = rows->transform();
  // Pushed in the order of kSkillIcons, so a sprite's index in the list is its place in that
  // array: 0 for accuracy, 4 for luck.
  for (const char* icon : kSkillIcons) popup->skillsSprites.push_back(NamedSprite(icon));
  popup->itemEquipButton = ButtonAt("Equip", content, "Equip", {0.05f, 0.05f}, {0.45f, 0.2f});
  popup->itemUpgradeButton = ButtonAt("Upgrade", content, "Upgrade", {0.55f, 0.05f}, {0.95f, 0.2f});
  popup->priceText = Label("Price", popup->itemUpgradeButton->transform(), "", {0.6f, 0.f}, {1.f, 1.f});
  // The same asset serves the characters screen's big card, so the bars of both are measured
  // against one maximum.
  popup->maxValue = engine::Assets::Get<IntVariable>(kItemSkillBarMaximum);
  return popup;
}

void BuildDownloadingPopup(const char* name, Transform* popups) {
  Transform* content = Panel(name, popups, true);
  Label("Text", content, "Downloading...", {0.f, 0.4f}, {1.f, 0.6f});
  // Panel has already put the Menu on the panel. The back key does not dismiss the pop-up, and no
  // button is added to it here: code has to close it.
  content->parent()->gameObject()->GetComponent<Menu>()->ignoreSystemBack = true;
}

// The characters screen: its copies indicator, the cards (and the last child that is no card) and the big card.
CharactersMenu* BuildCharactersMenu(Transform* menus, CustomizationPlayerHolder* player) {
  Transform* content = Panel(CustomizationController::kCharactersMenu, menus, false);
  GameObject* panel = content->parent()->gameObject();
  auto* screen = panel->AddComponent<CharactersMenu>();
  screen->upgradeButton = Hidden(Place("UpgradeMark", content, {0.8f, 0.9f}, {1.f, 1.f}));
  screen->bar = FilledPicture("CopiesBar", content, {0.f, 0.9f}, {0.8f, 1.f}, 0.f);
  screen->amoutOfCopies = Label("Copies", content, "", {0.f, 0.9f}, {0.8f, 1.f});
  GameObject* cards = Place("Cards", content, {0.f, 0.f}, {1.f, 0.3f});
  cards->AddComponent<engine::ui::HorizontalLayoutGroup>();
  // Empty and without size, both anchors in one corner. It counts as a child of the row, so the
  // number of cards is the child count less one, and new cards belong before it.
  Place("End", cards->transform(), {0.f, 0.f}, {0.f, 0.f});
  screen->cardParent = cards->transform();
  // Character cards use the Common look whatever the character; the controller's
  // characterCardTemplate is made with the same arguments, so change both together.
  screen->cardTemplate = ItemCardTemplate(ItemRarity::Common, "CharacterCard");

  GameObject* big = Place("BigCard", content, {0.f, 0.3f}, {1.f, 0.9f});
  auto* card = big->AddComponent<BigCardItemTemplate>();
  card->characterName = Label("Name", big->transform(), "", {0.f, 0.9f}, {1.f, 1.f});
  card->level = Label("Level", big->transform(), "", {0.f, 0.8f}, {0.5f, 0.9f});
  card->characterImage = Picture("Picture", big->transform(), {0.f, 0.3f}, {0.5f, 0.8f});
  GameObject* skills = Place("Skills", big->transform(), {0.5f, 0.3f}, {1.f, 0.8f});
  for (int i = 0; i < 5; ++i) {
    const float top = 1.f - 0.2f * static_cast<float>(i);
    // The loop index is taken as a SkillKey, so the values 0 to 4 must be the five skills. The
    // name serves both as the row's object name and as its visible label, and skillsHolder ends up
    // indexed by skill.
    const std::string name = ToString(static_cast<SkillKey>(i));
    GameObject* row = Place(name, skills->transform(), {0.f, top - 0.2f}, {1.f, top});
    auto* view = row->AddComponent<CharacterSkill>();
    view->skill = static_cast<SkillKey>(i);
    Label("Name", row->transform(), name, {0.f, 0.f}, {0.3f, 1.f});
    view->nextBar = FilledPicture("NextBar", row->transform(), {0.3f, 0.f}, {0.9f, 1.f}, 0.f);
    view->bar = FilledPicture("Bar", row->transform(), {0.3f, 0.f}, {0.9f, 1.f}, 0.f);
    view->value = Label("Value", row->transform(), "0", {0.9f, 0.f}, {1.f, 1.f});
    card->skillsHolder.emplace_back(view);
  }
  card->progressBarImage = FilledPicture("CopiesBar", big->transform(), {0.f, 0.2f}, {1.f, 0.3f}, 0.f);
  card->progressBarValue = Label("Copies", big->transform(), "", {0.f, 0.2f}, {1.f, 0.3f});
  card->arrowUpImage = Hidden(Place("ArrowUp", big->transform(), {0.9f, 0.2f}, {1.f, 0.3f}));
  card->lockedHolder = Hidden(Label("Locked", big->transform(), "Locked", {0.f, 0.1f}, {1.f, 0.2f})->gameObject());
  card->upgradedHolder = Place("Owned", big->transform(), {0.f, 0.1f}, {0.5f, 0.2f});
  card->equippedHolder = Place("Equipped", big->transform(), {0.5f, 0.1f}, {1.f, 0.2f});
  card->equipButton = ButtonAt("Equip", big->transform(), "Equip", {0.f, 0.f}, {0.5f, 0.1f});
  card->upgradeButton = ButtonAt("Upgrade", big->transform(), "Upgrade", {0.5f, 0.f}, {1.f, 0.1f});
  card->upgradeCost = Label("Price", card->upgradeButton->transform(), "", {0.6f, 0.f}, {1.f, 1.f});
  card->maxValue = engine::Assets::Get<IntVariable>(kItemSkillBarMaximum);
  screen->bigCard = card;
  screen->player = player;
  screen->itemsForCharacters = engine::Assets::Get<CharacterDefaultItems>("CharacterDefaultItems");
  return screen;
}

}  // namespace

GameObject* BuildCustomizationScreens(Transform* menus, Transform* popups) {
  // The base menus with their Customize pane must already stand under menus: the pane is the
  // parent of the preview, the tiles and the line-up controls, and the lookup goes by this exact
  // path.
  Transform* pane = menus->Find("BaseMenus/Content/Panes/Customize/Content");

  // The preview's character stands at the scene's root; the area over it turns it.
  GameObject* holder = GameObject::Create("CustomizationCharacterHolder");
  auto* player = holder->AddComponent<CustomizationPlayerHolder>(false, true);
  engine::ui::Image* area = Picture("Preview", pane, {0.25f, 0.3f}, {0.75f, 0.8f});
  // Without it the picture takes no presses, and RotateCharacter on the same object gets no drags
  // to turn the holder with.
  area->setRaycastTarget(true);
  auto* rotate = area->gameObject()->AddComponent<RotateCharacter>();
  rotate->character = holder->transform();

  GameObject* tiles = Place("Categories", pane, {0.f, 0.1f}, {1.f, 0.3f});
  for (int i = 0; i < 6; ++i) {
    const float left = static_cast<float>(i) / 6.f;
    // Each tile is a sixth wide: i = 3, Shirts, runs from 0.5 to about 0.667.
    Place(kCategories[i], tiles->transform(), {left, 0.f}, {left + 1.f / 6.f, 1.f});
  }

  Transform* grid = Panel(CustomizationController::kItemCategoryMenu, menus, false);
  // The controller has an object of its own, outside the grid's panel, so hiding the panel leaves
  // it active.
  auto* controller = GameObject::Create("CustomizationController")->AddComponent<CustomizationController>();
  controller->characterHolder = holder->transform();
  controller->characterPlayerHolder = player;
  controller->categoryButtonsHolder = tiles->transform();
  controller->itemCategoryMenuTitle = Label("Title", grid, "", {0.f, 0.9f}, {1.f, 1.f});
  GameObject* items = Place("Items", grid, {0.f, 0.f}, {1.f, 0.9f});
  items->AddComponent<engine::ui::HorizontalLayoutGroup>();
  controller->itemCategoryMenuContentHolder = items->transform();
  controller->commonCardTemplate = ItemCardTemplate(ItemRarity::Common, "ItemCard");
  controller->rareCardTemplate = ItemCardTemplate(ItemRarity::Rare, "ItemCard");
  controller->epicCardTemplate = ItemCardTemplate(ItemRarity::Epic, "ItemCard");
  controller->characterCardTemplate = ItemCardTemplate(ItemRarity::Common, "CharacterCard");
  controller->itemUpgradePopupHandler = BuildItemPopup(popups);
  controller->charactersMenu = BuildCharactersMenu(menus, player);
  BuildDownloadingPopup(CustomizationController::kDownloadingPopup, popups);
  BuildDownloadingPopup(CharactersMenu::kDownloadingPopup, popups);

  GameObject* lineUps = Place("LineUps", pane, {0.f, 0.85f}, {0.6f, 1.f});
  for (int i = 0; i < 3; ++i) {
    const float left = static_cast<float>(i) / 3.f;
    // Object names and captions count from 1, the lineUpButtons list from 0: LineUp2 is index 1
    // and spans about 0.333 to 0.667.
    engine::ui::Button* button =
        ButtonAt("LineUp" + std::to_string(i + 1), lineUps->transform(), std::to_string(i + 1), {left, 0.f},
                 {left + 1.f / 3.f, 1.f});
    auto* lineUp = button->gameObject()->AddComponent<LineUpButton>();
    lineUp->button = button;
    lineUp->selectedHolder = Hidden(Place("Selected", button->transform(), {0.f, 0.f}, {1.f, 0.1f}));
    lineUp->lockedHolder = Hidden(Place("Locked", button->transform(), {0.f, 0.f}, {1.f, 1.f}));
    controller->lineUpButtons.emplace_back(lineUp);
  }
  engine::ui::Image* box = Picture("LineUpName", pane, {0.6f, 0.85f}, {1.f, 1.f});
  // The field sits on the picture's object, and the picture has to catch the tap that starts the
  // editing.
  box->setRaycastTarget(true);
  auto* field = box->gameObject()->AddComponent<engine::ui::InputField>();
  field->setTextComponent(Label("Text", box->transform(), ""));
  field->setCharacterLimit(32);
  controller->lineUpInput = field;
  return holder;
}

}  // namespace scenes
