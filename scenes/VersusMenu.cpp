/*
 * Builds the two versus lobby menus with their controller, booster card templates and opponent
 * holders, then wires their opening and closing. The templates and the controller come first,
 * because the controller takes copies of the templates and each menu's Cancel button calls the
 * controller. Each menu is built by the same function, which returns the parts the controller
 * needs; the fees, the prize and the opponent's panel are added to the regular menu alone. Wiring
 * runs after building, since it finds the menus by name. From then on the menu's opening and the
 * model's arrival meet in one shared state, and the second of them starts the opponent's walk.
 */
#include "scenes/VersusMenu.h"

#include <memory>
#include <string>

#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/events/GameEventListener.h"
#include "foundation/values/FloatVariable.h"
#include "foundation/values/IntVariable.h"
#include "items/dressing/CustomizationPlayerHolder.h"
#include "lootboxes/CardItemTemplateSetup.h"
#include "match/lobby/CpuVisualConfig.h"
#include "match/lobby/VSController.h"
#include "match/lobby/VSMenuSkillDifferenceHelper.h"
#include "match/skills/SkillsController.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Template.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "scenes/UiBuilder.h"
#include "shell/courts/CourtsAssetDownloaderSO.h"
#include "shell/courts/CourtsController.h"
#include "shell/header/HeaderController.h"
#include "shell/menus/Menu.h"
#include "shell/widgets/ProgressBarHandler.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

constexpr const char* kPlayersController = "VersusPlayers";
constexpr const char* kSkillBarMaximum = "SkillBarMaximum";
constexpr int kBoosterSlots = 3;
constexpr const char* kSkillNames[5] = {"Speed", "Accuracy", "Coolness", "Luck", "Stamina"};
// Parallel to kSkillNames and to the bar and marker arrays in PlayerSkills: index 0 is speed and
// index 4 stamina throughout. Reordering one list alone would tie a bar to another skill's total.
constexpr const char* kSkillAssets[5] = {SkillsController::kSpeedAsset, SkillsController::kAccuracyAsset,
                                         SkillsController::kCoolnessAsset, SkillsController::kLuckAsset,
                                         SkillsController::kStaminaAsset};

// A skill bar over the shared maximum: the filled image "Bar" with its handler, inside a row.
ProgressBarHandler* SkillBar(Transform* row) {
  // The fill starts at 0, so a bar reads as empty until its handler is first refreshed.
  engine::ui::Image* image = FilledPicture("Bar", row, {0.3f, 0.f}, {1.f, 1.f}, 0.f);
  auto* bar = image->gameObject()->AddComponent<ProgressBarHandler>();
  bar->progressBar = image;
  bar->maxValueInt = engine::Assets::Get<IntVariable>(kSkillBarMaximum);
  return bar;
}

