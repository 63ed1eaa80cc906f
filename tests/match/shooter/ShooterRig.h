#pragma once
// The two shooters on a small court of their own, played through the real frame loop.
//
//   holder (PlayerControllerUI or PlayerControllerUICPU; the character's root)
//     PowerBar (Animator with the arrows states) -> PowerFrame -> Power (Image)      player only
//     StaminaBar (Animator with "StaminaPulsingIdle") -> StaminaFrame -> Stamina (Image, full)
//     Character -> Rig (Animator on "CharacterGameplay", the shooter)
//                    LeftHand -> IKTargetBallForLeftHand, RightHand -> IKTargetBallForRightHand,
//                    LeftElbow, RightElbow
//
// The court stage is a double that hands out the balls it was given in order and writes down what the shooter
// tells it. Each side has its launcher, aiming at a rim 8 m in front of the stand.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "match/MatchLinks.h"
#include "match/ball/BallData.h"
#include "match/ball/BallDataCPU.h"
#include "match/clock/TimerTickGameplay.h"
#include "match/launch/BallLauncher.h"
#include "match/launch/BallLauncherCPU.h"
#include "match/opponent/AIGamesOrder.h"
#include "match/opponent/DynamicAI.h"
#include "match/shooter/PlayerController.h"
#include "match/shooter/PlayerControllerCPU.h"
#include "match/shooter/PlayerControllerUI.h"
#include "match/shooter/PlayerControllerUICPU.h"
#include "match/skills/SkillsConfigSO.h"
#include "match/stage/GameplayMode.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Core.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/colliders/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/UiObjects.h"
#include "tests/support/EngineTest.h"

namespace rackshot::testing {

// A stage that gives out the balls it holds, one per TakeNextBall, and records the shooter's calls.
class ScriptedStage : public GameplayMode {
 public:
  std::deque<engine::Ref<engine::Transform>> balls;
  engine::Vector3 stand{0.f, 0.f, 2.f};
  // Whether the shooter must run on after each shot.
  bool mustMove = false;

  std::vector<bool> standsAskedLeftHanded;
  std::vector<std::string> shots;
  std::vector<int> shotFrames;
  std::vector<float> runSpeeds;
  std::vector<int> runFrames;
  std::function<void()> arrival;
  int timerDoneCalls = 0;
  // Called at each shot, once the shooter has lost that shot's speed and stamina.
  std::function<void()> onShot;

