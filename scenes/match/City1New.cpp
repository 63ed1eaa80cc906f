/*
 * Builds a playable court scene in code: the match rig from a template, the screen with its menus
 * and pop-ups, the clock, the statistics and the match director. BuildCourtScene runs the whole
 * sequence, and BuildCourtScreen makes the part that does not depend on the rig. The small
 * builders share a Screen struct, which carries the texts and menus that later objects must be
 * connected to. Order matters: a court is chosen before anything is built, the screen exists
 * before the director is wired to it, and the development buttons come last because they find the
 * canvas by name.
 */
#include "scenes/match/City1New.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "foundation/core/GlobalVariables.h"
#include "foundation/values/AssetFields.h"
#include "foundation/values/IntVariable.h"
#include "items/thumbs/ThumbsTexturesAssetPackageSO.h"
#include "match/ball/HotBarController.h"
#include "match/clock/TimerTickGameplay.h"
#include "match/director/VSGameplayManager.h"
#include "match/launch/BallLauncher.h"
#include "match/launch/BallLauncherCPU.h"
#include "match/opponent/CPUDifficultyData.h"
#include "match/screen/ShotNotice.h"
#include "match/screen/VSUIManager.h"
#include "match/skills/SkillsConfigSO.h"
#include "match/skills/SkillsController.h"
#include "match/stats/ShotTally.h"
#include "match/stats/VSStatisticsCPU.h"
#include "match/stats/VSStatisticsPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/settings/Settings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/text/JsonFile.h"
#include "platform/engine/objects/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/graphics/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/UiObjects.h"
#include "scenes/match/MatchAudio.h"
#include "scenes/match/MatchCharacterSpawner.h"
#include "scenes/match/MatchStage.h"
#include "scenes/UiBuilder.h"
#include "shell/courts/CourtsData.h"
#include "shell/header/HeaderController.h"
#include "shell/menus/Menu.h"
#include "shell/widgets/ToastMessageHandler.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::ui::UiObjects;

constexpr const char* kNotificationController = "ShotNotification";
constexpr const char* kCountdownController = "Countdown";
constexpr const char* kTransitionController = "ScreenTransition";
constexpr const char* kCoinsController = "CoinsReward";
constexpr const char* kFireBarController = "FireBar";
// Used twice: as the name of the content file, MatchScreen.json, and as the source named in
// messages about it.
constexpr const char* kScreenContent = "MatchScreen";
constexpr const char* kBoosterThumbs = "boostersthumbs";

// A shot notice: its animator on the holder, the notice's text at child 4; seen only while it plays.
engine::anim::Animator* Notice(const std::string& name, Transform* parent, const std::string& text, float y) {
  GameObject* holder = Place(name, parent, {0.3f, y}, {0.7f, y + 0.06f});
  // These four parts take child places 0 to 3, which is what makes the text child 4. Adding,
  // removing or moving a part shifts the text.
  for (const char* part : {"Glow", "Frame", "Icon", "Shadow"}) Place(part, holder->transform(), {0.f, 0.f}, {1.f, 1.f});
  Label("Text", holder->transform(), text);
  engine::anim::Animator* animator = Animated(holder, kNotificationController);
  auto* notice = holder->AddComponent<ShotNotice>();
  notice->animator = animator;
  notice->group = holder->AddComponent<engine::ui::CanvasGroup>();
  return animator;
}

