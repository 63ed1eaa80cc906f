// The opponent's shooter through the frame loop: the gap that spreads its planned shots, its release at the
// top of its bar whatever the clip's window, the decision before each throw, and the target difference it
// chooses at set-up.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/GlobalVariables.h"
#include "match/MatchLinks.h"
#include "match/shooter/TransparentCPU.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/settings/LocalSettings.h"
#include "tests/match/shooter/ShooterRig.h"

namespace {

using ::testing::ElementsAre;
using rackshot::testing::ShooterTest;
using rackshot::testing::TriggerFrames;

// Times are checked as whole frames of 1/60 s: a delay that ends between two frames takes effect
// in the later one, so the expected counts are seconds times 60, rounded up.
class OpponentShooterTest : public ShooterTest {
 protected:
  // The frames at which the trigger was set, oldest first; the size therefore doubles as a count.
  std::vector<int> Triggers(const std::string& name) const { return TriggerFrames(*opponent_.animator, name); }
  engine::Transform* HeldBall() const { return cpu_->currentBall ? cpu_->currentBall->transform() : nullptr; }
  // The renderer sits two levels down, on the first child of the ball's first child, so both must
  // exist.
  static engine::Renderer* MeshOf(engine::Transform* ball) {
    return ball->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
  }

  // Frames from the next ball being taken to the jump that it schedules.
  int NextGap() {
    // Waits for empty hands first, so a ball already held on entry is not the one measured. The
    // waits use EXPECT because a method that returns a value cannot use ASSERT.
    EXPECT_TRUE(RunUntil([&] { return !cpu_->hasBall; }, 600));
    EXPECT_TRUE(RunUntil([&] { return cpu_->hasBall; }, 600));
    const int taken = Frame();
    // Counted after the ball is taken, so earlier jumps cannot end the wait below.
    const std::size_t jumps = Triggers("JumpTriggerLeftHand").size();
    EXPECT_TRUE(RunUntil([&] { return Triggers("JumpTriggerLeftHand").size() > jumps; }, 600));
    return Frame() - taken;
  }