  engine::Vector3 GetNextPosition(bool playerIsLeftHanded) override {
    standsAskedLeftHanded.push_back(playerIsLeftHanded);
    return stand;
  }
  engine::Vector3 GetCurrentPosition() override { return stand; }
  void SetRotation() override {}
  void AcquireReference(engine::Ref<engine::Transform> shooter, engine::Ref<engine::anim::Animator> animator,
                        std::shared_ptr<const ItemBall> ball) override {
    playerTransform = std::move(shooter);
    playerAnimator = std::move(animator);
    itemBall = std::move(ball);
  }
  engine::Transform* TakeNextBall() override {
    while (!balls.empty()) {
      engine::Ref<engine::Transform> ball = balls.front();
      balls.pop_front();
      if (ball) return ball.get();
    }
    return nullptr;
  }
  bool CheckIfPlayerCanMove() override { return mustMove; }
  void OnPlayerShot(engine::Transform& currentBall) override {
    shots.push_back(currentBall.gameObject()->name());
    shotFrames.push_back(engine::Time::frameCount());
    if (onShot) onShot();
  }
  void OnPlayerStartedToMove(float movingSpeed, std::function<void()> onMovingFinished) override {
    runSpeeds.push_back(movingSpeed);
    runFrames.push_back(engine::Time::frameCount());
    arrival = std::move(onMovingFinished);
  }
  void OnTimerDone() override { ++timerDoneCalls; }
};

struct ShooterRig {
  engine::GameObject* holder = nullptr;
  engine::anim::Animator* animator = nullptr;  // the character's
  engine::anim::Animator* arrows = nullptr;    // the power bar's (player only)
  engine::anim::Animator* pulse = nullptr;     // the stamina bar's
  engine::ui::Image* power = nullptr;
  engine::ui::Image* stamina = nullptr;
  engine::Transform* leftHand = nullptr;   // parent of IKTargetBallForLeftHand
  engine::Transform* rightHand = nullptr;  // parent of IKTargetBallForRightHand
  ScriptedStage* stage = nullptr;
  engine::physics::Cloth* net = nullptr;
};

// Frames of the animator's recorded calls of one kind and name, oldest first.
inline std::vector<int> CallFrames(const engine::anim::Animator& animator, engine::anim::AnimatorCallKind kind,
                                   const std::string& name) {
  std::vector<int> frames;
  for (const auto& call : animator.history())
    if (call.kind == kind && call.name == name) frames.push_back(call.frame);
  return frames;
}

inline std::vector<int> TriggerFrames(const engine::anim::Animator& animator, const std::string& name) {
  return CallFrames(animator, engine::anim::AnimatorCallKind::SetTrigger, name);
}

// An animator whose controller only has the given states (the bars' arrows and pulse).
inline engine::anim::Animator* StatesAnimator(engine::GameObject* object, const std::vector<std::string>& states) {
  nlohmann::json list = nlohmann::json::array();
  for (const std::string& state : states) list.push_back({{"name", state}, {"length", 1}, {"loop", true}});
  auto* animator = object->AddComponent<engine::anim::Animator>();
  animator->setRuntimeAnimatorController(
      engine::anim::AnimatorController::FromJson({{"layers", {{{"states", list}}}}}, object->name()));
  return animator;
}

// A bar image under two frames, the outer one carrying an animator with the states.
inline engine::ui::Image* Bar(engine::Transform* parent, const std::string& name, const std::vector<std::string>& states,
                              engine::anim::Animator*& animator) {
  engine::GameObject* outer = engine::ui::UiObjects::Create(name + "Bar", parent);
  animator = StatesAnimator(outer, states);
  engine::GameObject* frame = engine::ui::UiObjects::Create(name + "Frame", outer->transform());
  return engine::ui::UiObjects::Create(name, frame->transform())->AddComponent<engine::ui::Image>();
}

// A ball as the stages keep them: a mesh under child 0, a body without gravity, a sphere collider and the side's
// flight record.
template <class Flight>
engine::Transform* MakeBall(const std::string& name, const engine::Vector3& position = {1.f, 0.5f, 2.f}) {
  engine::GameObject* ball = engine::GameObject::Create(name);
  ball->transform()->setPosition(position);
  engine::GameObject* look = engine::GameObject::Create("Look", ball->transform());
  engine::GameObject::Create("Mesh", look->transform())->AddComponent<engine::MeshRenderer>();
  ball->AddComponent<engine::physics::SphereCollider>()->setRadius(0.12f);
  ball->AddComponent<engine::physics::Rigidbody>()->setUseGravity(false);
  ball->AddComponent<Flight>()->notDestroyable = true;
  return ball->transform();
}

// Skill tiers: one stamina tier (70, 5) and one speed tier from 0.8 to 1.2 for every total.
inline std::unique_ptr<SkillsConfigSO> MakeSkills(float minSpeed = 0.8f, float maxSpeed = 1.2f) {
  auto config = std::make_unique<SkillsConfigSO>();
  SkillsConfigSO::StaminaConfig stamina;
  stamina.skillRanges = {0, 1000};
  stamina.maxProgressBarValue = 70;
  stamina.staminaToReduceAfterShot = 5;
  config->staminaConfig.push_back(stamina);
  SkillsConfigSO::SpeedConfig speed;
  speed.skillRanges = {0, 1000};
  speed.minSpeedAnimatorValue = minSpeed;
  speed.maxSpeedAnimatorValue = maxSpeed;
  config->speedConfig.push_back(speed);
  SkillsConfigSO::AccuracyConfig accuracy;
  accuracy.skillRanges = {0, 1000};
  config->accuracyConfig.push_back(accuracy);
  SkillsConfigSO::LuckConfig luck;
  luck.skillRanges = {0, 1000};
  config->luckConfig.push_back(luck);
  return config;
}

// The scene's match clock (before the shooters, which attach to it when they are activated).
inline TimerTickGameplay* MakeClock() {
  return engine::GameObject::Create("MatchClock")->AddComponent<TimerTickGameplay>();
}

// The holder is built inactive and shown once its fields are set, as a spawned character would be.
template <class Shooter, class Bars>
void BuildHolder(ShooterRig& rig, const std::string& name, bool withPowerBar, Shooter*& shooter, Bars*& bars) {
  rig.stage = engine::GameObject::Create(name + "Stage")->template AddComponent<ScriptedStage>();
  rig.net = engine::GameObject::Create(name + "Net")->template AddComponent<engine::physics::Cloth>();
  rig.holder = engine::GameObject::Create(name + "Holder");
  rig.holder->SetActive(false);
  bars = rig.holder->template AddComponent<Bars>();
  if (withPowerBar) rig.power = Bar(rig.holder->transform(), "Power", {"PowerBarArrowsIdle", "PowerBarArrowsUp", "PowerBarArrowsDown"}, rig.arrows);
  rig.stamina = Bar(rig.holder->transform(), "Stamina", {"StaminaIdle", "StaminaPulsingIdle"}, rig.pulse);
  rig.stamina->setFillAmount(1.f);
  bars->staminaBar = rig.stamina;
  bars->gameplayMode = rig.stage;
  bars->net = rig.net;

  engine::GameObject* character = engine::GameObject::Create("Character", rig.holder->transform());
  engine::GameObject* body = engine::GameObject::Create("Rig", character->transform());
  rig.animator = body->template AddComponent<engine::anim::Animator>();
  rig.animator->SetController("CharacterGameplay");
  shooter = body->template AddComponent<Shooter>();
  rig.leftHand = engine::GameObject::Create("LeftHand", body->transform())->transform();
  rig.rightHand = engine::GameObject::Create("RightHand", body->transform())->transform();
  rig.leftHand->setLocalPosition({-0.3f, 1.8f, 0.2f});
  rig.rightHand->setLocalPosition({0.3f, 1.8f, 0.2f});
  shooter->IKTargetBallForLeftHand = engine::GameObject::Create("IKTargetBallForLeftHand", rig.leftHand);
  shooter->IKTargetBallForRightHand = engine::GameObject::Create("IKTargetBallForRightHand", rig.rightHand);
  shooter->leftElbow = engine::GameObject::Create("LeftElbow", body->transform());
  shooter->rightElbow = engine::GameObject::Create("RightElbow", body->transform());
}

// The launchers' aim point: a rim 8 m beyond the stand.
inline engine::Transform* MakeRim(const std::string& name) {
  engine::Transform* rim = engine::GameObject::Create(name)->transform();
  rim->setPosition({0.f, 3.05f, 10.f});
  return rim;
}

// The engine fixture with either side (or both) built on the court, set up as the match director does.
class ShooterTest : public EngineTest {
 protected:
  static constexpr int kBalls = 24;