// The fireball bar under the header: the streak fill; while the fireball lasts, "Fireball" with its notice and
// the time left. Its settings are the screen's content.
void FireBar(Transform* parent) {
  GameObject* holder = Place("FireBar", parent, {0.4f, 0.82f}, {0.6f, 0.86f});
  auto* bar = holder->AddComponent<HotBarController>();
  bar->fireAnimator = Animated(holder, kFireBarController);
  bar->durationFireBar = FilledPicture("Fill", holder->transform(), {0.f, 0.f}, {1.f, 1.f}, 0.f);
  // Negative anchors put this below the bar. The bar covers 0.82 to 0.86 of its parent, so -1.2 to
  // -0.1 of its height of 0.04 comes to about 0.772 to 0.816.
  GameObject* fireball = Place("Fireball", holder->transform(), {0.f, -1.2f}, {1.f, -0.1f});
  Label("Text", fireball->transform(), "ON FIRE", {0.f, 0.5f}, {1.f, 1.f});
  bar->durationFireBarFrame = FilledPicture("FireballTime", fireball->transform(), {0.f, 0.f}, {1.f, 0.4f}, 1.f);
  fireball->SetActive(false);
  bar->fireParticle = fireball;
  auto* effect = Place("ScoreEffect", holder->transform(), {0.f, 0.f}, {1.f, 1.f})->AddComponent<engine::ParticleSystem>();
  // Neither starting by itself nor looping, the effect runs once each time it is told to play.
  effect->setPlayOnAwake(false);
  effect->setLoop(false);
  bar->scoreEffect = effect;

  const std::filesystem::path file = engine::Application::contentPath() / "match" / (std::string(kScreenContent) + ".json");
  const std::optional<nlohmann::json> content = engine::JsonFile::Read(file);
  // value() throws on JSON that is not an object, so that is tested first. A missing file, a root
  // of another type and a missing key all end up as a null value here.
  const nlohmann::json settings =
      content && content->is_object() ? content->value("HotBarController", nlohmann::json()) : nlohmann::json();
  // Catches the null from above as well as a "HotBarController" entry of the wrong type. Returning
  // here leaves a complete bar, because its parts were connected before the settings are read.
  if (!settings.is_object()) {
    engine::Debug::LogError(std::string(kScreenContent) + ": no \"HotBarController\" settings in " + file.string() +
                            "; the fire bar keeps its defaults");
    return;
  }
  const AssetFields fields(settings, kScreenContent);
  fields.Read("requiredShotsForHotBar", bar->requiredShotsForHotBar);
  fields.Read("fireEffectOnDuration", bar->fireEffectOnDuration);
  fields.Read("durationForFireEffect", bar->durationForFireEffect);
  fields.Read("shotsInRowRequiredToTriggerEffect", bar->shotsInRowRequiredToTriggerEffect);
}

// A result column: child 0 -> child 0 the name; then the final score, the trophy row and the prize row.
struct Column {
  Transform* holder = nullptr;
  engine::ui::Text* trophies = nullptr;
  engine::ui::Text* prize = nullptr;
  engine::ui::Text* totalScore = nullptr;
};

Column ResultColumn(const std::string& name, Transform* parent, float left) {
  Column column;
  column.holder = Place(name, parent, {left, 0.3f}, {left + 0.4f, 0.85f})->transform();
  GameObject* nameRow = Place("NameRow", column.holder, {0.f, 0.85f}, {1.f, 1.f});
  Label("Name", nameRow->transform(), "");
  column.totalScore = Label("TotalScore", column.holder, "0", {0.f, 0.6f}, {1.f, 0.85f});
  GameObject* trophyRow = Place("TrophyRow", column.holder, {0.f, 0.35f}, {1.f, 0.6f});
  column.trophies = Label("Trophies", trophyRow->transform(), "0");
  GameObject* prizeRow = Place("PrizeRow", column.holder, {0.f, 0.1f}, {1.f, 0.35f});
  column.prize = Label("Prize", prizeRow->transform(), "0");
  return column;
}

// Collects what the panel builders make and BuildCourtScreen needs afterwards: the clock text for
// the timer and the columns' total scores for the statistics. The pointers own nothing.
struct Screen {
  VSUIManager* ui = nullptr;
  Menu* roundEnd = nullptr;
  engine::ui::Text* clock = nullptr;
  Column left, right;
};

