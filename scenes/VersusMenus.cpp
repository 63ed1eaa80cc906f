/*
 * Builds the versus lobby in code: one controller object, a regular and a tournament menu, and
 * templates for the booster cards. BuildVersusMenus creates the controller first, because
 * BuildVersusMenu ties the Cancel, open and close actions of both menus to it. Each menu comes
 * back as a small set of pointers, which are copied into the controller's regular or tournament
 * fields. Skill totals take another path: SkillBar reads a shared FloatVariable once while
 * building and then follows its event, without going through the controller.
 */
#include "scenes/VersusMenus.h"

#include <array>

#include "foundation/events/GameEventListener.h"
#include "foundation/values/FloatVariable.h"
#include "lootboxes/CardItemTemplateSetup.h"
#include "match/lobby/VSController.h"
#include "match/lobby/VSMenuSkillDifferenceHelper.h"
#include "match/skills/SkillsController.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "scenes/UiBuilder.h"
#include "shell/menus/Menu.h"
#include "shell/widgets/ProgressBarHandler.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::ui::RectTransform;

// The highest skill total the lobby's bars show full.
constexpr const char* kSkillBarMaximum = "SkillBarMaximum";
// Sets both how many booster slots a menu gets and how wide each one is. The header's path list
// names Slot0 to Slot2, so a change here changes those paths too.
constexpr int kBoosterSlots = 3;

// A label that starts empty, with its whole object shown or hidden by the flag. On a booster card
// the starter note begins hidden and the booster count begins shown.
engine::ui::Text* Note(const std::string& name, Transform* parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                       bool shown) {
  engine::ui::Text* text = Label(name, parent, "", anchorMin, anchorMax);
  text->gameObject()->SetActive(shown);
  return text;
}

// Creates the card's parts and stores them in its CardItemTemplateSetup; the texts start empty.
// The rarity goes into the object's name and nowhere else here, so the cards of all rarities have
// the same layout.
GameObject* BuildBoosterCard(Transform* parent, ItemRarity rarity) {
  GameObject* root = Place(std::string("BoosterCard") + std::string(ToString(rarity)), parent, {0.f, 0.f}, {1.f, 1.f});
  auto* card = root->AddComponent<CardItemTemplateSetup>();
  card->thumbImage = Picture("Thumb", root->transform(), {0.1f, 0.4f}, {0.9f, 0.9f});
  card->titleText = Label("Title", root->transform(), "", {0.f, 0.9f}, {1.f, 1.f});
  card->bottomPart = Place("BottomPart", root->transform(), {0.f, 0.f}, {1.f, 0.1f});
  card->starterText = Note("Starter", root->transform(), {0.f, 0.3f}, {1.f, 0.4f}, false);
  card->boosterAmountText = Note("BoosterAmount", root->transform(), {0.7f, 0.8f}, {1.f, 0.9f}, true);
  card->equippedHolder = Place("Equipped", root->transform(), {0.f, 0.f}, {1.f, 1.f});
  card->equippedHolder->SetActive(false);
  for (int i = 0; i < static_cast<int>(CardItemTemplateSetup::kMaxSkills); ++i) {
    // Skill places stack upwards in strips of 0.066. Place 0 covers 0.1 to 0.166 and place 2
    // covers 0.232 to 0.298, just under the starter note at 0.3; a fourth place would run into
    // that note.
    const float bottom = 0.1f + 0.066f * static_cast<float>(i);
    GameObject* place = Place("Skill" + std::to_string(i), root->transform(), {0.f, bottom}, {1.f, bottom + 0.066f});
    CardItemTemplateSetup::Skill skill;
    skill.bg = Place("Bg", place->transform(), {0.f, 0.f}, {1.f, 1.f});
    // Icon and value hang under one holder, so switching this single object shows or hides both,
    // while the background beside it is not affected.
    skill.setHolder = Place("Set", place->transform(), {0.f, 0.f}, {1.f, 1.f});
    skill.setHolder->SetActive(false);
    skill.icon = Picture("Icon", skill.setHolder->transform(), {0.f, 0.f}, {0.3f, 1.f});
    skill.value = Label("Value", skill.setHolder->transform(), "", {0.3f, 0.f}, {1.f, 1.f});
    // push_back copies the struct, so every field must be set before this point; later writes to
    // the local would not reach the card.
    card->skills.push_back(skill);
  }
  card->accuracyRef = NamedSprite("SkillAccuracyIcon");
  card->speedRef = NamedSprite("SkillSpeedIcon");
  card->staminaRef = NamedSprite("SkillStaminaIcon");
  card->coolnessRef = NamedSprite("SkillCoolnessIcon");
  card->luckRef = NamedSprite("SkillLuckIcon");
  card->button = ButtonAt("Button", root->transform(), "", {0.f, 0.f}, {1.f, 1.f});
  return root;
}