  void SetUp() override {
    EngineTest::SetUp();
    skills_ = MakeSkills();
    clock_ = MakeClock();
  }
  // The links a test may set are put back before the rig goes.
  void TearDown() override {
    engine::Random::ClearScript();
    MatchLinks::Reset();
    EngineTest::TearDown();
  }

  // The player's side up to its first ball being fetched (set-up, hand, skills, stand, GetBall).
  void BuildPlayer(bool leftHanded = false) {
    BuildHolder(player_, "Player", true, shooter_, ui_);
    ui_->power = player_.power;
    launcher_ = engine::GameObject::Create("BallLauncher")->AddComponent<BallLauncher>();
    launcher_->target = MakeRim("PlayerRim");
    launcher_->gameplayMode = player_.stage;
    launcher_->playerController = ui_;
    for (int i = 0; i < kBalls; ++i) player_.stage->balls.emplace_back(MakeBall<BallData>("Ball" + std::to_string(i)));
    player_.holder->SetActive(true);
    ui_->Initialize();
    shooter_->SetupPreferredHand(leftHanded);
    Step();  // everything starts; the clock sets itself up from the scene's match length
  }
  void StartPlayer(bool startClock = true) {
    shooter_->ApplyPlayerBoost(*skills_);
    shooter_->InitSetPosition();
    shooter_->GetBall();
    if (startClock) shooter_->StartTimer();
    shooter_->CanPlay = true;
  }

