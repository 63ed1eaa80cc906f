/*
 * Points every match link at a recording fake, builds the court's object tree in code and brings
 * the screen to the state a test needs. SetUp installs the links before any scene exists;
 * LoadScreen then builds the tree, runs the first frames and clears the recorded sounds, and
 * EndMatch goes on to the result. Tests steer the screen by changing the fake's fields, which the
 * links read at call time, and check what it recorded or the objects kept in ScreenObjects. The
 * links hold the fake's address, so they must be reset before the fixture is destroyed.
 */
#pragma once
// A court scene reduced to what the match screen touches: the screen with its header, countdown, notices,
// result columns, badge, won box, offer buttons and coin animation; the "ConfirmMissout" panel; the match
// sounds, the analytics object, a director and the match clock. The shell, the courts, the ads and the tutorial
// are fakes behind the match's links that keep real balances and record every call.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/core/GlobalVariables.h"
#include "match/MatchLinks.h"
#include "match/audio/SoundManagerGameplay.h"
#include "match/clock/TimerTickGameplay.h"
#include "match/director/VSGameplayManager.h"
#include "match/screen/VSUIManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioPlayRecorder.h"
#include "platform/engine/Core.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "scenes/match/MatchAudio.h"
#include "tests/support/ServicesTest.h"

namespace rackshot::testing {

// The sprites carry no picture data, so tests can tell one from another only by pointer.
inline std::shared_ptr<engine::Sprite> NewSprite() { return engine::Sprite::Create(nullptr, engine::Rect{}, {}); }

// What the links answer, and what was asked of them.
struct FakeShell {
  // Courts: the entered court (none when empty) and the per-court trophies, header total and wallet.
  std::optional<MatchCourt> court = MatchCourt{"Court 1", 1, 0, 50, "50", 100, "100", 10, 5, 30};
  // Indexed by court. The links use at(), so an index outside these two courts throws instead of
  // growing the list.
  std::vector<int> courtTrophies = {25, 0};
  // Kept apart from courtTrophies, whose sum it matches at the start (25 + 0). Changing a court's
  // trophies does not move it; only setTrophies does, so a test sees whether the screen carried
  // the new total over.
  int headerTrophies = 25;
  // A list of the changes asked for, in order, each with its mechanism; no running balance is
  // kept.
  std::vector<std::pair<int, std::string>> coins;
  std::vector<std::pair<int, std::string>> diamonds;
  std::vector<std::string> trophySets;  // "amount mechanism product"
  // One snapshot of all courts per save, taken at the moment of the call, so a save made before a
  // trophy change shows the old numbers.
  std::vector<std::string> savedCourtTrophies;
  // Menus, scenes, toast.
  std::vector<std::string> menus;
  std::vector<std::string> popUps;
  int backSteps = 0;
  std::vector<std::string> scenes;
  std::vector<engine::Vector3> toasts;
  // Line-ups.
  int selectedBooster = -1;
  // Empty means that the link answers with no booster number at all, while the player's side uses
  // -1 for none.
  std::optional<int> opponentBooster;
  int playerCharacter = 3;
  int opponentCharacter = 4;
  // A key that is not in this map is answered with a null sprite, which is how a test plays a
  // missing thumbnail.
  std::map<std::string, std::shared_ptr<engine::Sprite>> thumbnails;
  std::vector<std::string> thumbnailKeys;
  // Loot boxes.
  std::shared_ptr<engine::Sprite> boxThumb = NewSprite();
  std::vector<std::string> boxThumbsAsked;
  // Tournament, tutorial.
  bool tournament = false;
  int checkpoint = 6;
  bool tutorialFinished = true;
  bool soloDrill = false;
  // Ads.
  bool offer = true;
  int multiplier = 3;
  std::vector<bool> offersAsked;  // isWin of each question
  int videos = 0;
  // The screen's callback for the last video asked for. The test ends the video by calling it with
  // true or false; a further request replaces it.
  std::function<void(bool)> pendingVideo;
  int interstitials = 0;

  // Joins the courts with '#' and no trailing mark: {25, 0} gives "25#0", and an empty list gives
  // an empty string.
  std::string CourtTrophiesText() const {
    std::string text;
    for (std::size_t i = 0; i < courtTrophies.size(); ++i) text += (i ? "#" : "") + std::to_string(courtTrophies[i]);
    return text;
  }