// The player's five skill bars, each following its total, with the markers of what a booster pick changes.
VSMenuSkillDifferenceHelper* PlayerSkills(Transform* body) {
  GameObject* panel = Place("PlayerSkills", body, {0.05f, 0.35f}, {0.45f, 0.6f});
  engine::ui::RectTransform* bars[5] = {};
  engine::ui::RectTransform* markers[5] = {};
  for (int i = 0; i < 5; ++i) {
    // Rows are stacked from the top, a fifth of the panel each: for i = 1 top is 0.8 and the row
    // spans 0.6 to 0.8.
    const float top = 1.f - 0.2f * static_cast<float>(i);
    GameObject* row = Place(kSkillNames[i], panel->transform(), {0.f, top - 0.2f}, {1.f, top});
    Label("Name", row->transform(), kSkillNames[i], {0.f, 0.f}, {0.3f, 1.f});
    ProgressBarHandler* bar = SkillBar(row->transform());
    bars[i] = bar->gameObject()->GetComponent<engine::ui::RectTransform>();
    // The marker has the same anchors as the bar, so both measure the same span of the row. Its
    // image alone is disabled; the object stays active.
    engine::ui::Image* marker = Picture("Difference", row->transform(), {0.3f, 0.f}, {1.f, 1.f});
    marker->setEnabled(false);
    markers[i] = marker->gameObject()->GetComponent<engine::ui::RectTransform>();
    // The current total is shown at once, because the listener brings just the later changes.
    // Without the asset the row is still built, but its bar stays at 0.
    if (auto* total = engine::Assets::Get<FloatVariable>(kSkillAssets[i])) {
      bar->RefreshProgressBar(total->Value());
      auto* listener = row->AddComponent<GameEventListener>();
      listener->Event = total->gameEvent;
      // The listener sits on the row and the handler on the bar inside it, so the callback tests
      // its reference before using it.
      engine::Ref<ProgressBarHandler> shown = bar;
      listener->ResponseWithFloatParameter.AddPersistentListener(bar, [shown](float value) {
        if (shown) shown->RefreshProgressBar(value);
      });
    }
  }
  auto* helper = panel->AddComponent<VSMenuSkillDifferenceHelper>();
  // The helper has a named field for each skill, so the indices here must follow the order of
  // kSkillNames.
  helper->speedProgressBar = bars[0];
  helper->accuracyProgressBar = bars[1];
  helper->coolnessProgressBar = bars[2];
  helper->luckProgressBar = bars[3];
  helper->staminaProgressBar = bars[4];
  helper->speedDifferenceObj = markers[0];
  helper->accuracyDifferenceObj = markers[1];
  helper->coolnessDifferenceObj = markers[2];
  helper->luckDifferenceObj = markers[3];
  helper->staminaDifferenceObj = markers[4];
  return helper;
}

// The opponent's panel: its name, trophies and five skill totals with their bars.
void OpponentPanel(Transform* body, CpuVisualConfig* opponent) {
  GameObject* panel = Place("OpponentSkills", body, {0.55f, 0.35f}, {0.95f, 0.6f});
  // The name and trophies hang on the body, above the skills panel, so hiding that panel would not
  // hide them.
  opponent->cpuNameText = Label("OpponentName", body, "", {0.55f, 0.75f}, {0.95f, 0.8f});
  opponent->trophiesValueText = Label("OpponentTrophies", body, "", {0.55f, 0.7f}, {0.95f, 0.75f});
  // Addresses of the component's own fields, in the order of kSkillNames, so that one loop can
  // fill all ten references.
  engine::Ref<engine::ui::TextGraphic>* texts[5] = {&opponent->speedValueText, &opponent->accuracyValueText,
                                                    &opponent->coolnessValueText, &opponent->luckValueText,
                                                    &opponent->staminaValueText};
  engine::Ref<ProgressBarHandler>* bars[5] = {&opponent->speedProgressBar, &opponent->accuracyProgressBar,
                                              &opponent->coolnessProgressBar, &opponent->luckProgressBar,
                                              &opponent->staminaProgressBar};
  for (int i = 0; i < 5; ++i) {
    const float top = 1.f - 0.2f * static_cast<float>(i);
    GameObject* row = Place(kSkillNames[i], panel->transform(), {0.f, top - 0.2f}, {1.f, top});
    *texts[i] = Label("Value", row->transform(), "0", {0.f, 0.f}, {0.3f, 1.f});
    *bars[i] = SkillBar(row->transform());
  }
}