// The match screen: scores, names, boosters, the countdown, the shot notices, the fire bar and its two buttons.
void MatchPanel(Transform* menus, VSUIManager* ui, Screen& screen) {
  Transform* match = Panel("GameplayMenu", menus, false);
  ui->scoreValue = Label("Score", match, "0", {0.05f, 0.88f}, {0.2f, 0.97f});
  ui->scoreValueCPU = Label("ScoreCPU", match, "0", {0.8f, 0.88f}, {0.95f, 0.97f});
  ui->playerName = Label("PlayerName", match, "", {0.2f, 0.92f}, {0.4f, 0.97f});
  ui->playerNameCPU = Label("PlayerNameCPU", match, "", {0.6f, 0.92f}, {0.8f, 0.97f});
  ui->trophyAmount = Label("Trophies", match, "0", {0.2f, 0.88f}, {0.4f, 0.92f});
  ui->trophyAmountCPU = Label("TrophiesCPU", match, "0", {0.6f, 0.88f}, {0.8f, 0.92f});
  // Kept in the screen struct and not in the UI manager, because the match clock is the one that
  // receives this text.
  screen.clock = Label("Clock", match, "60.00", {0.45f, 0.9f}, {0.55f, 0.97f});
  GameObject* boosterHolder = Place("BoosterPlayer", match, {0.05f, 0.8f}, {0.1f, 0.87f});
  ui->boosterHolderPlayer = boosterHolder;
  ui->boosterPlayer = Picture("Icon", boosterHolder->transform(), {0.f, 0.f}, {1.f, 1.f});
  GameObject* boosterHolderCPU = Place("BoosterCPU", match, {0.9f, 0.8f}, {0.95f, 0.87f});
  ui->boosterHolderCPU = boosterHolderCPU;
  ui->boosterCPU = Picture("Icon", boosterHolderCPU->transform(), {0.f, 0.f}, {1.f, 1.f});
  // One icon per booster, by number: the keys of the boosters' thumbnail set.
  if (auto* boosters = engine::Assets::Get<ThumbsTexturesAssetPackageSO>(kBoosterThumbs)) {
    // Sprites are added in the order of the set, and a booster's number is its place in this list,
    // so reordering the set would give boosters each other's icons. Without the set the list stays
    // empty.
    for (const auto& thumb : boosters->textureThumbs) ui->boostersSprites.push_back(NamedSprite(thumb.key));
  }
  ui->characterPlayer = Picture("CharacterPlayer", match, {0.0f, 0.88f}, {0.05f, 0.97f});
  ui->characterCPU = Picture("CharacterCPU", match, {0.95f, 0.88f}, {1.f, 0.97f});
  GameObject* countdownArea = Place("CountdownArea", match, {0.35f, 0.55f}, {0.65f, 0.75f});
  // The holder is a level of its own inside the area, so the countdown can be hidden without
  // touching MiniPhone, which is its sibling.
  GameObject* countdownHolder = Place("Countdown", countdownArea->transform(), {0.f, 0.f}, {1.f, 1.f});
  GameObject* countdownText = Place("CountdownText", countdownHolder->transform(), {0.f, 0.f}, {1.f, 1.f});
  Animated(countdownText, kCountdownController);
  ui->countdown = Label("Text", countdownText->transform(), "");
  ui->countdownHolder = countdownHolder;
  countdownHolder->SetActive(false);
  Place("MiniPhone", countdownArea->transform(), {0.8f, 0.f}, {1.f, 0.3f})->SetActive(false);
  // Despite their names, these fields receive the notices' animators. Perfect, brick, air ball and
  // lucky share the strip from 0.45 to 0.51, while early and late use 0.38 to 0.44, so a timing
  // notice can appear together with a shot's result without covering it.
  ui->perfectNotifHolder = Notice("PerfectNotification", match, "PERFECT", 0.45f);
  ui->brickBallNotifHolder = Notice("BrickNotification", match, "BRICK", 0.45f);
  ui->airBallNotifHolder = Notice("AirBallNotification", match, "AIR BALL", 0.45f);
  ui->earlyNotifHolder = Notice("EarlyNotification", match, "EARLY", 0.38f);
  ui->lateNotifHolder = Notice("LateNotification", match, "LATE", 0.38f);
  ui->luckyShotNotifHolder = Notice("LuckyNotification", match, "LUCKY", 0.45f);
  FireBar(match);
  ui->statisticsButton = ButtonAt("Statistics", match, "Stats", {0.0f, 0.0f}, {0.1f, 0.06f});
  ui->surrenderButton = ButtonAt("Surrender", match, "Surrender", {0.9f, 0.0f}, {1.f, 0.06f});
}