  // The closures capture this object's address, so it must stay in place, neither copied nor moved
  // away, for as long as the links are set. Fields may still be changed after linking, as each
  // call reads them afresh.
  void Link() {
    MatchLinks::courts.currentCourt = [this] { return court; };
    // The flag chooses between no tournament and a fixed one with a single bot difficulty, 1.
    MatchLinks::courts.tournamentMatch = [this] {
      return tournament ? std::optional<TournamentBots>(TournamentBots{{1}, 0, 0, "T1"}) : std::nullopt;
    };
    // Nothing to load: courtTrophies already holds its starting values.
    MatchLinks::courts.loadTrophiesByCourt = [] {};
    // Returns what was really added once the maximum is applied, not the amount asked for. With 25
    // trophies, an amount of 10 and a maximum of 30, the court ends at 30 and the answer is 5.
    MatchLinks::courts.increaseCourtTrophies = [this](int index, int amount, int maximum) {
      const int before = courtTrophies.at(index);
      courtTrophies.at(index) = std::min(before + amount, maximum);
      return courtTrophies.at(index) - before;
    };
    // Stops at zero and returns the new sum over all courts, unlike the increase, which returns
    // the change. From {25, 0}, taking 10 from court 0 answers 15, and taking 30 answers 0.
    MatchLinks::courts.decreaseCourtTrophies = [this](int index, int amount) {
      courtTrophies.at(index) = std::max(0, courtTrophies.at(index) - amount);
      return std::accumulate(courtTrophies.begin(), courtTrophies.end(), 0);
    };
    MatchLinks::courts.saveTrophiesByCourt = [this] { savedCourtTrophies.push_back(CourtTrophiesText()); };
    MatchLinks::shell.currentTrophies = [this] { return headerTrophies; };
    // The amount is the new total and replaces the old one; it is not added to it.
    MatchLinks::shell.setTrophies = [this](int amount, const std::string& mechanism, const std::string& product) {
      headerTrophies = amount;
      trophySets.push_back(std::to_string(amount) + " " + mechanism + " " + product);
    };
    MatchLinks::shell.addCoins = [this](int amount, const std::string& mechanism) {
      coins.emplace_back(amount, mechanism);
    };
    MatchLinks::shell.addDiamonds = [this](int amount, const std::string& mechanism) {
      diamonds.emplace_back(amount, mechanism);
    };
    MatchLinks::shell.openMenuImmediately = [this](const std::string& menu) { menus.push_back(menu); };
    MatchLinks::shell.openPopUpMenu = [this](const std::string& popUp) { popUps.push_back(popUp); };
    MatchLinks::shell.backStepClosingFirst = [this] { ++backSteps; };
    MatchLinks::shell.loadSceneWithTransition = [this](const std::string& scene) { scenes.push_back(scene); };
    MatchLinks::shell.showToast = [this](const engine::Vector3& position) { toasts.push_back(position); };
    MatchLinks::shell.playerName = [] { return std::string("Mika"); };
    // Taking the booster also clears it, so a second call answers -1 until the test selects one
    // again.
    MatchLinks::courts.takeSelectedBooster = [this] { return std::exchange(selectedBooster, -1); };
    MatchLinks::items.opponentBoosterNumber = [this] { return opponentBooster; };
    MatchLinks::items.playerCharacterNumber = [this] { return playerCharacter; };
    MatchLinks::items.opponentCharacterNumber = [this] { return opponentCharacter; };
    // The callback runs before this call returns, so the screen has its sprite, or null for an
    // unknown key, without a frame passing.
    MatchLinks::items.thumbnail = [this](const std::string& key,
                                         std::function<void(std::shared_ptr<engine::Sprite>)> done) {
      thumbnailKeys.push_back(key);
      const auto found = thumbnails.find(key);
      done(found == thumbnails.end() ? nullptr : found->second);
    };
    MatchLinks::lootBoxes.lootBoxThumb = [this](const std::string& box) {
      boxThumbsAsked.push_back(box);
      return boxThumb;
    };
    MatchLinks::lootBoxes.lootBoxName = [](const std::string& box) { return box + " Box"; };
    MatchLinks::tutorial.tutorialCheckpoint = [this] { return checkpoint; };
    MatchLinks::tutorial.tutorialFinished = [this] { return tutorialFinished; };
    MatchLinks::tutorial.soloTutorialPhase = [this] { return soloDrill; };
    // Only the win flag is recorded; the answer comes from the offer field whichever number is
    // passed.
    MatchLinks::ads.showContinueReward = [this](int, bool win) {
      offersAsked.push_back(win);
      return offer;
    };
    // The two delays differ so that a test stepping through time can tell which one the screen
    // used.
    MatchLinks::ads.missoutDelay = [](bool win) { return win ? 3.f : 4.f; };
    MatchLinks::ads.rewardMultiplier = [this](int) { return multiplier; };
    // The video stays unfinished after this call, which lets a test look at the screen while it is
    // waiting.
    MatchLinks::ads.showRewardVideo = [this](bool, std::function<void(bool)> finished) {
      ++videos;
      pendingVideo = std::move(finished);
    };
    MatchLinks::ads.showEndOfMatchInterstitial = [this] { ++interstitials; };
  }

};

// The screen's scene objects that tests read.
struct ScreenObjects {
  // Filled in by BuildScene. EndMatch takes an empty reference here to mean that no court has been
  // loaded yet.
  engine::Ref<VSUIManager> screen;
  engine::Ref<engine::GameObject> miniPhone;
  engine::Ref<engine::GameObject> transitionScreen;
  engine::Ref<engine::anim::Animator> countdownAnimator;
  engine::Ref<engine::ui::Text> totalScore, totalScoreCPU;
  engine::Ref<engine::GameObject> trophyRow, trophyRowCPU, prizeRow, prizeRowCPU;
  // Both marks sit under the winner holder, which starts inactive, so neither counts as shown
  // until the holder is switched on, whatever its own flag says.
  engine::Ref<engine::GameObject> winMark, drawMark;
  engine::Ref<engine::GameObject> boxDecoration, boxSlotsFull, boxNameObject;
  engine::Ref<engine::Transform> missoutPanel;
  engine::Ref<TimerTickGameplay> clock;
};

// Where the result columns stand.
constexpr float kLeftX = -300.f;
constexpr float kRightX = 300.f;

class ScreenTest : public ServicesTest {
 protected:

