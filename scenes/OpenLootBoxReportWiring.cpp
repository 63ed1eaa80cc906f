/*
 * Builds a JSON snapshot of the loot box opening screen and registers the function that makes it
 * as "opening". The snapshot starts with static values of the handler class, which need no scene
 * object, and gains the screen's own state only when a handler is found. The current card and the
 * grid's cards pass through the same helper, so both carry the same basic keys.
 */
#include "scenes/OpenLootBoxReportWiring.h"

#include <nlohmann/json.hpp>

#include "lootboxes/CardItemTemplateSetup.h"
#include "lootboxes/opening/OpenLootBoxMenuHandler.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ReportSections.h"

namespace scenes {

namespace {

std::string TextOf(const engine::Ref<engine::ui::TextGraphic>& text) { return text ? text->text() : std::string(); }

// What a card view shows: its title and its count or amount.
nlohmann::json View(engine::GameObject* view) {
  if (!view) return nullptr;
  nlohmann::json shown = {{"object", view->name()}};
  if (auto* card = view->GetComponent<CardItemTemplateSetup>()) {
    shown["title"] = TextOf(card->titleText);
    shown["amount"] = TextOf(card->boosterAmountText);
  }
  return shown;
}

nlohmann::json OpeningReport() {
  nlohmann::json section = {{"source", ToString(OpenLootBoxMenuHandler::source)},
                            {"gems", OpenLootBoxMenuHandler::gems},
                            {"speedUpNumber", OpenLootBoxMenuHandler::speedUpNumber}};
  auto* handler = engine::FindObjectOfType<OpenLootBoxMenuHandler>(true);
  if (!handler) return section;
  // Finding the handler does not mean the screen is shown, so visibility is reported separately.
  section["open"] = handler->gameObject()->activeInHierarchy();
  section["phase"] = ToString(handler->phase);
  section["counter"] = handler->counter;
  section["totalCards"] = handler->totalCards;
  section["canClick"] = handler->canClick;
  section["remaining"] = TextOf(handler->totalCardsNumberText);
  // Both the card's data and its object are needed; with either one absent, "card" is null.
  if (handler->nextCard && handler->currentCardObj) {
    const LootBoxSingleCard& card = *handler->nextCard;
    nlohmann::json shown = View(handler->currentCardObj.get());
    shown["id"] = card.ID;
    shown["amountText"] = TextOf(handler->cardAmountText);
    shown["rarityText"] = TextOf(handler->cardRarityText);
    section["card"] = std::move(shown);
  } else {
    section["card"] = nullptr;
  }
  nlohmann::json grid = nlohmann::json::array();
  // Null views are dropped, so a position in "grid" is not a cell number: views A, null, B give A
  // at 0 and B at 1.
  for (engine::GameObject* view : handler->GridCards())
    if (view) grid.push_back(View(view));
  section["grid"] = std::move(grid);
  return section;
}

}  // namespace

void WireOpeningReportSection() { engine::ReportSections::Add("opening", OpeningReport); }

}  // namespace scenes