// The result: both columns, the winner badge, the loot box and the buttons that leave it.
void ResultPanel(Transform* menus, VSUIManager* ui, Screen& screen) {
  Transform* result = Panel("RoundEndMenu", menus, false);
  // Panel returns the inner transform that content goes into; the Menu component sits on its
  // parent. The pop-ups below reach their Menu the same way.
  screen.roundEnd = result->parent()->gameObject()->GetComponent<Menu>();
  // The opponent's column carries the name of the player's with "CPU" after it, as the header's texts do.
  screen.left = ResultColumn("Player", result, 0.05f);
  screen.right = ResultColumn("PlayerCPU", result, 0.55f);
  ui->leftPlayerHolder = screen.left.holder;
  ui->rightPlayerHolder = screen.right.holder;
  ui->totalTrophiesText = screen.left.trophies;
  ui->totalTrophiesTextCPU = screen.right.trophies;
  ui->coinsPrizeText = screen.left.prize;
  ui->coinsPrizeTextCPU = screen.right.prize;
  // Lies right above the player's column, with the same left and right edges. "Winner" is child 0
  // and "Draw" child 1; the draw text and the badge as a whole both start hidden.
  GameObject* badge = Place("WinnerBadge", result, {0.05f, 0.86f}, {0.45f, 0.95f});
  Label("Winner", badge->transform(), "WINNER");
  Label("Draw", badge->transform(), "DRAW")->gameObject()->SetActive(false);
  badge->SetActive(false);
  ui->winnerHolder = badge->transform();
  // Just the box's transform is handed to the UI manager, so its parts can be reached only through
  // it. Their names and child order (Decoration, Box, BoxName, SlotsFull) should therefore be
  // kept.
  GameObject* box = Place("LootBox", result, {0.4f, 0.1f}, {0.6f, 0.3f});
  Place("Decoration", box->transform(), {0.f, 0.f}, {1.f, 1.f});
  Picture("Box", box->transform(), {0.f, 0.2f}, {1.f, 1.f});
  Label("BoxName", box->transform(), "", {0.f, 0.f}, {1.f, 0.2f});
  Place("SlotsFull", box->transform(), {0.f, 0.f}, {1.f, 1.f})->SetActive(false);
  ui->lootBoxHolder = box->transform();
  ui->continueButton = ButtonAt("Continue", result, "Continue", {0.4f, 0.0f}, {0.6f, 0.08f});
  ui->missoutButton = ButtonAt("Missout", result, "No thanks", {0.05f, 0.0f}, {0.25f, 0.08f});
  // The win and lose buttons occupy the same rectangle, so they overlap if both are shown.
  ui->watchRewardButtonWin = ButtonAt("WatchWin", result, "", {0.75f, 0.0f}, {0.95f, 0.08f});
  ui->multiplierText = Label("Multiplier", ui->watchRewardButtonWin->transform(), "x2");
  ui->watchRewardButtonLose = ButtonAt("WatchLose", result, "", {0.75f, 0.0f}, {0.95f, 0.08f});
  ui->coinsText = Label("Coins", ui->watchRewardButtonLose->transform(), "");
}