// A booster card of one rarity: title, picture, up to three skills, the starter or copies note and the
// equipped mark; the whole card is its button.
GameObject* BuildBoosterCard(Transform* parent, const char* rarity) {
  GameObject* card = Place("BoosterCard", parent, {0.f, 0.f}, {1.f, 1.f});
  // The image makes the whole card catch taps; the labels and pictures on it let them through to
  // the card's button.
  card->AddComponent<engine::ui::Image>();
  auto* view = card->AddComponent<CardItemTemplateSetup>();
  view->button = card->AddComponent<engine::ui::Button>();
  view->titleText = Label("Title", card->transform(), "", {0.f, 0.85f}, {1.f, 1.f});
  // The one thing that differs between the three card templates. The view keeps no pointer to it,
  // so the text stays as built.
  Label("Rarity", card->transform(), rarity, {0.f, 0.75f}, {1.f, 0.85f});
  view->thumbImage = Picture("Thumbnail", card->transform(), {0.1f, 0.4f}, {0.9f, 0.75f});
  for (std::size_t i = 0; i < CardItemTemplateSetup::kMaxSkills; ++i) {
    // The width is fixed at a third of the card: skill 0 starts at 0, skill 1 at 0.333 and skill 2
    // at 0.667. A larger kMaxSkills would need narrower boxes, or the fourth would start at the
    // card's right edge.
    const float left = static_cast<float>(i) / 3.f;
    GameObject* bg = Place("Skill" + std::to_string(i), card->transform(), {left, 0.2f}, {left + 1.f / 3.f, 0.4f});
    GameObject* set = Place("Set", bg->transform(), {0.f, 0.f}, {1.f, 1.f});
    CardItemTemplateSetup::Skill skill;
    skill.bg = bg;
    skill.setHolder = set;
    skill.icon = Picture("Icon", set->transform(), {0.f, 0.f}, {0.5f, 1.f});
    skill.value = Label("Value", set->transform(), "", {0.5f, 0.f}, {1.f, 1.f});
    // Just the inner holder with the icon and value starts hidden. The box around it stays active,
    // so a slot can be present without a skill in it.
    set->SetActive(false);
    view->skills.push_back(skill);
  }
  GameObject* bottom = Place("Bottom", card->transform(), {0.f, 0.f}, {1.f, 0.2f});
  view->bottomPart = bottom;
  view->amountText = Label("Amount", card->transform(), "", {0.f, 0.f}, {1.f, 0.2f});
  // Both fields refer to one label, so a text written through either replaces the other's.
  view->boosterAmountText = view->amountText;
  // The starter note fills the same rectangle as the amount, so it starts hidden to keep the two
  // texts from overlapping.
  view->starterText = Label("Starter", card->transform(), "Starter", {0.f, 0.f}, {1.f, 0.2f});
  view->starterText->gameObject()->SetActive(false);
  GameObject* equipped = Place("Equipped", card->transform(), {0.7f, 0.85f}, {1.f, 1.f});
  Label("Mark", equipped->transform(), "Picked");
  equipped->SetActive(false);
  view->equippedHolder = equipped;
  // The icons the view can choose from by skill. They are made anew for each card built, so cards
  // do not share sprites.
  view->accuracyRef = NamedSprite("SkillAccuracyIcon");
  view->speedRef = NamedSprite("SkillSpeedIcon");
  view->staminaRef = NamedSprite("SkillStaminaIcon");
  view->coolnessRef = NamedSprite("SkillCoolnessIcon");
  view->luckRef = NamedSprite("SkillLuckIcon");
  return card;
}

// What one menu hands back to be stored in the controller, which has separate fields for the
// regular and the tournament menu. The body is included so that the caller can add elements that
// belong to one menu alone. The pointers own nothing.
struct MenuParts {
  engine::ui::Text* playerName = nullptr;
  Transform* boosters = nullptr;
  VSMenuSkillDifferenceHelper* skills = nullptr;
  Transform* body = nullptr;
};