  // The links must be in place before a scene is loaded, because LoadScreen already runs the
  // screen's Start.
  void SetUp() override {
    ServicesTest::SetUp();
    shell.Link();
  }

  // The links are dropped while the fake they point to is still alive; left in place, they would
  // refer to a destroyed fixture.
  void TearDown() override {
    MatchLinks::Reset();
    ServicesTest::TearDown();
  }

  // Loads the court (a fresh name unless one is given) and runs its first frame (the screen's Start).
  VSUIManager& LoadScreen(bool tutorial = false, const std::string& sceneName = "") {
    // The counter makes names unique within one test: Court1, then Court2. A name passed in is
    // used as it is and does not move the counter.
    const std::string name = sceneName.empty() ? "Court" + std::to_string(++scenes_) : sceneName;
    LoadScene(name, [this, tutorial] { BuildScene(tutorial); });
    // The build callback has to have run by the end of these frames, since the return below
    // dereferences the screen it stores.
    Step(2);
    // Sounds played while loading are dropped, so a test counts only those its own actions cause.
    engine::audio::AudioPlayRecorder::Clear();
    return *objects.screen;
  }

  // A match that ended with these totals, its result shown and the result menu opened.
  VSUIManager& EndMatch(int player, int opponent) {
    // A court that is already loaded is kept, so a test can prepare its own screen first;
    // otherwise an ordinary, non-tutorial one is loaded.
    VSUIManager& screen = objects.screen ? *objects.screen : LoadScreen();
    // The totals are written straight into the screen, without any shots being played, and must be
    // there before the statistics are shown.
    screen.totalScore = player;
    screen.totalScoreCPU = opponent;
    screen.ShowStatisticsScreenAndSetPoints();
    screen.ShowRewardVideo();
    return screen;
  }

  // Looks at the whole parent chain: an active object under an inactive parent is not shown. A
  // null component counts as not shown, and the component's own enabled state is not looked at.
  static bool Shown(const engine::Component* component) {
    return component && component->gameObject()->activeInHierarchy();
  }
  static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