// "No" becomes one of the menu's own close buttons, while "Yes" is handed to the UI manager and
// gets no action here.
void SurrenderPopup(Transform* popups, VSUIManager* ui) {
  Transform* surrender = Panel("SurrenderPopup", popups, true);
  Label("Question", surrender, "Surrender the match?", {0.f, 0.5f}, {1.f, 1.f});
  ui->surrenderYesButton = ButtonAt("Yes", surrender, "Yes", {0.1f, 0.1f}, {0.45f, 0.3f});
  auto* no = ButtonAt("No", surrender, "No", {0.55f, 0.1f}, {0.9f, 0.3f});
  surrender->parent()->gameObject()->GetComponent<Menu>()->closeButtons.emplace_back(no);
}

// Builds a pop-up with two alternative watch buttons and a button that confirms missing out. The
// watch buttons are children 0 and 1 of the panel and share one rectangle. They get no action
// here; the UI manager is handed the panel each time the pop-up opens.
void MissoutPopup(Transform* popups, VSUIManager* ui) {
  Transform* missout = Panel("ConfirmMissout", popups, true);
  // The watch choice for this result: its label is the text of child 3 of its child 0.
  for (const char* choice : {"WinButton", "LoseButton"}) {
    GameObject* button = Place(choice, missout, {0.55f, 0.1f}, {0.9f, 0.3f});
    button->AddComponent<engine::ui::Image>();
    GameObject* face = Place("Face", button->transform(), {0.f, 0.f}, {1.f, 1.f});
    // Back, Icon and Glow take places 0 to 2, so the label that follows is child 3 of the face.
    for (const char* part : {"Back", "Icon", "Glow"}) Place(part, face->transform(), {0.f, 0.f}, {1.f, 1.f});
    Label("Label", face->transform(), "");
    button->AddComponent<engine::ui::Button>();
  }
  auto* missoutChoice = ButtonAt("MissOut", missout, "Miss out", {0.1f, 0.1f}, {0.45f, 0.3f});
  // The pop-up's click and open actions both hold this reference and test it before calling the UI
  // manager.
  engine::Ref<VSUIManager> screenRef = ui;
  missoutChoice->onClick.AddListener([screenRef] {
    if (screenRef) screenRef->MissoutPopup();
  });
  Transform* missoutPanel = missout->parent();
  missoutPanel->gameObject()->GetComponent<Menu>()->additionalLogicOnOpen.AddListener([screenRef, missout] {
    if (screenRef) screenRef->MissoutReferences(missout);
  });
}

// OK is registered as a close button of the menu; no further action is attached here.
void InterruptedPopup(Transform* popups) {
  Transform* interrupted = Panel("MatchInterruptedPopup", popups, true);
  Label("Message", interrupted, "The match was interrupted", {0.f, 0.5f}, {1.f, 1.f});
  auto* home = ButtonAt("Ok", interrupted, "OK", {0.3f, 0.1f}, {0.7f, 0.3f});
  interrupted->parent()->gameObject()->GetComponent<Menu>()->closeButtons.emplace_back(home);
}

// The pop-ups: surrender, miss out, interrupted and the pause screen.
void Popups(Transform* popups, VSUIManager* ui) {
  SurrenderPopup(popups, ui);
  MissoutPopup(popups, ui);
  InterruptedPopup(popups);
  Transform* pauseLoading = Panel("GameplayPauseLoading", popups, false);
  Label("Message", pauseLoading, "Paused", {0.3f, 0.45f}, {0.7f, 0.55f});
}