// One lobby menu: under "AnimationHolder/Body" the players' stage (its animator, the opponent's shadow), the
// question mark, the matching text, the player's name and skills, the three booster slots and Cancel.
MenuParts BuildLobbyMenu(const std::string& name, Transform* menus, VSController* controller) {
  Transform* holder = Panel(name, menus, false, "AnimationHolder");
  Transform* body = Place("Body", holder, {0.f, 0.f}, {1.f, 1.f})->transform();
  GameObject* players = Place("PlayersHolder", body, {0.f, 0.6f}, {1.f, 0.9f});
  GameObject* stage = Place("AnimationHolder", players->transform(), {0.f, 0.f}, {1.f, 1.f});
  Animated(stage, kPlayersController);
  GameObject* scale = Place("ScaleHolder", stage->transform(), {0.f, 0.f}, {1.f, 1.f});
  // Hidden at first, as the stage has no opponent standing on it yet.
  Place("OpponentPlayerShadow", scale->transform(), {0.6f, 0.f}, {0.9f, 0.1f})->SetActive(false);
  Label("QuestionMark", body, "?", {0.6f, 0.8f}, {0.9f, 0.9f});
  Label("MatchingText", body, "", {0.2f, 0.9f}, {0.8f, 0.95f});

  MenuParts parts;
  parts.body = body;
  parts.playerName = Label("PlayerName", body, "", {0.05f, 0.75f}, {0.45f, 0.8f});
  parts.skills = PlayerSkills(body);
  GameObject* boosters = Place("Boosters", body, {0.05f, 0.1f}, {0.95f, 0.33f});
  for (int i = 0; i < kBoosterSlots; ++i) {
    // The index is cast before the division; whole-number division would give 0 for every slot and
    // stack them at the left. With three slots, Slot1 spans 0.333 to 0.667.
    const float left = static_cast<float>(i) / kBoosterSlots;
    Place("Slot" + std::to_string(i), boosters->transform(), {left, 0.f}, {left + 1.f / kBoosterSlots, 1.f});
  }
  parts.boosters = boosters->transform();
  engine::ui::Button* cancel = ButtonAt("Cancel", body, "Cancel", {0.35f, 0.f}, {0.65f, 0.08f});
  // Both menus' Cancel buttons call the same controller, through a reference tested at the tap.
  engine::Ref<VSController> lobby = controller;
  cancel->onClick.AddPersistentListener(controller, [lobby] {
    if (lobby) lobby->ButtonClicked_Cancel();
  });
  return parts;
}

// An opponent's holder at the scene's root, where its model stands before it walks in.
GameObject* OpponentHolder(const std::string& name) {
  // Created without a parent, so the holder does not follow a menu being shown or hidden.
  GameObject* holder = GameObject::Create(name);
  holder->AddComponent<CustomizationPlayerHolder>(true, true);
  holder->transform()->setLocalPosition({VSController::kWalkStartX, 0.f, 0.f});
  return holder;
}

// One hand-over per opening: the opponent walks in once the menu is open and its model exists, whichever
// comes second.
struct HandOver {
  // Each event sets its own flag and then tries. If the menu opens first, modelReady is still
  // false and nothing happens; the model's arrival then completes the pair. In the other order the
  // opening completes it. Closing a menu clears both flags.
  bool menuOpen = false;
  bool modelReady = false;
  engine::Ref<VSController> lobby;

  void TryHandOver() {
    if (menuOpen && modelReady && lobby) lobby->HandleCPUPlayer();
  }
};

}  // namespace

