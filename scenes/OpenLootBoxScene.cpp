/*
 * Builds the opening screen and the single-card pop-up as object trees in code, after registering
 * the card templates. Each builder makes a panel, adds its handler to the panel object that also
 * holds the Menu, and hands the handler the slots, texts and buttons it works with. The Menu's
 * open and close events then drive the handler. Positions are anchor fractions of the parent, with
 * y growing upwards.
 */
#include "scenes/OpenLootBoxScene.h"

#include <string>

#include "lootboxes/opening/LootBoxOpenAnimEvents.h"
#include "lootboxes/opening/LootBoxSingleCardPopupHandler.h"
#include "lootboxes/opening/OpenLootBoxMenuHandler.h"
#include "match/skills/SkillsConfigSO.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/Outline.h"
#include "platform/ui/graphics/Shadow.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/widgets/Button.h"
#include "scenes/LootBoxCardTemplates.h"
#include "scenes/UiBuilder.h"
#include "shell/menus/Menu.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;

constexpr const char* kMenuController = "OpenLootBoxMenu";
constexpr const char* kBlankCardController = "LootBoxBlankCard";
constexpr const char* kGridCardController = "LootBoxGridCard";
constexpr const char* kSkillsConfig = "SkillsConfigSO";
constexpr int kGridRows = 3;
constexpr int kGridColumns = 3;

// A text of the screen that takes the colours of the card it describes: its shadow and outline.
engine::ui::Text* CardText(const std::string& name, Transform* parent, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax) {
  engine::ui::Text* text = Label(name, parent, "", anchorMin, anchorMax);
  text->gameObject()->AddComponent<engine::ui::Shadow>();
  text->gameObject()->AddComponent<engine::ui::Outline>();
  return text;
}

// Nine hidden cells in three rows; each cell's child 0 takes a card and plays its arrival.
Transform* BuildGrid(Transform* parent) {
  GameObject* grid = Place("Grid", parent, {0.f, 0.12f}, {1.f, 0.88f});
  for (int row = 0; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      // The cast keeps the division in floating point; with integers, columns 0 to 2 would all
      // give 0 and lie on top of each other.
      const float left = static_cast<float>(column) / kGridColumns;
      const float top = 1.f - static_cast<float>(row) / kGridRows;
      // Cells are numbered row by row from the top left, with a margin of 0.02 on each side. Row
      // 1, column 2 is Cell5: left and top are both about 0.667, so it spans about 0.687 to 0.98
      // across and 0.353 to 0.647 up.
      GameObject* cell = Place("Cell" + std::to_string(row * kGridColumns + column), grid->transform(),
                               {left + 0.02f, top - 1.f / kGridRows + 0.02f}, {left + 1.f / kGridColumns - 0.02f, top - 0.02f});
      GameObject* card = Place("Card", cell->transform(), {0.f, 0.f}, {1.f, 1.f});
      Animated(card, kGridCardController);
      cell->SetActive(false);
    }
  }
  return grid->transform();
}