  // The Play calls an animator received for a state (layer, normalized time).
  static std::vector<std::pair<int, float>> Plays(const engine::anim::Animator* animator, const std::string& state) {
    // Kept in call order, so a test can check both how often a state was played and where each
    // play started.
    std::vector<std::pair<int, float>> plays;
    if (!animator) return plays;
    // Only direct Play calls with exactly this state name count; triggers and plays of other
    // states in the history are skipped.
    for (const auto& call : animator->history())
      if (call.kind == engine::anim::AnimatorCallKind::Play && call.name == state)
        plays.emplace_back(call.layer, call.normalizedTime);
    return plays;
  }

  // Events of one name, each as its parameters by name.
  std::vector<std::map<std::string, engine::services::Parameter::Value>> Events(const std::string& name) {
    std::vector<std::map<std::string, engine::services::Parameter::Value>> found;
    for (const auto& event : services().analytics().events()) {
      if (event.name != name) continue;
      // An event without parameters still adds an empty map, so the size of the result is the
      // number of events. If a parameter name is repeated within one event, the first value is the
      // one kept.
      auto& parameters = found.emplace_back();
      for (const auto& parameter : event.parameters) parameters.emplace(parameter.name, parameter.value);
    }
    return found;
  }
  // The names keep the order in which the events were recorded, so a test can compare a whole
  // sequence at once.
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& event : services().analytics().events()) names.push_back(event.name);
    return names;
  }

  FakeShell shell;
  ScreenObjects objects;

 private:
  // The active flag is set before the caller adds a component, so a component on a hidden object
  // is added while that object is already inactive.
  static engine::GameObject* Make(const std::string& name, engine::Transform* parent, bool active = true) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->SetActive(active);
    return object;
  }
  static engine::ui::Text* MakeText(const std::string& name, engine::Transform* parent) {
    return Make(name, parent)->AddComponent<engine::ui::Text>();
  }
  static engine::ui::Button* MakeButton(const std::string& name, engine::Transform* parent, bool active = true) {
    return Make(name, parent, active)->AddComponent<engine::ui::Button>();
  }
  static engine::anim::Animator* MakeAnimator(engine::GameObject* object, const nlohmann::json& controller) {
    auto* animator = object->AddComponent<engine::anim::Animator>();
    animator->setRuntimeAnimatorController(engine::anim::AnimatorController::FromJson(controller, object->name()));
    return animator;
  }
  // Builds a one-layer controller with Idle first and then one state of length 1 for each name. It
  // has no transitions or triggers, so a named state is reached only by playing it directly.
  static nlohmann::json States(std::initializer_list<const char*> names) {
    nlohmann::json states = nlohmann::json::array({{{"name", "Idle"}}});
    for (const char* name : names) states.push_back({{"name", name}, {"length", 1.0}});
    return {{"layers", nlohmann::json::array({{{"states", states}}})}};
  }
  // A result column: the name card and the stats block (final score, trophy row, prize row).
  static engine::Transform* Column(const std::string& name, float x, engine::Transform* parent) {
    // Only the name card hangs under the column and moves with it; the stats blocks are made by
    // BuildScene as its siblings under the result.
    engine::GameObject* column = Make(name, parent);
    column->transform()->setLocalPosition({x, -40.f, 0.f});
    MakeText("Name", Make("Card", column->transform())->transform());
    return column->transform();
  }

  // The tree is built first, then the screen component is added and its fields are filled, all
  // within one callback. Start, in the first frame after it, therefore finds every reference set.
  void BuildScene(bool tutorial) {
    auto* analyticsObject = engine::GameObject::Create("Analytics");
    auto* sender = analyticsObject->AddComponent<QuorvaneGamesCloudAnalytics>();
    analyticsObject->AddComponent<Zorvatti::Analytics::AnalyticsManager>()->cloudAnalytics = sender;
    scenes::BuildMatchAudio(nullptr);
    engine::GameObject::Create("Director")->AddComponent<VSGameplayManager>();
    auto* clockObject = engine::GameObject::Create("Clock");
    objects.clock = clockObject->AddComponent<TimerTickGameplay>();
    objects.clock->timerText = clockObject->AddComponent<engine::ui::Text>();

    // The screen carries the coin animation, whose events it answers.
    engine::GameObject* root = engine::GameObject::Create("Screen");
    engine::Transform* rootT = root->transform();
    engine::GameObject* transition = Make("TransitionScreen", rootT, false);
    MakeAnimator(Make("Arrival", transition->transform()), States({"Arrival"}));
    objects.transitionScreen = transition;

    // Everything the screen refers to is built before it wakes.
    engine::GameObject* hud = Make("Hud", rootT);
    // The animator sits one level below this inactive holder, so it becomes active only once the
    // holder is switched on.
    engine::GameObject* countdownHolder = Make("Countdown", hud->transform(), false);
    objects.countdownAnimator =
        MakeAnimator(Make("Animation", countdownHolder->transform()), States({"Count", "CountSpeed", "Departing"}));
    objects.miniPhone = Make("MiniPhone", hud->transform(), false);
    // Four empty slots come before the label and put it at child index 4, so their number and
    // order are part of the layout. The state name is taken from the screen's own constant, so the
    // two cannot drift apart.
    const auto notice = [&](const std::string& name) {
      engine::GameObject* holder = Make(name, hud->transform());
      for (int i = 0; i < 4; ++i) Make("Slot" + std::to_string(i), holder->transform());
      MakeText("Label", holder->transform());
      return MakeAnimator(holder, States({VSUIManager::kNotificationState}));
    };
    engine::GameObject* boosterHolderPlayer = Make("BoosterPlayer", hud->transform());
    engine::GameObject* boosterHolderCPU = Make("BoosterCPU", hud->transform());

    engine::GameObject* result = Make("Result", rootT);
    engine::Transform* left = Column("Left", kLeftX, result->transform());
    engine::Transform* right = Column("Right", kRightX, result->transform());
    // Makes one side's block with the score, trophy and prize rows as children 0, 1 and 2. What
    // tests read goes out through the reference arguments; the two texts the screen writes to come
    // back as a pair, trophies first.
    const auto stats = [&](const std::string& name, engine::Ref<engine::ui::Text>& total,
                           engine::Ref<engine::GameObject>& trophyRow, engine::Ref<engine::GameObject>& prizeRow) {
      engine::Transform* block = Make(name, result->transform())->transform();
      engine::Transform* scoreRow = Make("ScoreRow", block)->transform();
      total = MakeText("TotalScore", scoreRow);
      trophyRow = Make("TrophyRow", block);
      prizeRow = Make("PrizeRow", block);
      return std::make_pair(MakeText("Trophies", trophyRow->transform()), MakeText("Prize", prizeRow->transform()));
    };
    const auto [trophies, prize] = stats("LeftStats", objects.totalScore, objects.trophyRow, objects.prizeRow);
    const auto [trophiesCPU, prizeCPU] =
        stats("RightStats", objects.totalScoreCPU, objects.trophyRowCPU, objects.prizeRowCPU);
    engine::GameObject* winner = Make("Winner", result->transform(), false);
    // The x of 0 lies midway between the columns at -300 and 300, so a move towards either side is
    // plain to see.
    winner->transform()->setLocalPosition({0.f, 120.f, 5.f});
    objects.winMark = Make("WinMark", winner->transform());
    objects.drawMark = Make("DrawMark", winner->transform(), false);
    engine::GameObject* box = Make("LootBox", result->transform());
    // The box's children keep a fixed order: decoration, image, name, then the hidden mark for
    // full slots.
    objects.boxDecoration = Make("Decoration", box->transform());
    Make("Image", box->transform())->AddComponent<engine::ui::Image>();
    objects.boxNameObject = MakeText("Name", box->transform())->gameObject();
    objects.boxSlotsFull = Make("SlotsFull", box->transform(), false);

    // This panel stands at the scene's root, and the screen is given no reference to it here. It
    // is made before the screen component so that it already exists when that component is added.
    engine::Transform* panel = Make("ConfirmMissout", nullptr)->transform();
    for (const char* name : {"WinButton", "LoseButton"}) {
      engine::Transform* face = Make("Face", MakeButton(name, panel)->transform())->transform();
      // Three slots come first, which puts each button's label at child index 3 of its face.
      for (int i = 0; i < 3; ++i) Make("Slot" + std::to_string(i), face);
      MakeText("Label", face);
    }
    objects.missoutPanel = panel;

    VSUIManager* screen = root->AddComponent<VSUIManager>();
    objects.screen = screen;
    // Must be set before the first frame, when Start runs.
    screen->tutorial = tutorial;
    screen->scoreValue = MakeText("Score", hud->transform());
    screen->scoreValueCPU = MakeText("ScoreCPU", hud->transform());
    screen->playerName = MakeText("PlayerName", hud->transform());
    screen->playerNameCPU = MakeText("PlayerNameCPU", hud->transform());
    screen->trophyAmount = MakeText("Trophies", hud->transform());
    screen->trophyAmountCPU = MakeText("TrophiesCPU", hud->transform());
    screen->countdownHolder = countdownHolder;
    screen->countdown = MakeText("CountdownText", countdownHolder->transform());
    screen->perfectNotifHolder = notice("Perfect");
    screen->brickBallNotifHolder = notice("Brick");
    screen->airBallNotifHolder = notice("AirBall");
    screen->earlyNotifHolder = notice("Early");
    screen->lateNotifHolder = notice("Late");
    screen->luckyShotNotifHolder = notice("Lucky");
    screen->boosterHolderPlayer = boosterHolderPlayer;
    screen->boosterHolderCPU = boosterHolderCPU;
    screen->boosterPlayer = Make("Icon", boosterHolderPlayer->transform())->AddComponent<engine::ui::Image>();
    screen->boosterCPU = Make("Icon", boosterHolderCPU->transform())->AddComponent<engine::ui::Image>();
    for (int i = 0; i < 3; ++i)
      screen->boostersSprites.push_back(NewSprite());
    screen->characterPlayer = Make("CharacterPlayer", hud->transform())->AddComponent<engine::ui::Image>();
    screen->characterCPU = Make("CharacterCPU", hud->transform())->AddComponent<engine::ui::Image>();
    // Both characters start with a sprite of their own, so a test can see whether a thumbnail
    // replaced it or left it alone.
    screen->characterPlayer->setSprite(NewSprite());
    screen->characterCPU->setSprite(NewSprite());
    screen->statisticsButton = MakeButton("Statistics", hud->transform());
    screen->surrenderButton = MakeButton("Surrender", hud->transform());
    screen->surrenderYesButton = MakeButton("SurrenderYes", hud->transform());

    screen->leftPlayerHolder = left;
    screen->rightPlayerHolder = right;
    screen->totalTrophiesText = trophies;
    screen->totalTrophiesTextCPU = trophiesCPU;
    screen->coinsPrizeText = prize;
    screen->coinsPrizeTextCPU = prizeCPU;
    screen->winnerHolder = winner->transform();
    screen->lootBoxHolder = box->transform();
    // The four result buttons start hidden, so one that is found shown was switched on by the
    // screen.
    screen->continueButton = MakeButton("Continue", result->transform(), false);
    screen->missoutButton = MakeButton("Missout", result->transform(), false);
    screen->watchRewardButtonWin = MakeButton("WatchWin", result->transform(), false);
    screen->watchRewardButtonLose = MakeButton("WatchLose", result->transform(), false);
    screen->multiplierText = MakeText("Multiplier", result->transform());
    screen->coinsText = MakeText("Coins", result->transform());
    // The animator goes on the screen's own object because its clip events call the screen's
    // methods. The Play trigger leads from Idle to Coins; that clip calls WatchVideoChangeCoins at
    // 0.4 and WatchVideoAnimationFinished at its end, 1.0, so the coins change before the finish
    // is reported.
    screen->addCoins = MakeAnimator(
        root, {{"parameters", {{{"name", "Play"}, {"type", "trigger"}}}},
               {"layers",
                {{{"states", {{{"name", "Idle"}}, {{"name", "Coins"}, {"clip", "CoinsFly"}, {"length", 1.0}}}},
                  {"transitions", {{{"from", "Idle"}, {"to", "Coins"}, {"trigger", "Play"}}}}}}},
               {"events",
                {{"CoinsFly",
                  {{{"time", 0.4}, {"function", "WatchVideoChangeCoins"}},
                   {{"time", 1.0}, {"function", "WatchVideoAnimationFinished"}}}}}}});
  }

  // Raised before use, so the first generated name ends in 1.
  int scenes_ = 0;
};

}  // namespace rackshot::testing