// The order matters: templates before the controller that copies them, the controller before the
// menus whose Cancel buttons call it, and each menu before the labels placed on its body.
VersusLobby BuildVersusMenus(Transform* menus) {
  engine::Template::Register(engine::Template("BoosterCardCommon", [](Transform* parent) { return BuildBoosterCard(parent, "Common"); }));
  engine::Template::Register(engine::Template("BoosterCardRare", [](Transform* parent) { return BuildBoosterCard(parent, "Rare"); }));
  engine::Template::Register(engine::Template("BoosterCardEpic", [](Transform* parent) { return BuildBoosterCard(parent, "Epic"); }));

  GameObject* regularHolder = OpponentHolder("CPUPlayerHolder");
  GameObject* tournamentHolder = OpponentHolder("CPUPlayerHolderTournaments");
  // One opponent component serves the lobby. It sits on the regular holder, and its texts and bars
  // are on the regular menu.
  auto* opponent = regularHolder->AddComponent<CpuVisualConfig>();

  auto* controller = GameObject::Create("VSController")->AddComponent<VSController>();
  controller->courtsAssetDownloaderSO = engine::Assets::Get<CourtsAssetDownloaderSO>("CourtsAssetDownloaderSO");
  // Dereferenced without a check, which holds because the three names were registered above. A
  // renamed card has to change in both places.
  controller->commonCardTemplate = *engine::Template::Find("BoosterCardCommon");
  controller->rareCardTemplate = *engine::Template::Find("BoosterCardRare");
  controller->epicCardTemplate = *engine::Template::Find("BoosterCardEpic");
  controller->cpuPlayerHolder = regularHolder->transform();
  controller->cpuPlayerHolderTournaments = tournamentHolder->transform();

  const MenuParts regular = BuildLobbyMenu(VSController::kMenu, menus, controller);
  controller->playerNameText = regular.playerName;
  controller->boostersHolder = regular.boosters;
  controller->skillDifferenceHelper = regular.skills;
  // The fees and the prize are placed on the regular menu alone; the tournament menu supplies just
  // a name, booster slots and skill markers.
  controller->playerEntryFeeText = Label("EntryFee", regular.body, "", {0.05f, 0.65f}, {0.45f, 0.7f});
  controller->cpuEntryFeeText = Label("OpponentEntryFee", regular.body, "", {0.55f, 0.65f}, {0.95f, 0.7f});
  controller->totalRewardText = Label("Prize", regular.body, "", {0.3f, 0.6f}, {0.7f, 0.65f});
  OpponentPanel(regular.body, opponent);

  const MenuParts tournament = BuildLobbyMenu(VSController::kTournamentMenu, menus, controller);
  controller->playerNameTextTournaments = tournament.playerName;
  controller->boosterHolderTournaments = tournament.boosters;
  controller->skillDifferenceHelperTournaments = tournament.skills;
  return {controller, opponent};
}

void WireVersusMenus(Transform* menus, const VersusLobby& lobby, CourtsController* courts) {
  // One state for both menus, kept alive by the callbacks that share it after this function
  // returns.
  auto handOver = std::make_shared<HandOver>();
  handOver->lobby = lobby.controller;
  // A static hook: assigning it replaces the callback of an earlier scene. It does not tell which
  // holder's model was made, so a model in either one counts as ready.
  CustomizationPlayerHolder::cpuPlayerInstantiated = [handOver] {
    handOver->modelReady = true;
    handOver->TryHandOver();
  };
  engine::Ref<VSController> vs = lobby.controller;
  engine::Ref<CourtsController> entry = courts;
  for (const char* name : {VSController::kMenu, VSController::kTournamentMenu}) {
    Transform* panel = menus->Find(name);
    Menu* menu = panel ? panel->gameObject()->GetComponent<Menu>() : nullptr;
    if (!menu) continue;
    menu->additionalLogicOnOpen.AddPersistentListener(menu, [vs, handOver] {
      if (!vs) return;
      // The controller handles the opening before the hand-over is tried: if the model is already
      // there, TryHandOver starts the walk within this same call.
      vs->OnMenuOpened();
      if (SoundManagerUniversal* sounds = SoundManagerUniversal::Instance()) sounds->PlaySound(SoundsUniversal::Countdown);
      handOver->menuOpen = true;
      handOver->TryHandOver();
    });
    menu->additionalLogicOnClose.AddPersistentListener(menu, [vs, entry, handOver] {
      // Both flags are cleared before the early return below, so they reset even when a city was
      // requested. Otherwise the next opening would find modelReady still set and hand over before
      // its own model had arrived.
      handOver->menuOpen = false;
      handOver->modelReady = false;
      if (entry) entry->OnVSMenuClosed();
      // With a city requested the lobby closes on the way to a match, so the steps for a lobby
      // left without one are skipped and the header's clicks are not turned on. The court entry
      // has been told by then in either case.
      if (!vs || vs->cityRequested()) return;
      vs->OnMenuClosedWithoutMatch();
      if (HeaderController* header = HeaderController::Instance()) header->EnableButtonClicks();
    });
  }
}

}  // namespace scenes