// A skill bar whose fill follows the skill total over the shared maximum, with its marker over it.
std::pair<RectTransform*, RectTransform*> SkillBar(const std::string& name, Transform* parent, float bottom,
                                                   const char* totalAsset) {
  engine::ui::Image* bar = FilledPicture(name + "Bar", parent, {0.2f, bottom}, {1.f, bottom + 0.15f}, 0.f);
  auto* handler = bar->gameObject()->AddComponent<ProgressBarHandler>();
  // Set before the first refresh below, because the fill is measured against this maximum.
  handler->maxValue = engine::Assets::Get<FloatVariable>(kSkillBarMaximum);
  auto* total = engine::Assets::Get<FloatVariable>(totalAsset);
  // Shows the current total at once, since the listener added below hears only later changes.
  // Without the total asset the bar stays at its starting fill of 0; a total without an event is
  // shown once here and gets no listener.
  if (total) handler->RefreshProgressBar(total->Value());
  if (total && total->gameEvent) {
    auto* listener = bar->gameObject()->AddComponent<GameEventListener>();
    listener->Event = total->gameEvent;
    engine::Ref<ProgressBarHandler> shown = handler;
    listener->ResponseWithFloatParameter.AddPersistentListener(handler, [shown](float value) {
      if (shown) shown->RefreshProgressBar(value);
    });
  }
  Label(name + "Label", parent, name, {0.f, bottom}, {0.2f, bottom + 0.15f});
  // Both horizontal anchors are 0.5, so the marker starts at the middle of the bar and takes no
  // width from its anchors. It starts disabled, and its RectTransform is returned next to the
  // bar's for the difference helper.
  engine::ui::Image* marker = Picture(name + "Difference", bar->transform(), {0.5f, 0.f}, {0.5f, 1.f});
  marker->setEnabled(false);
  return {bar->gameObject()->GetComponent<RectTransform>(), marker->gameObject()->GetComponent<RectTransform>()};
}

// Places five bars in steps of 0.2, each 0.15 high, which leaves gaps of 0.05: Speed covers 0.8 to
// 0.95 and Accuracy 0.6 to 0.75. The helper receives bars and markers in separate fields, so the
// assignments must keep each marker with the bar it is a child of.
VSMenuSkillDifferenceHelper* BuildSkills(Transform* body) {
  GameObject* object = Place("Skills", body, {0.05f, 0.15f}, {0.45f, 0.45f});
  Transform* skills = object->transform();
  auto [speed, speedMarker] = SkillBar("Speed", skills, 0.8f, SkillsController::kSpeedAsset);
  auto [accuracy, accuracyMarker] = SkillBar("Accuracy", skills, 0.6f, SkillsController::kAccuracyAsset);
  auto [coolness, coolnessMarker] = SkillBar("Coolness", skills, 0.4f, SkillsController::kCoolnessAsset);
  auto [luck, luckMarker] = SkillBar("Luck", skills, 0.2f, SkillsController::kLuckAsset);
  auto [stamina, staminaMarker] = SkillBar("Stamina", skills, 0.f, SkillsController::kStaminaAsset);
  auto* helper = object->AddComponent<VSMenuSkillDifferenceHelper>();
  helper->speedProgressBar = speed;
  helper->accuracyProgressBar = accuracy;
  helper->coolnessProgressBar = coolness;
  helper->luckProgressBar = luck;
  helper->staminaProgressBar = stamina;
  helper->speedDifferenceObj = speedMarker;
  helper->accuracyDifferenceObj = accuracyMarker;
  helper->coolnessDifferenceObj = coolnessMarker;
  helper->luckDifferenceObj = luckMarker;
  helper->staminaDifferenceObj = staminaMarker;
  return helper;
}

// What BuildVersusMenu hands back for the controller's fields. The pointers own nothing; they
// refer to objects in the menu's tree. The body lets the caller add parts that just one of the
// menus has.
struct VersusMenu {
  Transform* body = nullptr;
  engine::ui::Text* playerName = nullptr;
  Transform* boosters = nullptr;
  VSMenuSkillDifferenceHelper* skills = nullptr;
};

