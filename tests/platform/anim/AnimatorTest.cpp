/*
 * Runs an Animator frame by frame at 1/60 s and checks states, clip time, events, IK values and
 * log lines against worked-out numbers. The fixture puts an Animator and a Listener on one object:
 * clip events reach the Listener as messages, and it notes each with its frame. Controllers come
 * from the ExampleShooter content or from small JSON texts inside the tests. Play and SetTrigger
 * act in the next Step, so tests make the call, step, then look. Frame numbers count from the
 * first Step as frame 1, so an added Step shifts the expected frames after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::MessageArg;
using engine::Time;
using engine::anim::Animator;
using engine::anim::AnimatorController;
using engine::anim::AnimatorUpdateMode;
using engine::anim::AvatarIKGoal;
using engine::anim::AvatarIKHint;
using nlohmann::json;

// One event as it was received. The default comparison lets whole lists be checked at once, so
// order, frame and argument must all match.
struct Heard {
  int frame;
  std::string name;
  std::string arg;
  friend bool operator==(const Heard&, const Heard&) = default;
};

// GoogleTest prints through this operator when a comparison of Heard values fails; without it the
// values would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const Heard& h) {
  return out << "{" << h.frame << ", " << h.name << ", " << h.arg << "}";
}

// The leading letter keeps the argument types apart: int 7 becomes "i7", while a string "7" would
// be "s7". Floats go through std::to_string and so carry six decimals, 0.5 giving "f0.500000". An
// event without an argument gives an empty text.
std::string Shown(const MessageArg& arg) {
  if (std::holds_alternative<int>(arg)) return "i" + std::to_string(std::get<int>(arg));
  if (std::holds_alternative<float>(arg)) return "f" + std::to_string(std::get<float>(arg));
  if (std::holds_alternative<std::string>(arg)) return "s" + std::get<std::string>(arg);
  return "";
}

// Sits beside the animator and writes down every event, phase and IK call it sees.
class Listener : public engine::Behaviour {
 public:
  std::vector<Heard> heard;
  // Called after the event has been noted, so an event whose handler swaps, deactivates or
  // destroys something is still in the list.
  std::function<void(const std::string&)> onEvent;
  std::function<void(Listener&, int)> onIK;

  // A clip event finds a receiver only under a name declared here. An event with a new name needs
  // an entry in this list, or it ends as a "no receiver" warning and is not recorded.
  void Awake() override {
    for (const char* name : {"TakeBall", "BeginOfJump", "StartFillingPrecisionBar", "ShootEnabled", "ShootDisabled",
                             "EndOfJump", "TurnOffShootLayer", "Squeak", "A", "B", "C", "Hop"}) {
      // Each handler keeps its own copy of the name, which is how one lambda body can tell the
      // events apart.
      const std::string n = name;
      DeclareMessage(n, engine::MessageTable::Handler([this, n](const MessageArg& arg) {
                       heard.push_back({Time::frameCount(), n, Shown(arg)});
                       if (onEvent) onEvent(n);
                     }));
    }
  }
  void Update() override { phases.push_back("Update"); }
  void LateUpdate() override { phases.push_back("LateUpdate"); }
  // The phase is noted before the hook runs, so the order check does not depend on what the hook
  // does.
  void OnAnimatorIK(int layer) override {
    phases.push_back("IK" + std::to_string(layer));
    if (onIK) onIK(*this, layer);
  }

  std::vector<Heard> Named(const std::string& name) const {
    std::vector<Heard> out;
    for (const auto& h : heard)
      if (h.name == name) out.push_back(h);
    return out;
  }
  // Frame phases in call order. Event names are not added by themselves; a test that wants them in
  // between pushes them from onEvent.
  std::vector<std::string> phases;
};

// Both components sit on the object named "Player", and that name appears in the expected
// warnings.
class AnimatorTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    object_ = GameObject::Create("Player");
    animator_ = object_->AddComponent<Animator>();
    listener_ = object_->AddComponent<Listener>();
  }

  void UseShooter() { ASSERT_TRUE(animator_->SetController("ExampleShooter")); }
  // The name "Test" given here is the one the controller's error lines are expected to carry.
  void Use(const json& data) { animator_->setRuntimeAnimatorController(AnimatorController::FromJson(data, "Test")); }
  // States are compared by the hash of their short name, without the layer name in front.
  int StateHash(int layer = 0) const { return animator_->GetCurrentAnimatorStateInfo(layer).shortNameHash; }

  GameObject* object_ = nullptr;
  Animator* animator_ = nullptr;
  Listener* listener_ = nullptr;
};

// A looping clip of 0.025 s with events at 0.005 and 0.02: at 1/60 s frames one update can wrap.
json ShortLoop() {
  // The later event is listed first, yet the tests expect A before B within a cycle: firing
  // follows clip time, not the order in the data. A 1/60 s frame covers two thirds of this clip,
  // so a wrap comes at least every second frame.
  return json::parse(R"({
    "layers": [ { "states": [ { "name": "Spin", "clip": "Spin", "length": 0.025, "loop": true } ] } ],
    "events": { "Spin": [ { "time": 0.02, "function": "B", "float": 0.5 },
                          { "time": 0.005, "function": "A", "int": 7 } ] }
  })");
}

// ---- clip time, speed parameters and event frames

struct EventFrameCase {
  float jumpSpeed;
  int updates;  // updates in the jump state until the event, the first one included
};

class AnimatorEventFrames : public AnimatorTest, public ::testing::WithParamInterface<EventFrameCase> {};

// The jump starts in frame 2, and that frame already advances its clip. At speed 1 the event at
// 0.5 s needs 30 updates, so it is due in frame 2 + 30 - 1 = 31; at speed 2 it needs 15 and is due
// in frame 16.
TEST_P(AnimatorEventFrames, FireInTheFrameTheClipTimeReachesThemAtTheParameterSpeed) {
  UseShooter();
  animator_->SetFloat("JumpSpeed", GetParam().jumpSpeed);
  animator_->Play("IdleWithBall");
  Step();
  animator_->SetTrigger("JumpTrigger");
  Step();
  const int jumpFrame = Time::frameCount();
  EXPECT_EQ(StateHash(), Animator::StringToHash("Jump"));
  // An event at 0 fires in the first update of the state.
  EXPECT_EQ(listener_->Named("BeginOfJump"), (std::vector<Heard>{{jumpFrame, "BeginOfJump", ""}}));

  // One update of the jump has already run, so this stops one short of the event: at speed 1, 28
  // more make 29 of 30. The single Step below then has to fire it, which catches an event that
  // comes a frame early or late.
  Step(GetParam().updates - 2);
  EXPECT_TRUE(listener_->Named("StartFillingPrecisionBar").empty());
  Step();
  EXPECT_EQ(listener_->Named("StartFillingPrecisionBar"),
            (std::vector<Heard>{{jumpFrame + GetParam().updates - 1, "StartFillingPrecisionBar", ""}}));
}

// The event sits at 0.5 s of the clip: 0.5 / (speed / 60) updates of 1/60 s, exactly.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorEventFrames,
                         ::testing::Values(EventFrameCase{1.f, 30}, EventFrameCase{2.f, 15}, EventFrameCase{0.5f, 60},
                                           EventFrameCase{1.5f, 20}));

TEST_F(AnimatorTest, JumpEventsComeInTimeOrderAndTheClipEndFiresBeforeTheNextState) {
  UseShooter();
  animator_->Play("Jump");
  // Play comes before the first Step, so frame 1 is already the first jump update and the frame
  // number equals the number of updates in the clip.
  Step(80);  // 1.2 s clip: ends in frame 72
  std::vector<std::string> names;
  for (const auto& h : listener_->heard) names.push_back(h.name);
  EXPECT_EQ(names, (std::vector<std::string>{"BeginOfJump", "StartFillingPrecisionBar", "ShootEnabled", "ShootDisabled",
                                             "EndOfJump"}));
  EXPECT_EQ(listener_->Named("EndOfJump").front().frame, 72);
  // Jump hands over to Idle by itself at its end, with no trigger set. Frames 73 to 80 then give
  // Idle 8 updates, 0.133 s of its 2 s clip, a normalized time of about 0.067.
  EXPECT_EQ(StateHash(), Animator::StringToHash("Idle"));
  // The rest of frame 72 went into Idle.
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, (8.0 / 60.0) / 2.0, 1e-5);
}

// The new speed scales only the time still to come. The 0.3 s already played stay as they are; a
// recomputation from the start at speed 3 would jump to 0.9 s, beyond the end of the clip.
TEST_F(AnimatorTest, SpeedParameterChangedMidwayAppliesFromTheNextUpdate) {
  UseShooter();
  animator_->Play("PickUp");  // 0.8 s, TakeBall at 0.6 s, speed "GetBallSpeed"
  Step(18);                   // 0.3 s of clip
  animator_->SetFloat("GetBallSpeed", 3.f);
  Step(5);  // 0.3 + 5 x 0.05 = 0.55
  EXPECT_TRUE(listener_->Named("TakeBall").empty());
  // This step brings the clip to exactly 0.6 s. An event on the end of an update's time range
  // belongs to that update, so it fires in frame 24 and not in 25.
  Step();
  ASSERT_EQ(listener_->Named("TakeBall").size(), 1u);
  EXPECT_EQ(listener_->Named("TakeBall").front().frame, 24);
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).speedMultiplier, 3.f);
}

TEST_F(AnimatorTest, LoopingClipFiresTheWrappedPartInOrderWithArguments) {
  Use(ShortLoop());
  Step(3);
  // Frame 1: [0, 0.0167] -> A. Frame 2: (0.0167, 0.0333] -> B at 0.02, wrap, A at 0.03. Frame 3: B at 0.045.
  EXPECT_EQ(listener_->heard,
            (std::vector<Heard>{{1, "A", "i7"}, {2, "B", "f0.500000"}, {2, "A", "i7"}, {3, "B", "f0.500000"}}));
  // Normalized time keeps counting whole cycles on a forward loop: 0.05 s of a 0.025 s clip reads
  // 2, not 0.
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, (3.0 / 60.0) / 0.025, 1e-5);
}

TEST_F(AnimatorTest, NegativeAnimatorSpeedPlaysBackwardsAndStopsAtTheStart) {
  Use(json::parse(R"({
    "layers": [ { "states": [ { "name": "S", "clip": "S", "length": 1.0 } ] } ],
    "events": { "S": [ { "time": 0.1, "function": "A" }, { "time": 0.2, "function": "B" } ] }
  })"));
  // The third argument is normalized time: 0.25 of a 1 s clip starts at 0.25 s, beyond both
  // events. The one forward step moves further away from them.
  animator_->Play("S", 0, 0.25f);
  Step();
  listener_->heard.clear();
  animator_->setSpeed(-1.f);
  // 30 steps back are 0.5 s from about 0.267 s, more than the clip has left. It passes 0.2 and
  // then 0.1, so B comes before A, and it stops at 0 instead of going negative.
  Step(30);
  ASSERT_EQ(listener_->heard.size(), 2u);
  EXPECT_EQ(listener_->heard[0].name, "B");
  EXPECT_EQ(listener_->heard[1].name, "A");
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);

  // A looping clip wraps backwards through its start.
  Use(ShortLoop());
  // The speed of -1 outlives the change of controller. From 0, frame 32 wraps back to 0.0083 s and
  // passes B at 0.02. Frame 33 passes A at 0.005, wraps again to 0.0167 s and passes B once more.
  listener_->heard.clear();
  Step(2);
  EXPECT_EQ(listener_->heard, (std::vector<Heard>{{32, "B", "f0.500000"}, {33, "A", "i7"}, {33, "B", "f0.500000"}}));
  // Two frames back are -1.333 cycles. The expected value is that plus 2, or 0.667, since backward
  // wrapping keeps the time within the clip.
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0 - (2.0 / 60.0) / 0.025, 1e-5);
}

// ---- Play, triggers and transitions

TEST_F(AnimatorTest, PlayTakesEffectAtTheNextAnimationUpdate) {
  UseShooter();
  Step();
  animator_->Play("Jump");
  // Play only leaves a request: until the next update the old state is still the one reported.
  EXPECT_EQ(StateHash(), Animator::StringToHash("Idle"));
  Step();
  const auto info = animator_->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Jump"));
  EXPECT_TRUE(info.IsName("Jump"));
  // A state answers to its short name and also to the layer name and state name joined by a dot.
  EXPECT_TRUE(info.IsName("Base Layer.Jump"));
  EXPECT_FLOAT_EQ(info.length, 1.2f);
  EXPECT_NEAR(info.normalizedTime, (1.0 / 60.0) / 1.2, 1e-6);

  // Without a time, playing the current state again keeps it going; with a time it restarts there.
  Step(5);
  animator_->Play("Jump");
  Step();
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, (7.0 / 60.0) / 1.2, 1e-6);
  animator_->Play(Animator::StringToHash("Jump"), 0, 0.f);
  Step();
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, (1.0 / 60.0) / 1.2, 1e-6);
  // The restart at time 0 passes the event at 0 a second time. Playing the current state without a
  // time added none, or there would be three.
  EXPECT_EQ(listener_->Named("BeginOfJump").size(), 2u);
}

TEST_F(AnimatorTest, UnknownStatesAndParametersWarnAndChangeNothing) {
  UseShooter();
  animator_->Play("Nowhere");
  animator_->SetFloat("Nothing", 1.f);
  // An existing parameter of the wrong type gets a different warning from one that does not exist.
  animator_->SetTrigger("JumpSpeed");  // a float, not a trigger
  Step();
  EXPECT_EQ(StateHash(), Animator::StringToHash("Idle"));
  EXPECT_TRUE(log().Contains("Animator (Player): state 'Nowhere' could not be found"));
  EXPECT_TRUE(log().Contains("Animator (Player): Parameter 'Nothing' does not exist."));
  EXPECT_TRUE(log().Contains("Animator (Player): Parameter 'JumpSpeed' is of another type."));
  // Wrong names in calls are warnings only; the error lines are left for faults in the controller
  // content.
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesIt) {
  UseShooter();
  animator_->Play("Jump");
  Step();
  animator_->SetTrigger("GetBall");  // no transition from Jump on it
  Step(30);
  EXPECT_TRUE(animator_->IsTriggerSet("GetBall"));
  EXPECT_EQ(StateHash(), Animator::StringToHash("Jump"));

  // Jump ends in Idle, and the next update takes Idle -> PickUp with the trigger.
  ASSERT_TRUE(RunUntil([&] { return StateHash() != Animator::StringToHash("Jump"); }, 100));
  // One update does not go through both changes: the frame that ends Jump stays in Idle even
  // though GetBall is waiting, and the trigger is spent a frame later.
  EXPECT_EQ(StateHash(), Animator::StringToHash("Idle"));
  Step();
  EXPECT_EQ(StateHash(), Animator::StringToHash("PickUp"));
  EXPECT_FALSE(animator_->IsTriggerSet("GetBall"));

  // Consumed once: PickUp -> IdleWithBall at its end, and it stays there.
  Step(60);
  EXPECT_EQ(StateHash(), Animator::StringToHash("IdleWithBall"));
  EXPECT_EQ(listener_->Named("TakeBall").size(), 1u);
}

TEST_F(AnimatorTest, HistoryKeepsCallsAndStateChangesInOrder) {
  using engine::anim::AnimatorCallKind;
  UseShooter();
  animator_->Play("IdleWithBall");
  Step();
  animator_->SetTrigger("JumpTrigger");
  Step();
  std::vector<std::tuple<int, AnimatorCallKind, int, std::string>> seen;
  // Only these four fields of a history entry are compared.
  for (const auto& call : animator_->history()) seen.emplace_back(call.frame, call.kind, call.layer, call.name);
  // Calls made before the first Step carry frame 0, and calls that belong to no layer carry -1.
  // The default state set along with the controller leaves no StateEntered entry of its own.
  EXPECT_EQ(seen, (std::vector<std::tuple<int, AnimatorCallKind, int, std::string>>{
                      {0, AnimatorCallKind::ControllerSet, -1, "ExampleShooter"},
                      {0, AnimatorCallKind::Play, 0, "IdleWithBall"},
                      {1, AnimatorCallKind::StateEntered, 0, "IdleWithBall"},
                      {1, AnimatorCallKind::SetTrigger, -1, "JumpTrigger"},
                      {2, AnimatorCallKind::StateEntered, 0, "Jump"}}));
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
  UseShooter();
  animator_->Play("Jump");
  Step();
  animator_->SetTrigger("GetBall");
  animator_->ResetTrigger("GetBall");
  // Jump needs 72 updates, so this leaves time to reach Idle and for a trigger still set to start
  // PickUp.
  Step(90);
  EXPECT_EQ(StateHash(), Animator::StringToHash("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionFiresFromEveryStateButNotIntoItself) {
  UseShooter();
  animator_->Play("Jump");
  Step();
  animator_->SetTrigger("TimeUp");
  Step();
  EXPECT_EQ(StateHash(), Animator::StringToHash("TimeUp"));
  // The second trigger finds TimeUp already running. The clip is not restarted, so it has 1 + 10
  // updates behind it, and the trigger stays set because no transition used it.
  animator_->SetTrigger("TimeUp");
  Step(10);
  EXPECT_EQ(StateHash(), Animator::StringToHash("TimeUp"));
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 11.0 / 60.0, 1e-6);
  EXPECT_TRUE(animator_->IsTriggerSet("TimeUp"));
}

TEST_F(AnimatorTest, ConditionsOnBoolIntAndFloatParameters) {
  Use(json::parse(R"({
    "parameters": [ { "name": "Ready", "type": "bool" }, { "name": "Count", "type": "int", "default": 1 },
                    { "name": "Blend", "type": "float", "default": 0.5 } ],
    "layers": [ { "defaultState": "Wait", "states": [ { "name": "Wait" }, { "name": "Go" }, { "name": "Done" } ],
      "transitions": [
        { "from": ["Wait"], "to": "Go", "conditions": [ { "parameter": "Ready", "value": true },
                                                       { "parameter": "Count", "op": ">", "value": 2 } ] },
        { "from": ["Go"], "to": "Done", "conditions": [ { "parameter": "Blend", "op": "<", "value": 0.25 } ] } ] } ]
  })"));
  // Conditions of one transition must all hold. Ready is now true, but Count still has its default
  // 1 and fails "> 2", so three updates change nothing.
  animator_->SetBool("Ready", true);
  Step(3);
  EXPECT_EQ(StateHash(), Animator::StringToHash("Wait"));
  animator_->SetInteger("Count", 3);
  Step();
  EXPECT_EQ(StateHash(), Animator::StringToHash("Go"));
  // Go is left only once Blend falls below 0.25; its default 0.5 has held the state there until
  // now.
  animator_->SetFloat("Blend", 0.2f);
  Step();
  EXPECT_EQ(StateHash(), Animator::StringToHash("Done"));
  EXPECT_EQ(animator_->GetInteger("Count"), 3);
  EXPECT_TRUE(animator_->GetBool("Ready"));
}

TEST_F(AnimatorTest, ExitTimeTransitionFiresTheOldStateEventsFirstThenTheNewOnesInTheSameFrame) {
  Use(json::parse(R"({
    "layers": [ { "states": [ { "name": "First", "clip": "First", "length": 0.02 },
                              { "name": "Second", "clip": "Second", "length": 1.0 } ],
      "transitions": [ { "from": ["First"], "to": "Second", "atEnd": true } ] } ],
    "events": { "First": [ { "time": 0.02, "function": "A" } ], "Second": [ { "time": 0.0, "function": "B" } ] }
  })"));
  // The first update ends at 0.0167 s, just short of the 0.02 s clip. The second plays the missing
  // 0.0033 s, fires A, changes state and spends the remaining 0.0133 s in Second, whose event at 0
  // fires in the same frame.
  Step(2);
  EXPECT_EQ(listener_->heard, (std::vector<Heard>{{2, "A", ""}, {2, "B", ""}}));
  // 1/30 s went by: 0.02 in First, the rest in Second.
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0 / 60.0 - 0.02, 1e-6);
}

TEST_F(AnimatorTest, ExitTimeWithConditionsWaitsForTheNextCycleOrLeavesAFinishedClipAtOnce) {
  Use(json::parse(R"({
    "parameters": [ { "name": "Go", "type": "bool" } ],
    "layers": [ { "states": [ { "name": "Loop", "clip": "Loop", "length": 0.1, "loop": true },
                              { "name": "Once", "clip": "Once", "length": 0.1 }, { "name": "End" } ],
      "transitions": [
        { "from": ["Loop"], "to": "Once", "exitTime": 0.5, "conditions": [ { "parameter": "Go", "value": true } ] },
        { "from": ["Once"], "to": "End", "exitTime": 0.5, "conditions": [ { "parameter": "Go", "value": false } ] } ] } ],
    "events": { "Loop": [ { "time": 0.07, "function": "A" } ], "Once": [ { "time": 0.0, "function": "B" } ] }
  })"));
  Step(8);  // 1.33 cycles
  // The exit point at 0.5 cycles went by while Go was false, and setting Go now, at 1.33 cycles,
  // does not make up for it. The next crossing is at 1.5 cycles, 0.15 s, which is frame 9.
  animator_->SetBool("Go", true);
  Step(3);  // the cycle reaches 1.5 in frame 9
  // A at 0.07 s falls in frame 5, which ends at 0.083 s. Its next turn would be at 0.17 s, after
  // the loop has been left.
  EXPECT_EQ(listener_->heard, (std::vector<Heard>{{5, "A", ""}, {9, "B", ""}}));
  EXPECT_EQ(StateHash(), Animator::StringToHash("Once"));

  Step(10);  // Once is past its exit time; it stays while the condition fails
  EXPECT_EQ(StateHash(), Animator::StringToHash("Once"));
  // A clip that does not loop never crosses its exit time again, so waiting for a crossing would
  // hold the state for good. Having passed it is enough, and the condition alone decides.
  animator_->SetBool("Go", false);
  Step();
  EXPECT_EQ(StateHash(), Animator::StringToHash("End"));
}

// ---- time modes

TEST_F(AnimatorTest, UnscaledModeRunsWhileTheTimeScaleIsZeroAndNormalModeFreezes) {
  // The second animator plays the same loop on unscaled time, so the two differ only in their time
  // mode and in the object they sit on.
  auto* paused = GameObject::Create("Menu");
  auto* menuAnimator = paused->AddComponent<Animator>();
  auto* menuListener = paused->AddComponent<Listener>();
  menuAnimator->setRuntimeAnimatorController(AnimatorController::FromJson(ShortLoop(), "Loop"));
  menuAnimator->setUpdateMode(AnimatorUpdateMode::UnscaledTime);
  Use(ShortLoop());

  Time::setTimeScale(0.f);
  Step(3);
  EXPECT_TRUE(listener_->heard.empty());
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
  // The paused game still gives the menu its three frames of 1/60 s, and with them the same four
  // events as in the plain looping test.
  EXPECT_EQ(menuListener->heard.size(), 4u);
  EXPECT_NEAR(menuAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, (3.0 / 60.0) / 0.025, 1e-5);

  // A frozen animator still takes Play; its clip stands still.
  Use(json::parse(R"({ "layers": [ { "states": [ { "name": "A", "length": 1 }, { "name": "B", "length": 1 } ] } ] })"));
  animator_->Play("B");
  Step();
  EXPECT_EQ(StateHash(), Animator::StringToHash("B"));
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);

  // Clip time goes on from where it stood: one scaled frame is 1/60 of the 1 s clip, with nothing
  // caught up for the frozen frames.
  Time::setTimeScale(1.f);
  Step();
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0 / 60.0, 1e-6);
}

// ---- layers

TEST_F(AnimatorTest, LayerWeightsAreClampedAndEventsOfAWeightlessLayerStayQuiet) {
  UseShooter();
  const int shootLayer = animator_->GetLayerIndex("Shoot Layer");
  ASSERT_EQ(shootLayer, 1);
  EXPECT_FLOAT_EQ(animator_->GetLayerWeight(shootLayer), 0.f);
  // The base layer keeps weight 1 whatever is set; other layers take the value clamped to 0 to 1.
  animator_->SetLayerWeight(0, 0.3f);
  EXPECT_FLOAT_EQ(animator_->GetLayerWeight(0), 1.f);
  animator_->SetLayerWeight(shootLayer, 1.4f);
  EXPECT_FLOAT_EQ(animator_->GetLayerWeight(shootLayer), 1.f);
  animator_->SetLayerWeight(shootLayer, -0.2f);
  EXPECT_FLOAT_EQ(animator_->GetLayerWeight(shootLayer), 0.f);

  // At weight 0 the layer still takes the trigger and plays its clip. After 40 updates the 0.5 s
  // release is over and the layer is back in Empty; only its events were held back.
  animator_->SetTrigger("Shoot");
  Step(40);
  EXPECT_EQ(StateHash(shootLayer), Animator::StringToHash("Empty"));
  EXPECT_TRUE(listener_->Named("TurnOffShootLayer").empty());

  animator_->SetLayerWeight(shootLayer, 1.f);
  listener_->onEvent = [&](const std::string& name) {
    if (name == "TurnOffShootLayer") animator_->SetLayerWeight(shootLayer, 0.f);
  };
  animator_->SetTrigger("Shoot");
  Step(40);
  ASSERT_EQ(listener_->Named("TurnOffShootLayer").size(), 1u);
  // The trigger is set after frame 40, so frame 41 is the release's first update. 0.4 s are 24
  // updates, which puts the event in frame 64.
  EXPECT_EQ(listener_->Named("TurnOffShootLayer").front().frame, 40 + 1 + 23);  // 0.4 s into the release
  EXPECT_FLOAT_EQ(animator_->GetLayerWeight(shootLayer), 0.f);
  // Layer 0 went its own way meanwhile.
  EXPECT_EQ(StateHash(0), Animator::StringToHash("Idle"));
}

// ---- frame order and IK

TEST_F(AnimatorTest, EventsComeAfterUpdateThenIKThenLateUpdate) {
  UseShooter();
  animator_->Play("Jump");
  // Adding event names to the phase list puts them in one sequence with Update, IK and LateUpdate,
  // so their order can be compared directly.
  listener_->onEvent = [&](const std::string& name) { listener_->phases.push_back(name); };
  Step();
  EXPECT_EQ(listener_->phases, (std::vector<std::string>{"Update", "BeginOfJump", "IK0", "LateUpdate"}));
}

TEST_F(AnimatorTest, IKPassRecordsGoalsHintsAndLookAtSetInIt) {
  UseShooter();
  listener_->onIK = [&](Listener&, int) {
    animator_->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.75f);
    animator_->SetIKPosition(AvatarIKGoal::RightHand, {1.f, 2.f, 3.f});
    // A weight above 1 is stored as 1, as the check on rotationWeight below expects.
    animator_->SetIKRotationWeight(AvatarIKGoal::RightHand, 2.f);
    animator_->SetIKHintPosition(AvatarIKHint::RightElbow, {0.f, 1.f, 0.f});
    animator_->SetIKHintPositionWeight(AvatarIKHint::RightElbow, 0.5f);
    animator_->SetLookAtWeight(0.1f, 0.8f, 1.f, 0.f, 1.f);
    animator_->SetLookAtPosition({0.f, 3.f, 10.f});
    animator_->SetTarget(engine::anim::AvatarTarget::RightHand, 0.4f);
  };
  Step();
  const auto& ik = animator_->ik();
  EXPECT_EQ(ik.frame, 1);
  EXPECT_EQ(ik.layersCalled, 1);  // only the base layer asks for IK
  EXPECT_FLOAT_EQ(ik.goal(AvatarIKGoal::RightHand).positionWeight, 0.75f);
  EXPECT_EQ(ik.goal(AvatarIKGoal::RightHand).position, engine::Vector3(1.f, 2.f, 3.f));
  EXPECT_FLOAT_EQ(ik.goal(AvatarIKGoal::RightHand).rotationWeight, 1.f);
  EXPECT_FLOAT_EQ(ik.goal(AvatarIKGoal::LeftHand).positionWeight, 0.f);
  EXPECT_FLOAT_EQ(ik.hint(AvatarIKHint::RightElbow).positionWeight, 0.5f);
  EXPECT_FLOAT_EQ(ik.lookAt.weight, 0.1f);
  EXPECT_FLOAT_EQ(ik.lookAt.bodyWeight, 0.8f);
  EXPECT_EQ(ik.lookAt.position, engine::Vector3(0.f, 3.f, 10.f));
  ASSERT_TRUE(ik.target.has_value());
  EXPECT_EQ(*ik.target, engine::anim::AvatarTarget::RightHand);

  // Each pass starts from nothing: what is not set again is gone.
  listener_->onIK = nullptr;
  Step();
  EXPECT_FLOAT_EQ(animator_->ik().goal(AvatarIKGoal::RightHand).positionWeight, 0.f);
  EXPECT_FALSE(animator_->ik().target.has_value());
}

// ---- controller, lifetime and content

TEST_F(AnimatorTest, ExampleControllerLoadsFromContentWithItsClipList) {
  // The clip list names clips, not states, and covers both layers: the release clip of the second
  // layer comes last.
  UseShooter();
  EXPECT_EQ(animator_->runtimeAnimatorController()->name(), "ExampleShooter");
  std::vector<std::pair<std::string, float>> clips;
  for (const auto& clip : animator_->animationClips()) clips.emplace_back(clip.name, clip.length);
  EXPECT_EQ(clips, (std::vector<std::pair<std::string, float>>{{"Idle_Animation", 2.f},
                                                               {"PickUpBall_Animation", 0.8f},
                                                               {"IdleWithBall_Animation", 1.f},
                                                               {"Jump_Animation", 1.2f},
                                                               {"TimeUp_Animation", 1.f},
                                                               {"Release_Animation", 0.5f}}));
  EXPECT_EQ(animator_->layerCount(), 2);
  EXPECT_EQ(animator_->GetLayerName(1), "Shoot Layer");
  EXPECT_TRUE(log().errors().empty());
  // Loaded once, shared.
  EXPECT_EQ(AnimatorController::Load("ExampleShooter"), animator_->runtimeAnimatorController());
}

TEST_F(AnimatorTest, SwappingTheControllerRebindsParametersAndStates) {
  // JumpSpeed is moved off its default of 1 here so that a value carried over the swap would show.
  UseShooter();
  animator_->SetFloat("JumpSpeed", 2.f);
  animator_->Play("Jump");
  Step();
  Use(ShortLoop());
  // A new controller stands in its first state at once, without a Step. Coming back to the shooter
  // does not bring back the old Jump state or the speed of 2; both begin again from their
  // defaults.
  EXPECT_EQ(StateHash(), Animator::StringToHash("Spin"));
  EXPECT_EQ(animator_->layerCount(), 1);
  UseShooter();
  EXPECT_FLOAT_EQ(animator_->GetFloat("JumpSpeed"), 1.f);
  EXPECT_EQ(StateHash(), Animator::StringToHash("Idle"));
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
}

TEST_F(AnimatorTest, AHandlerThatSwapsTheControllerEndsTheUpdate) {
  Use(json::parse(R"({
    "layers": [ { "states": [ { "name": "S", "clip": "S", "length": 1.0 } ] } ],
    "events": { "S": [ { "time": 0.0, "function": "A" }, { "time": 0.0, "function": "B" } ] }
  })"));
  listener_->onEvent = [&](const std::string& name) {
    // The swap happens while the old clip still has B due at the same time. The rest of that
    // update is dropped, so B is not heard and the new controller first advances in frame 2.
    if (name == "A") Use(ShortLoop());
  };
  Step();
  EXPECT_EQ(listener_->heard, (std::vector<Heard>{{1, "A", ""}}));
  Step();
  EXPECT_EQ(listener_->heard.back().name, "A");  // the new controller's first event
  // The argument tells the two A events apart: the old controller's A has none, the new one's
  // carries 7.
  EXPECT_EQ(listener_->heard.back().arg, "i7");
}

TEST_F(AnimatorTest, DeactivatingInAHandlerStopsTheUpdateAndReactivationRestartsTheDefaultState) {
  Use(ShortLoop());
  listener_->onEvent = [&](const std::string& name) {
    if (name == "B") object_->SetActive(false);
  };
  // B switches the object off in frame 2, so the A due later in that same update is dropped, and
  // frames 3 and 4 bring nothing.
  Step(4);
  EXPECT_EQ(listener_->heard, (std::vector<Heard>{{1, "A", "i7"}, {2, "B", "f0.500000"}}));
  listener_->onEvent = nullptr;
  // Reactivation puts the clip back to 0 before any Step. That is why A at 0.005 s comes again in
  // frame 5 instead of playback going on after B.
  object_->SetActive(true);
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
  Step();
  EXPECT_EQ(listener_->heard.back(), (Heard{5, "A", "i7"}));
}

TEST_F(AnimatorTest, DestroyingTheObjectInAHandlerIsSafe) {
  Use(ShortLoop());
  listener_->onEvent = [&](const std::string&) { engine::DestroyImmediate(object_); };
  Step(3);
  // The object is gone since the first event in frame 1, and object_, animator_ and listener_
  // point to nothing valid. Only the frame count may be read here.
  EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(AnimatorTest, EventNobodyDeclaresIsAWarning) {
  Use(json::parse(R"({
    "layers": [ { "states": [ { "name": "S", "clip": "S", "length": 1.0 } ] } ],
    "events": { "S": [ { "time": 0.0, "function": "Nobody" }, { "time": 0.0, "function": "C", "string": "x" } ] }
  })"));
  // The missing receiver costs only its own event: C is due at the same time and still arrives,
  // with its string argument.
  Step();
  EXPECT_TRUE(log().Contains("SendMessage Nobody has no receiver! (Player)"));
  EXPECT_EQ(listener_->heard, (std::vector<Heard>{{1, "C", "sx"}}));
}

TEST_F(AnimatorTest, BadContentGivesErrorLinesAndASafeController) {
  // A failed load returns false and leaves the animator without a controller.
  EXPECT_FALSE(animator_->SetController("NoSuchController"));
  EXPECT_TRUE(log().ContainsError(
      "Animator controller 'NoSuchController' not found in content/animators/NoSuchController.json"));
  EXPECT_FALSE(animator_->SetController("../secrets"));
  EXPECT_EQ(animator_->runtimeAnimatorController(), nullptr);

  // Each of these faults must give its own error line while the rest of the data is kept. Only the
  // last transition, from A to B on trigger T, is complete.
  Use(json::parse(R"({
    "parameters": [ { "name": "T", "type": "trigger" }, { "type": "float" }, { "name": "W", "type": "vector" } ],
    "layers": [ { "defaultState": "Missing",
      "states": [ { "name": "A", "clip": "A", "length": -1 }, { "name": "A" }, { "name": "B", "speedParameter": "T" } ],
      "transitions": [ { "from": ["A"], "to": "Nowhere", "trigger": "T" },
                       { "from": ["A"], "to": "B" },
                       { "from": ["A"], "to": "B", "conditions": [ { "parameter": "Q", "value": 1 } ] },
                       { "from": ["A"], "to": "B", "trigger": "T" } ] } ],
    "events": { "A": [ { "time": 5, "function": "Late" }, { "time": 0 } ], "Other": [] }
  })"));
  for (const char* line :
       {"Animator controller 'Test': a parameter without a name was skipped",
        "Animator controller 'Test': parameter 'W' has the unknown type 'vector'",
        "Animator controller 'Test': state 'A' has a negative length; 0 is used",
        "Animator controller 'Test': layer 'Base Layer': state 'A' is declared twice",
        "Animator controller 'Test': state 'B': speed parameter 'T' is not a float parameter",
        "Animator controller 'Test': layer 'Base Layer': default state 'Missing' does not exist",
        "Animator controller 'Test': layer 'Base Layer': a transition goes to the unknown state 'Nowhere'",
        "Animator controller 'Test': layer 'Base Layer': a transition to 'B' has neither conditions nor an exit time",
        "Animator controller 'Test': a condition names the unknown parameter 'Q'",
        "Animator controller 'Test': clip 'A': event 'Late' lies outside the clip",
        "Animator controller 'Test': clip 'A': an event without a function was skipped",
        "Animator controller 'Test': events for the clip 'Other', which no state uses"})
    EXPECT_TRUE(log().ContainsError(line)) << line;
  // What was good still works.
  animator_->SetTrigger("T");
  Step();
  EXPECT_EQ(StateHash(), Animator::StringToHash("B"));

  // Even an empty layer list results in one layer, so layer calls and the Step below still have
  // something to work on.
  Use(json::parse(R"({ "layers": [] })"));
  EXPECT_TRUE(log().ContainsError("Animator controller 'Test': no layers"));
  EXPECT_EQ(animator_->layerCount(), 1);
  Step();
}

TEST_F(AnimatorTest, WithoutAControllerCallsWarnAndNothingRuns) {
  animator_->SetTrigger("X");
  animator_->Play("Y");
  Step();
  EXPECT_TRUE(log().Contains("Animator (Player): Animator is not playing an AnimatorController"));
  // Without a controller the state info is still returned, with a hash of 0. The phases below show
  // that no IK pass ran either.
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
  EXPECT_TRUE(animator_->animationClips().empty());
  EXPECT_TRUE(listener_->phases == (std::vector<std::string>{"Update", "LateUpdate"}));
}

TEST(AnimatorHash, IsStableAcrossRunsAndDistinguishesNames) {
  // Fixed numbers pin the hash function itself: comparing two calls with each other would not
  // notice if it changed. Both literals exceed the largest int, hence the casts.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
  // The joined string lies at another address than the literal, so equal hashes show that only the
  // characters count.
  EXPECT_EQ(Animator::StringToHash("Departing"), Animator::StringToHash(std::string("Depart") + "ing"));
  EXPECT_NE(Animator::StringToHash("Arrival"), Animator::StringToHash("Returning"));
}

}  // namespace