// Creates the canvas and its two holders, lets the panel builders fill them, and returns the
// pointers the rest of the scene needs. The UI manager is added before those builders run, because
// each part is stored in its fields as it is made.
Screen BuildScreen() {
  engine::ui::Canvas* canvas = UiObjects::CreateCanvas("Canvas", 10);
  Transform* root = canvas->transform();
  Transform* menus = Place("Menus", root, {0.f, 0.f}, {1.f, 1.f})->transform();
  Transform* popups = Place("Popups", root, {0.f, 0.f}, {1.f, 1.f})->transform();

  Screen screen;
  GameObject* screenObject = Place("MatchScreen", root, {0.f, 0.f}, {1.f, 1.f});
  VSUIManager* ui = screen.ui = screenObject->AddComponent<VSUIManager>();
  ui->addCoins = Animated(screenObject, kCoinsController);
  GameObject* transition = Place("TransitionScreen", screenObject->transform(), {0.f, 0.f}, {1.f, 1.f});
  // The animator is on the child, so the transition is hidden by switching off its parent.
  Animated(Place("Curtain", transition->transform(), {0.f, 0.f}, {1.f, 1.f}), kTransitionController);
  transition->SetActive(false);

  MatchPanel(menus, ui, screen);
  ResultPanel(menus, ui, screen);
  Popups(popups, ui);
  // Called after the panels and pop-ups have been built, so both holders are already filled when
  // they are passed on.
  MenuRegistry(menus, popups, "GameplayMenu");

  Place("Toast", root, {0.3f, 0.4f}, {0.7f, 0.5f})->AddComponent<ToastMessageHandler>();
  return screen;
}

}  // namespace

// The entry for this scene by name; it drops the result menu that BuildCourtScene returns.
void BuildCity1New() { BuildCourtScene(); }

// Makes what a court needs besides the rig and the director: audio, skills, wallet, screen, clock
// and statistics. The returned pointers are for the caller to connect; the result menu, for
// example, has no open action of the director's until BuildCourtScene adds it.
CourtScreen BuildCourtScreen() {
  BuildMatchAudio(nullptr);
  engine::GameObject::Create("SkillsController")->AddComponent<SkillsController>();
  // The wallet the result pays into (the court scene shows no header bar of its own).
  auto* header = engine::GameObject::Create("Header")->AddComponent<HeaderController>();
  header->coinsSO = engine::Assets::Get<IntVariable>("Coins");
  header->diamondsSO = engine::Assets::Get<IntVariable>("Diamonds");
  header->trophiesSO = engine::Assets::Get<IntVariable>("Trophies");

  Screen screen = BuildScreen();
  CourtScreen court;
  court.ui = screen.ui;
  court.roundEnd = screen.roundEnd;

  court.clock = engine::GameObject::Create("MatchClock")->AddComponent<TimerTickGameplay>();
  // The timer lives on an object of its own and writes into the text made by MatchPanel.
  court.clock->timerText = screen.clock;

  GameObject* statistics = engine::GameObject::Create("Statistics");
  court.playerStatistics = statistics->AddComponent<VSStatisticsPlayer>();
  court.opponentStatistics = statistics->AddComponent<VSStatisticsCPU>();
  // Each side's statistics hold the other's, so both components must exist before either link is
  // set.
  court.playerStatistics->opponentPlayer = court.opponentStatistics;
  court.opponentStatistics->opponentPlayer = court.playerStatistics;
  court.playerStatistics->totalPointsText = screen.left.totalScore;
  court.opponentStatistics->totalPointsText = screen.right.totalScore;
  // Decided shots against what their balls did, for the run's report.
  statistics->AddComponent<ShotTally>();
  return court;
}

