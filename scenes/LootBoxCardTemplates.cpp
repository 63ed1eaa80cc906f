/*
 * Registers one card template for each row of kKinds and builds the card when a template is asked
 * for. RegisterLootBoxCardTemplates stores only a path and a lambda; BuildCard then picks the
 * builder by layout, renames the root and has ApplyLooks lay the colours, fill time and title of
 * the JSON resource over the built card. The same path serves as template name and as resource
 * name, so the two must stay equal.
 */
#include "scenes/LootBoxCardTemplates.h"

#include <string>

#include <nlohmann/json.hpp>

#include "lootboxes/CardItemTemplateSetup.h"
#include "lootboxes/opening/LootBoxOpenAnimEvents.h"
#include "lootboxes/opening/OpenLootBoxMenuHandler.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Resources.h"
#include "platform/engine/objects/Template.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/render/ColorUtility.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/widgets/Button.h"
#include "scenes/CustomizationScreens.h"
#include "scenes/UiBuilder.h"
#include "scenes/VersusMenus.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;

constexpr const char* kVideoCardController = "LootBoxVideoCard";

// Chooses the builder in BuildCard: coins and diamonds share Currency, the item and character
// cards share Item, and Video is put together in BuildVideoCard.
enum class Layout { Currency, Item, Video };

struct CardKind {
  const char* path;  // below "LootBox/"
  Layout layout;
  // Passed on to the Currency and Item builders; a Video card ignores it.
  ItemRarity rarity;
};

constexpr CardKind kKinds[] = {
    {"Cards/CardItemCoins", Layout::Currency, ItemRarity::Common},
    {"Cards/CardItemDiamonds", Layout::Currency, ItemRarity::Common},
    {"Cards/CardItemCommon", Layout::Item, ItemRarity::Common},
    {"Cards/CardItemRare", Layout::Item, ItemRarity::Rare},
    {"Cards/CardItemEpic", Layout::Item, ItemRarity::Epic},
    {"Cards/CardItemLegendary", Layout::Item, ItemRarity::Legendary},
    {"Cards/CardItemCharacter", Layout::Item, ItemRarity::Epic},
    {"Cards/CardItemWatchVideo", Layout::Video, ItemRarity::Common},
};

// A missing key leaves the colour the card already had; a value that is not a string or does not
// parse is logged.
void ReadColour(const nlohmann::json& looks, const char* key, const std::string& path, engine::Color& colour) {
  const auto found = looks.find(key);
  if (found == looks.end()) return;
  if (!found->is_string() || !engine::ColorUtility::TryParseHtmlString(found->get<std::string>(), colour))
    engine::Debug::LogError("[LOOTBOX] - the card looks " + path + " have no colour in " + key);
}

// The authored looks of a card: colours, the bar's fill time, a fixed title (which turns the set-up off).
void ApplyLooks(CardItemTemplateSetup& card, const std::string& path) {
  const auto looks = engine::Resources::LoadJson(path);
  if (!looks || !looks->is_object()) {
    engine::Debug::LogError("[LOOTBOX] - no card looks " + path);
    return;
  }
  ReadColour(*looks, "baseColor", path, card.baseColor);
  ReadColour(*looks, "shadowColor", path, card.shadowColor);
  ReadColour(*looks, "outlineColor", path, card.outlineColor);
  if (const auto fill = looks->find("timeToFillProgressBarInSeconds"); fill != looks->end() && fill->is_number()) {
    const float seconds = fill->get<float>();
    // Zero or a negative time is ignored, so the card's own fill time stays.
    if (seconds > 0.f) card.timeToFillProgressBarInSeconds = seconds;
  }
  if (const auto title = looks->find("title"); title != looks->end() && title->is_string() && card.titleText) {
    card.titleText->setText(title->get<std::string>());
    card.skipSetup = true;
  }
  // Comes after baseColor was read, so the title takes the new colour, or the card's own one where
  // the key is missing.
  if (card.titleText) card.titleText->setColor(card.baseColor);
}

// The video card: child 0 turns it over once the video was watched; its button plays the video.
GameObject* BuildVideoCard(Transform* parent, const std::string& name) {
  GameObject* root = Place(name, parent, {0.f, 0.f}, {1.f, 1.f});
  auto* card = root->AddComponent<CardItemTemplateSetup>();
  // The title, picture and button hang below Body, not below the root, so that Body is child 0 and
  // its animation carries them along.
  GameObject* body = Place("Body", root->transform(), {0.f, 0.f}, {1.f, 1.f});
  Animated(body, kVideoCardController);
  body->AddComponent<LootBoxOpenAnimEvents>();
  card->titleText = Label("Title", body->transform(), "", {0.f, 0.6f}, {1.f, 0.9f});
  card->thumbImage = Picture("Thumb", body->transform(), {0.2f, 0.3f}, {0.8f, 0.6f});
  card->button = ButtonAt("Button", body->transform(), "Watch", {0.1f, 0.05f}, {0.9f, 0.25f});
  return root;
}

GameObject* BuildCard(Transform* parent, const CardKind& kind) {
  const std::string path = std::string(OpenLootBoxMenuHandler::kCardTemplateFolder) + kind.path;
  // Keeps what follows the last slash: "LootBox/Cards/CardItemCoins" becomes "CardItemCoins".
  const std::string name = path.substr(path.rfind('/') + 1);
  GameObject* root = nullptr;
  switch (kind.layout) {
    case Layout::Currency: root = BoosterCardTemplate(kind.rarity).Build(parent); break;
    case Layout::Item: root = ItemCardTemplate(kind.rarity, "CardItem").Build(parent); break;
    case Layout::Video: root = BuildVideoCard(parent, name); break;
  }
  root->setName(name);
  if (auto* card = root->GetComponent<CardItemTemplateSetup>()) ApplyLooks(*card, path);
  return root;
}

}  // namespace

void RegisterLootBoxCardTemplates() {
  for (const CardKind& kind : kKinds) {
    const std::string path = std::string(OpenLootBoxMenuHandler::kCardTemplateFolder) + kind.path;
    // The lambda can hold kind by reference because it refers to an element of the static kKinds,
    // which outlives this loop.
    engine::Template::Register(engine::Template(path, [&kind](Transform* parent) { return BuildCard(parent, kind); }));
  }
}

}  // namespace scenes