void BuildMenu(Transform* menus) {
  Transform* content = Panel(OpenLootBoxMenuHandler::kMenu, menus, false);
  // Panel returns the content, while the Menu and the handler belong on its parent; the animator
  // fetched next is on the content itself.
  GameObject* panel = content->parent()->gameObject();
  content->gameObject()->GetComponent<engine::anim::Animator>()->SetController(kMenuController);
  auto* menu = panel->GetComponent<Menu>();
  menu->ignoreSystemBack = true;
  auto* handler = panel->AddComponent<OpenLootBoxMenuHandler>();
  handler->skillsConfigSO = engine::Assets::Get<SkillsConfigSO>(kSkillsConfig);

  // This label is created under a name the handler class defines, and no handler field is set for
  // it here. The bonus value below is made the same way, so both names must stay tied to those
  // constants.
  Label(OpenLootBoxMenuHandler::kTapToOpenText, content, "Tap to open", {0.f, 0.05f}, {1.f, 0.12f});
  handler->lootBoxSlot = Place("LootBoxSlot", content, {0.2f, 0.15f}, {0.8f, 0.55f})->transform();
  GameObject* blankCard = Place("BlankCard", content, {0.3f, 0.2f}, {0.7f, 0.7f});
  // The animator and the event component share this inner object, while the outer BlankCard is the
  // one switched off.
  GameObject* blank = Place("Card", blankCard->transform(), {0.f, 0.f}, {1.f, 1.f});
  handler->blankCardAnimator = Animated(blank, kBlankCardController);
  // The blank card's departure ends the shown card's stay.
  blank->AddComponent<LootBoxOpenAnimEvents>()->lootBoxHandler = handler;
  blankCard->SetActive(false);
  // The same anchors as BlankCard, so a card placed here covers the same rectangle; move one and
  // the other must follow.
  handler->cardSlot = Place("CardSlot", content, {0.3f, 0.2f}, {0.7f, 0.7f})->transform();
  handler->cardAmountText = CardText("CardAmount", content, {0.f, 0.72f}, {1.f, 0.8f});
  handler->cardRarityText = CardText("CardRarity", content, {0.f, 0.8f}, {1.f, 0.88f});
  handler->totalCardsNumberText = Label("TotalCards", content, "", {0.8f, 0.9f}, {1.f, 1.f});

  // The tap area covers the whole screen, header and footer included (the screen hides them).
  handler->showNextCardButton = ButtonAt("ShowNextCard", content, "", {0.f, -0.125f}, {1.f, 1.125f});

  // What the box gave, above the tap area so that the video card's button takes its own taps.
  GameObject* youGot = Place("YouGot", content, {0.05f, 0.5f}, {0.95f, 0.98f});
  Label("Title", youGot->transform(), "You got", {0.f, 0.9f}, {1.f, 1.f});
  handler->gridHolder = BuildGrid(youGot->transform());
  GameObject* bonus = Place("BonusGold", youGot->transform(), {0.f, 0.f}, {1.f, 0.1f});
  Label("Label", bonus->transform(), "Coins bonus", {0.f, 0.f}, {0.6f, 1.f});
  Label(OpenLootBoxMenuHandler::kBonusGoldValue, bonus->transform(), "", {0.6f, 0.f}, {1.f, 1.f});
  handler->bonusGoldHolder = bonus;
  youGot->SetActive(false);

  engine::Ref<OpenLootBoxMenuHandler> shown = handler;
  // The handler is reached through a Ref that is tested at each event, so an empty reference turns
  // the event into a no-op.
  menu->additionalLogicOnOpen.AddPersistentListener(handler, [shown] {
    if (shown) shown->OnMenuOpened();
  });
  menu->additionalLogicOnClose.AddPersistentListener(handler, [shown] {
    if (shown) shown->OnMenuClosed();
  });
}

void BuildSingleCardPopup(Transform* popups) {
  Transform* content = Panel(LootBoxSingleCardPopupHandler::kPopup, popups, true);
  GameObject* panel = content->parent()->gameObject();
  auto* menu = panel->GetComponent<Menu>();
  auto* popup = panel->AddComponent<LootBoxSingleCardPopupHandler>();
  popup->cardHolder = Place("CardHolder", content, {0.25f, 0.25f}, {0.75f, 0.85f})->transform();
  popup->cardAmountText = CardText("CardAmount", content, {0.f, 0.15f}, {1.f, 0.25f});
  popup->cardRarityText = CardText("CardRarity", content, {0.f, 0.85f}, {1.f, 0.95f});
  engine::ui::Button* close = ButtonAt("Close", content, "OK", {0.35f, 0.02f}, {0.65f, 0.13f});
  // The button goes into the menu's own list and gets no click listener here; the handler learns
  // of the closing through the close event below.
  menu->closeButtons.emplace_back(close);
  engine::Ref<LootBoxSingleCardPopupHandler> shown = popup;
  menu->additionalLogicOnOpen.AddPersistentListener(popup, [shown] {
    if (shown) shown->OnPopupOpened();
  });
  menu->additionalLogicOnClose.AddPersistentListener(popup, [shown] {
    if (shown) shown->OnPopupClosed();
  });
}

}  // namespace

void BuildOpenLootBoxMenu(Transform* menus, Transform* popups) {
  RegisterLootBoxCardTemplates();
  BuildMenu(menus);
  BuildSingleCardPopup(popups);
}

}  // namespace scenes