  // From the first jump: frames from the bar's start to the release, checking the launch 0.07 s later.
  int BarToRelease() {
    UntilHolding(cpu_);
    engine::Transform* ball = HeldBall();
    // The taken ball is shown; the rack's balls stay hidden.
    EXPECT_TRUE(MeshOf(ball)->enabled());
    EXPECT_FALSE(MeshOf(opponent_.stage->balls.front().get())->enabled());
    cpu_->CPUPlayerShootAutomatically();
    const int bar = UntilBarStarts(cpu_);
    // Waits for any shot at all, so this works only for the first throw; an earlier one would end
    // the wait at once.
    EXPECT_TRUE(RunUntil([&] { return !Triggers("ShootLeftHand").empty(); }, 120));
    const int release = Frame();
    EXPECT_DOUBLE_EQ(cpu_->releasedTime, engine::Time::time());
    // 0.07 s is 4.2 frames, so the launch is seen in the fifth frame after the release.
    EXPECT_EQ(UntilLaunched(ball), release + 5);
    EXPECT_GT(glm::length(ball->gameObject()->GetComponent<engine::physics::Rigidbody>()->velocity()), 5.f);
    return release - bar;
  }
};

TEST_F(OpponentShooterTest, TheGapSpreadsThePlannedShotsOverTheMatch) {
  BuildOpponent();
  struct Case {
    int shots;
    int planned;
    float gap;
  };
  // More shots leave a smaller gap, which drops below zero at 33, and zero shots are planned as
  // one. The rows for 10, 15, 20 and 30 equal 60 / shots - 1.822, for example 60 / 20 - 1.822 =
  // 1.178; the other rows do not fit that simple form.
  const Case cases[] = {{10, 10, 4.178f},  {15, 15, 2.178f},    {20, 20, 1.178f}, {24, 24, 0.6008f},
                        {30, 30, 0.178f},  {33, 33, -0.04591f}, {1, 1, 57.715f},  {0, 1, 57.715f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shots);
    cpu_->CalculateDelayBetweenShots(c.shots);
    EXPECT_EQ(cpu_->shotsToBeTaken, c.planned);
    EXPECT_NEAR(cpu_->delayBetweenShots, c.gap, 1e-4f);
  }
}

TEST_F(OpponentShooterTest, EachTakenBallSchedulesTheNextJumpAfterTheGap) {
  BuildOpponent();
  StartOpponent(20);
  UntilHolding(cpu_);
  cpu_->CPUPlayerShootAutomatically();
  // The count in this line already includes the throw just started: 1 so far, against 20 planned.
  EXPECT_TRUE(log().Contains("SUTNUO SAM DO SADA: 1, POTREBAN BROJ: 20"));
  // 1.178 s is 70.68 frames, so the jump comes in frame 71.
  EXPECT_EQ(NextGap(), 71) << "1.178 s";
  EXPECT_EQ(NextGap(), 71);

  cpu_->CalculateDelayBetweenShots(33);
  EXPECT_EQ(NextGap(), 1) << "a gap below zero jumps in the next frame";

  // With 25 planned shots every ball draws its own gap.
  cpu_->CalculateDelayBetweenShots(25);
  std::vector<float> gaps;
  for (int i = 0; i < 3; ++i) {
    const int frames = NextGap();
    // Read after the jump, this is still the gap that jump waited for, because a new one is drawn
    // only with the next ball.
    const float gap = cpu_->delayBetweenShots;
    EXPECT_GE(gap, 0.1f);
    EXPECT_LE(gap, 0.5f);
    // The small amount taken off keeps float noise from adding a frame: a gap of 0.25 s is 15
    // frames, and a product of 15.00001 would otherwise round up to 16.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(gap * 60.f - 1e-3f)));
    gaps.push_back(gap);
  }
  // Two equal gaps may happen by chance; three in a row would mean that one draw is being reused.
  EXPECT_FALSE(gaps[0] == gaps[1] && gaps[1] == gaps[2]);
}

TEST_F(OpponentShooterTest, TheReleaseComesAtTheTopOfTheBarIntoTheSecondNetPair) {
  BuildOpponent();
  StartOpponent(20);
  // 0.3536 s is 21.2 frames, hence 22.
  EXPECT_EQ(BarToRelease(), 22) << "the first frame 0.3536 s after the bar's start";
  ASSERT_EQ(opponent_.net->sphereColliders().size(), 2u);
  // Only the second pair has its first collider set, which shows which net pair the opponent's
  // ball was given to.
  EXPECT_FALSE(opponent_.net->sphereColliders()[0].first);
  EXPECT_TRUE(opponent_.net->sphereColliders()[1].first);
  EXPECT_THAT(opponent_.stage->shots, ElementsAre("BallCPU0"));
  EXPECT_THAT(opponent_.stage->standsAskedLeftHanded, ElementsAre(true));
  EXPECT_EQ(opponent_.stage->timerDoneCalls, 0);
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
}

TEST_F(OpponentShooterTest, TheReleaseIgnoresTheClipsReleaseWindow) {
  // A jump clip whose window closes 0.14 s after the bar's start, long before the bar's top.
  auto text = engine::Resources::ReadContentFile("animators/CharacterGameplay.json");
  ASSERT_TRUE(text);
  nlohmann::json controller = nlohmann::json::parse(*text);
  for (auto& event : controller["events"]["Player_Jump_Animation"])
    if (event["function"] == "ShootDisabled") event["time"] = 0.9;
  BuildOpponent();
  // The controller is swapped after the rig is built and before the opponent starts, so the first
  // jump already runs on the short window.
  opponent_.animator->setRuntimeAnimatorController(
      engine::anim::AnimatorController::FromJson(controller, "CharacterGameplayShortWindow"));
  StartOpponent(20);
  // The same 22 frames as with the ordinary clip. The window closes after 0.14 s, or 8.4 frames,
  // so a release tied to it would come by frame 9.
  EXPECT_EQ(BarToRelease(), 22);
}

TEST_F(OpponentShooterTest, EachThrowIsCountedThenDecidedWithTheBallsMoneyFlag) {
  BuildOpponent();
  Step();
  // Only the first ball is turned into a money ball, so the first two throws cover both branches
  // of the decision.
  opponent_.stage->balls.front()->GetComponent<BallDataCPU>()->ConvertToMoneyball();
  StartOpponent(33);
  // Level with a target of 2: a money ball misses outright, any other ball is a coin flip.
  ai_->SetTargetValue(2);
  ai_->cpuScore = 2;
  // The shot counter as the decision sees it, read when the decision writes its first line.
  auto countedAtDecision = std::make_shared<std::vector<int>>();
  // The closure needs the old handler, but SetLogHandler returns it only once the closure is
  // installed. The shared holder is captured empty and filled by the assignment.
  auto previous = std::make_shared<engine::LogHandler>();
  *previous = engine::Debug::SetLogHandler([countedAtDecision, previous](engine::LogType type, const std::string& text) {
    if (text.rfind("AI -> CPU SHOTS: ", 0) == 0) countedAtDecision->push_back(DynamicAI::ballCounter);
    // Every line is passed on, so the earlier handler keeps receiving the log while this one is in
    // place.
    if (*previous) (*previous)(type, text);
  });
  UntilHolding(cpu_);
  cpu_->CPUPlayerShootAutomatically();
  ASSERT_TRUE(RunUntil([&] { return opponent_.stage->shots.size() == 1; }, 600));
  EXPECT_TRUE(launcherCPU_->currentBallIsMoneyball);
  EXPECT_EQ(log().Count("AI -> COIN FLIP"), 0u);
  ASSERT_TRUE(RunUntil([&] { return opponent_.stage->shots.size() == 2; }, 600));
  EXPECT_FALSE(launcherCPU_->currentBallIsMoneyball);
  // Still a single coin flip after two throws, so it belongs to the second ball and not to the
  // money ball.
  EXPECT_EQ(log().Count("AI -> COIN FLIP"), 1u);
  engine::Debug::SetLogHandler(*previous);
  // The counter is raised before the decision reads it; raised afterwards, the values would be 0
  // and 1.
  EXPECT_THAT(*countedAtDecision, ElementsAre(1, 2));
  EXPECT_EQ(ai_->cpuShotsTaken, 2);
}

TEST_F(OpponentShooterTest, TheTargetComesFromTheTournamentsBotsOrTheCourtsList) {
  BuildOpponent();  // lists: court 0 [3, 5], court 1 [7, 8, 9]
  struct Case {
    const char* what;
    std::optional<TournamentBots> tournament;
    // Empty makes the court link answer that no court is entered, which falls back to court 0's
    // list.
    std::optional<int> court;
    bool listsReady;
    int target;
    const char* error;   // text within the expected error line, if one is expected
    const char* stored;  // the stored positions afterwards
  };
  // A tournament wins over the court and leaves the stored positions alone. Its two numbers add up
  // to the place in the bot list, wrapping at the end: 1 + 0 picks 4, and 2 + 1 = 3 wraps to 0 and
  // picks 2. A court row takes the entry at its position and stores the next one, so court 1 gives
  // 7 and "0#1". Without a usable list the target is 0.
  const Case cases[] = {
      {"second tournament match", TournamentBots{{2, 4, 6}, 1, 0, "cup"}, 1, true, 4, nullptr, "0#0"},
      {"fourth tournament match", TournamentBots{{2, 4, 6}, 2, 1, "cup"}, 1, true, 2, nullptr, "0#0"},
      {"tournament without bots", TournamentBots{{}, 0, 0, "cup"}, 1, true, 0, "no bot difficulties", "0#0"},
      {"court 1", std::nullopt, 1, true, 7, nullptr, "0#1"},
      {"no court data", std::nullopt, std::nullopt, true, 3, nullptr, "1#0"},
      {"court without a list", std::nullopt, 5, true, 0, "No difficulty list for court 5", "(none)"},
      {"lists not loaded", std::nullopt, 1, false, 0, "the court lists are not loaded", "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts without stored positions; otherwise a row would pick up where the last one
    // stopped.
    engine::LocalSettings::DeleteAll();
    log().Clear();
    MatchLinks::courts.tournamentMatch = [t = c.tournament] { return t; };
    MatchLinks::courts.currentCourt = [index = c.court]() -> std::optional<MatchCourt> {
      if (!index) return std::nullopt;
      MatchCourt court;
      court.index = *index;
      return court;
    };
    order_->initializationStatus = c.listsReady ? AIGamesOrder::kParsed : AIGamesOrder::kLoading;
    // A value no row expects, so a target of 0 is known to have been set and not left over.
    ai_->SetTargetValue(99);
    cpuBars_->Initialize();
    EXPECT_EQ(ai_->targetValue, c.target);
    if (c.error) {
      EXPECT_TRUE(log().ContainsError(c.error)) << ::testing::PrintToString(log().errors());
    } else {
      EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
    }
    EXPECT_EQ(engine::LocalSettings::GetString(AIGamesData::kIndexKey, "(none)"), c.stored);
    if (c.tournament && !c.tournament->botDifficulties.empty()) {
      EXPECT_TRUE(log().Contains("CURRENT DIFFICULTY " + std::to_string(c.target)));
    }
  }
  // The decision listens to the match once set up.
  BallLauncher::OnPlayerShouldHit.Raise(false);
  // After a set-up for every row, one raise still adds exactly one point, so repeated set-ups do
  // not make the decision listen twice.
  EXPECT_EQ(ai_->playerScore, 1);
}

TEST_F(OpponentShooterTest, AtTimeUpTheDueJumpIsDroppedAndTheHeldBallHidden) {
  BuildOpponent();
  StartOpponent(20);
  UntilHolding(cpu_);
  cpu_->CPUPlayerShootAutomatically();
  // The next ball is taken and its jump is due 1.178 s later; time runs out before that.
  ASSERT_TRUE(RunUntil([&] { return !cpu_->hasBall; }, 600));
  ASSERT_TRUE(RunUntil([&] { return cpu_->hasBall; }, 600));
  // Taken now, because the shooter may no longer hold the ball when it is checked at the end.
  engine::Transform* ball = HeldBall();
  Step(10);
  clock_->TimerDone();
  const int timeUp = Frame();
  EXPECT_EQ(opponent_.stage->timerDoneCalls, 1);
  // With the 10 frames before time ran out this makes 80, past the jump due at frame 71 and past
  // the TimeUp trigger 60 frames after the end.
  Step(70);
  EXPECT_TRUE(log().Contains("GAME OVER, PROBAO DA SUTNE AL' NE MOZE"));
  // The one jump is the first throw's; the one that was due never came.
  EXPECT_EQ(Triggers("JumpTriggerLeftHand").size(), 1u);
  EXPECT_EQ(cpu_->shootCounter, 1);
  EXPECT_THAT(Triggers("TimeUp"), ElementsAre(timeUp + 60));
  EXPECT_FALSE(ball->gameObject()->activeSelf());
  EXPECT_TRUE(log().Contains("TIMEFIX -> DA LI JE OVDE PROBLEM?"));
  // The other branch, for a ball already in the air, must not run while the ball is still in hand.
  EXPECT_FALSE(log().Contains("TIMEFIX -> LOPTA JE U VAZDUHU ZA CPU-A, NE RADIM NISTA"));

  // Once the shooter is switched off the decision no longer listens to the match.
  const int heard = ai_->playerScore;
  opponent_.holder->SetActive(false);
  BallLauncher::OnPlayerShouldHit.Raise(false);
  EXPECT_EQ(ai_->playerScore, heard);
}

TEST_F(OpponentShooterTest, TheSeeThroughLookChangesNothingUnlessSwitchedOn) {
  BuildOpponent();
  auto* body = cpu_->gameObject()->AddComponent<engine::MeshRenderer>();
  // The two materials use different shaders, so a revert that gave both the same one would be
  // noticed.
  body->setSharedMaterials({engine::Material::Create("Skin"), engine::Material::Create("Shirt", "Unlit")});
  auto* look = engine::GameObject::Create("SeeThrough")->AddComponent<TransparentCPU>();
  cpuBars_->transparentCPU = look;
  // Set-up runs again because the look was attached after the rig was built; this run collects the
  // renderers.
  cpuBars_->Initialize();
  ASSERT_EQ(look->requiredRenderers.size(), 1u) << "the renderers under the opponent's holder";
  auto shaders = [&] {
    std::vector<std::string> names;
    for (const auto& material : body->materials()) names.push_back(material->shader() ? material->shader()->name() : "-");
    return names;
  };
  // Off comes first, so that round sees materials that no replacement has touched.
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    GlobalVariables::cpuTransparentOn = on;
    look->BackupShaders();
    look->ReplaceShaders(0.2f);
    // 11 frames are 0.183 s and the 2 more below make 0.217 s, which stays clear of the exact edge
    // at frame 12.
    Step(11);
    EXPECT_THAT(shaders(), ElementsAre("Standard", "Unlit")) << "not before 0.2 s";
    Step(2);
    EXPECT_EQ(look->changeOccured(), on);
    if (on) {
      EXPECT_THAT(shaders(), ElementsAre(TransparentCPU::kDefaultShader, TransparentCPU::kDefaultShader));
      EXPECT_FLOAT_EQ(body->materials()[1]->color().a, 0.45f);
    } else {
      EXPECT_THAT(shaders(), ElementsAre("Standard", "Unlit"));
    }
    // Called in both rounds: it must undo the change when on and leave the shaders as they were
    // when off.
    look->RevertShaders();
    EXPECT_THAT(shaders(), ElementsAre("Standard", "Unlit"));
  }
  // Reverting brings back the full alpha as well as the shader.
  EXPECT_FLOAT_EQ(body->materials()[0]->color().a, 1.f);
}

}  // namespace