// Builds the full scene and returns the result menu. A court that was already entered is kept; the
// fallback below runs only when none is set.
Menu* BuildCourtScene() {
  // Loaded straight by name (the development entry), no court was entered: the match is played on the first
  // court of the built-in list.
  if (!GlobalVariables::currentCourtData) {
    if (std::optional<CourtsData> courts = CourtsData::LoadFromResources(); courts && !courts->courtsData.empty()) {
      // Copies the court into shared ownership, because the loaded list is a local that ends with
      // this block.
      GlobalVariables::currentCourtData = std::make_shared<SingleCourtData>(courts->courtsData.front());
      GlobalVariables::currentCourt = courts->courtsData.front().courtName;
      engine::Debug::Log("City1New: no court was entered; playing on " + GlobalVariables::currentCourt);
    }
  }
  engine::GameObject::Create("CityElements");
  // The match rig of the current game mode, at the origin.
  const std::string& rigName = GlobalVariables::activeGameMode == GlobalVariables::GameMode::AROUND_THE_WORLD
                                   ? kVsPlayerSceneAroundTheWorldTemplate
                                   : kVsPlayerSceneTemplate;
  // The template for the current game mode must be registered before this runs. The lines below
  // look up the rig's parts by name, so a rig for either mode has to contain BallLauncher,
  // BallLauncherCPU and the camera path.
  engine::GameObject* rig = engine::Instantiate(*engine::Template::Find(rigName));
  const CourtScreen screen = BuildCourtScreen();

  auto* director = engine::GameObject::Create("VSGameplayManager")->AddComponent<VSGameplayManager>();
  director->ballLauncherCPU = rig->transform()->Find("BallLauncherCPU")->gameObject()->GetComponent<BallLauncherCPU>();
  director->vsUIManager = screen.ui;
  director->difficultyData = engine::Assets::Get<CPUDifficultyData>("CPUDifficultyData");
  // The slashes walk down the tree: CameraHolder, then CameraArm, then the object named "Main
  // Camera".
  director->mainCamera = rig->transform()->Find("CameraHolder/CameraArm/Main Camera")->gameObject()->GetComponent<engine::Camera>();
  director->currentTierPoints = engine::Assets::Get<IntVariable>(VSGameplayManager::kCurrentTierPointsAsset);
  director->skillsConfigSO = engine::Assets::Get<SkillsConfigSO>("SkillsConfigSO");
  // The result menu's open action stages the result.
  engine::Ref<VSGameplayManager> directorRef = director;
  // The action holds a reference and tests it when the menu opens, so a null director makes it do
  // nothing.
  screen.roundEnd->additionalLogicOnOpen.AddListener([directorRef] {
    if (directorRef) directorRef->OnRoundEndOpened();
  });
  // The launcher's early and late notices go to the screen.
  rig->transform()->Find("BallLauncher")->gameObject()->GetComponent<BallLauncher>()->vsUIManager = screen.ui;

  auto* spawner = engine::GameObject::Create("CharacterHolders")->AddComponent<MatchCharacterSpawner>();
  // The spawner gets the rig's two holders, one for each side's character.
  spawner->playerHolder = rig->transform()->Find("PlayerHolder");
  spawner->opponentHolder = rig->transform()->Find("CPUHolder");
  const engine::Ref<VSGameplayManager> instant = director;
  // Has to follow BuildCourtScreen, since the buttons are attached to a canvas and match menu
  // found by name.
  BuildInstantResultButtons([instant] { if (instant) instant->ButtonClicked_InstantWin(); },
                            [instant] { if (instant) instant->ButtonClicked_InstantLose(); });
  return screen.roundEnd;
}

// Adds nothing unless the setting is on, and a missing setting counts as off. The actions are
// passed in, so this function needs to know nothing about the director.
void BuildInstantResultButtons(const std::function<void()>& win, const std::function<void()>& lose) {
  if (!engine::Settings::GetBool("development.enabled", false)) return;
  GameObject* canvas = GameObject::Find("Canvas");
  // The path repeats names given in BuildScreen and MatchPanel; renaming the canvas, "Menus" or
  // "GameplayMenu" there leads to the error below and no buttons.
  Transform* match = canvas ? canvas->transform()->Find("Menus/GameplayMenu") : nullptr;
  if (!match) {
    engine::Debug::LogError("City1New: no match screen for the development buttons");
    return;
  }
  // In the corners above the Statistics and Surrender buttons, away from where the player presses.
  ButtonAt("ButtonInstantWin", match, "Win", {0.0f, 0.06f}, {0.1f, 0.12f})->onClick.AddPersistentListener(win);
  ButtonAt("ButtonInstantLose", match, "Lose", {0.9f, 0.06f}, {1.f, 0.12f})->onClick.AddPersistentListener(lose);
}

}  // namespace scenes