VersusMenu BuildVersusMenu(const std::string& name, Transform* menus, VSController* lobby) {
  GameObject* panel = Place(name, menus, {0.f, 0.f}, {1.f, 1.f});
  // The animator sits on this child, while the panel above it carries the Menu component and is
  // the object switched off at the end.
  GameObject* animated = Place("AnimationHolder", panel->transform(), {0.f, 0.f}, {1.f, 1.f});
  Animated(animated, kMenuPanelController);
  VersusMenu menu;
  menu.body = Place("Body", animated->transform(), {0.f, 0.f}, {1.f, 1.f})->transform();
  GameObject* players = Place("PlayersHolder", menu.body, {0.f, 0.5f}, {1.f, 0.9f});
  GameObject* playersAnimation = Place("AnimationHolder", players->transform(), {0.f, 0.f}, {1.f, 1.f});
  Animated(playersAnimation, kVersusPlayersController);
  GameObject* scale = Place("ScaleHolder", playersAnimation->transform(), {0.f, 0.f}, {1.f, 1.f});
  Picture("OpponentPlayerShadow", scale->transform(), {0.6f, 0.f}, {0.9f, 0.1f})->gameObject()->SetActive(false);
  Label("QuestionMark", menu.body, "?", {0.6f, 0.6f}, {0.9f, 0.8f});
  Label("MatchingText", menu.body, "", {0.3f, 0.45f}, {0.7f, 0.5f});
  menu.playerName = Label("PlayerName", menu.body, "", {0.05f, 0.9f}, {0.45f, 0.95f});
  menu.boosters = Place("Boosters", menu.body, {0.5f, 0.15f}, {0.95f, 0.45f})->transform();
  // Three slots are a third wide each, so slot 1 runs from about 0.333 to 0.667. They are built
  // empty.
  constexpr float kWidth = 1.f / kBoosterSlots;
  for (int slot = 0; slot < kBoosterSlots; ++slot) {
    const float left = kWidth * static_cast<float>(slot);
    Place("Slot" + std::to_string(slot), menu.boosters, {left, 0.f}, {left + kWidth, 1.f});
  }
  menu.skills = BuildSkills(menu.body);
  engine::ui::Button* cancel = ButtonAt("Cancel", menu.body, "Cancel", {0.4f, 0.02f}, {0.6f, 0.1f});
  // The actions below share this reference and test it at the moment of the call, so a null one
  // makes them do nothing.
  engine::Ref<VSController> told = lobby;
  cancel->onClick.AddPersistentListener(lobby, [told] {
    if (told) told->ButtonClicked_Cancel();
  });

  // Both menus call the same controller methods, and the calls carry no argument that says which
  // menu was opened or closed.
  auto* component = panel->AddComponent<Menu>();
  component->useAnimation = true;
  component->additionalLogicOnOpen.AddPersistentListener(lobby, [told] {
    if (told) told->OnMenuOpened();
  });
  // Leaving the menu without a match gives the line-up's booster back its place (a no-op once the city was asked
  // for).
  component->additionalLogicOnClose.AddPersistentListener(lobby, [told] {
    if (told) told->OnMenuClosedWithoutMatch();
  });
  // Switched off last, once the parts and actions are in place, so the menu starts closed.
  panel->SetActive(false);
  return menu;
}

}  // namespace

// The function captures the rarity by value, so it can run after this call has returned. Each run
// builds a new card under the parent it is given.
engine::Template BoosterCardTemplate(ItemRarity rarity) {
  return engine::Template(std::string("BoosterCard") + std::string(ToString(rarity)),
                          [rarity](Transform* parent) { return BuildBoosterCard(parent, rarity); });
}

VSController* BuildVersusMenus(Transform* menus) {
  auto* lobby = GameObject::Create("VSController")->AddComponent<VSController>();
  lobby->commonCardTemplate = BoosterCardTemplate(ItemRarity::Common);
  lobby->rareCardTemplate = BoosterCardTemplate(ItemRarity::Rare);
  lobby->epicCardTemplate = BoosterCardTemplate(ItemRarity::Epic);
  lobby->courtsAssetDownloaderSO = engine::Assets::Get<CourtsAssetDownloaderSO>("CourtsAssetDownloaderSO");

  const VersusMenu regular = BuildVersusMenu(VSController::kMenu, menus, lobby);
  lobby->playerNameText = regular.playerName;
  lobby->boostersHolder = regular.boosters;
  lobby->skillDifferenceHelper = regular.skills;
  // The fees and the prize belong to the regular menu alone, so they are added here and not in
  // BuildVersusMenu, which holds what both menus share.
  lobby->playerEntryFeeText = Label("EntryFee", regular.body, "", {0.05f, 0.45f}, {0.3f, 0.5f});
  lobby->cpuEntryFeeText = Label("CpuEntryFee", regular.body, "", {0.7f, 0.45f}, {0.95f, 0.5f});
  lobby->totalRewardText = Label("Prize", regular.body, "", {0.4f, 0.9f}, {0.6f, 0.95f});

  // The same builder and the same controller again, but the results go to the tournament fields,
  // so the regular menu's pointers stay as they are.
  const VersusMenu tournament = BuildVersusMenu(VSController::kTournamentMenu, menus, lobby);
  lobby->playerNameTextTournaments = tournament.playerName;
  lobby->boosterHolderTournaments = tournament.boosters;
  lobby->skillDifferenceHelperTournaments = tournament.skills;
  return lobby;
}

}  // namespace scenes