  // The opponent's side through its set-up (the target is chosen there); the court lists are loaded.
  void BuildOpponent() {
    QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::Initialize(false);  // the court positions are stored
    ai_ = engine::Assets::Add("DynamicAI", std::make_unique<DynamicAI>());
    ai_->passiveBehaviourShotsThreshold = 100;
    order_ = engine::Assets::Add("AIGamesOrder", std::make_unique<AIGamesOrder>());
    order_->initializationStatus = AIGamesOrder::kParsed;
    order_->aIGamesData.gamesArray = {{"Court 1", {3, 5}}, {"Court 2", {7, 8, 9}}};
    BuildHolder(opponent_, "Opponent", false, cpu_, cpuBars_);
    cpuBars_->selectedAI = ai_;
    cpuBars_->AIgamesOrderSO = order_;
    launcherCPU_ = engine::GameObject::Create("BallLauncherCPU")->AddComponent<BallLauncherCPU>();
    launcherCPU_->target = MakeRim("OpponentRim");
    launcherCPU_->gameplayMode = opponent_.stage;
    for (int i = 0; i < kBalls; ++i)
      opponent_.stage->balls.emplace_back(MakeBall<BallDataCPU>("BallCPU" + std::to_string(i), {-1.f, 0.5f, 2.f}));
    opponent_.holder->SetActive(true);
    cpuBars_->Initialize();
    Step();
  }
  // The director's start for the opponent: the plan, the left hand, skills, stand and the first ball.
  void StartOpponent(int plannedShots) {
    cpu_->CalculateDelayBetweenShots(plannedShots);
    cpu_->LeftHand = true;
    cpu_->SetupPreferredHand(false);
    cpu_->ApplyPlayerBoost(*skills_);
    cpu_->InitSetPosition();
    cpu_->GetBall();
  }

  // Runs until the shooter holds a ball and is not jumping.
  template <class Shooter>
  void UntilHolding(Shooter* shooter) {
    ASSERT_TRUE(RunUntil([shooter] { return shooter->hasBall && !shooter->shooting; }, 600));
  }
  // Runs until the shooter's power bar starts; returns that frame.
  template <class Shooter>
  int UntilBarStarts(Shooter* shooter) {
    shooter->shootEnabledTime = -1000.0;
    EXPECT_TRUE(RunUntil([shooter] { return shooter->shootEnabledTime != -1000.0; }, 600));
    return Frame();
  }
  // Runs until the ball has left the shooter's hand (the launch); returns that frame.
  int UntilLaunched(engine::Transform* ball) {
    EXPECT_TRUE(RunUntil([ball] { return ball->parent() == nullptr; }, 600));
    return Frame();
  }

  static int Frame() { return engine::Time::frameCount(); }

  // A press (or a release) of the primary pointer, seen in the next frame.
  static void Press(engine::Vector2 at = {100.f, 100.f}) { engine::Input::PointerDown(at); }
  static void Release() { engine::Input::PointerUp(); }

  // One player shot: press with the ball in the hand, release `k` frames after the bar starts (k >= 1); the
  // bar starts `jitter` seconds late. Returns the bar's start frame.
  int PlayerShot(int k, double jitter = 0.0) {
    UntilHolding(shooter_);
    engine::Random::Script({jitter});
    Press();
    const int bar = UntilBarStarts(shooter_);
    Step(k - 1);
    Release();
    Step();
    return bar;
  }

  std::unique_ptr<SkillsConfigSO> skills_;
  TimerTickGameplay* clock_ = nullptr;
  ShooterRig player_;
  PlayerController* shooter_ = nullptr;
  PlayerControllerUI* ui_ = nullptr;
  BallLauncher* launcher_ = nullptr;
  ShooterRig opponent_;
  PlayerControllerCPU* cpu_ = nullptr;
  PlayerControllerUICPU* cpuBars_ = nullptr;
  BallLauncherCPU* launcherCPU_ = nullptr;
  DynamicAI* ai_ = nullptr;
  AIGamesOrder* order_ = nullptr;
};

}  // namespace rackshot::testing
