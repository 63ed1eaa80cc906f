// How the player's launcher turns a release into an outcome (events, power-bar picture, early/late notice, aim),
// the shuffle bags, luck, the perfect sound's pitch and the accuracy table it reads.

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/core/GlobalVariables.h"
#include "match/MatchTuning.h"
#include "match/ball/BallData.h"
#include "match/ball/HoopCollision.h"
#include "match/launch/BallLauncher.h"
#include "match/launch/IPowerBarView.h"
#include "match/launch/IShotNotices.h"
#include "match/launch/ScoreChances.h"
#include "platform/engine/Core.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/colliders/SphereCollider.h"
#include "platform/engine/objects/Assets.h"
#include "tests/match/FixedStand.h"
#include "tests/support/EngineTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using engine::Vector3;

// Stand and rim share x = 0, so beyond the rim simply means a larger z. AimFar depends on this.
const Vector3 kRimCentre{0.f, 3.05f, 10.f};
const Vector3 kStand{0.f, 0.f, 2.f};

using rackshot::testing::FixedStand;

// The power bar and the match screen, as the launcher talks to them.
class ScreenSpy : public engine::Behaviour, public IPowerBarView, public IShotNotices {
 public:
  // Raw codes in the order they arrive. The tests expect 3 for a perfect or lucky shot and 4 for
  // an air ball, and an empty list when the bar's picture is left alone.
  std::vector<int> sprites;
  std::vector<std::string> notices;
  void UpdateProgressBar(int spriteCode) override { sprites.push_back(spriteCode); }
  void EarlyOrLateNotification(bool isDescendingBar, bool isSlightly) override {
    // Joins both flags into one word pair, so a falling bar just past the top reads "late
    // slightly".
    notices.push_back(std::string(isDescendingBar ? "late" : "early") + (isSlightly ? " slightly" : ""));
  }
};

// Level 1: air balls, bricks, a 10 % band up to 0.9, then 90 %. Level 2: all bricks. Level 3: a gap and a value
// without a bag.
constexpr const char* kTable = R"({"levels": [
  {"levelName": "Level 1", "level": 1, "percentsWithLimits": [
    {"percentDesc": "Air Ball", "percentValue": -2, "lowerLimit": 0, "upperLimit": 20},
    {"percentDesc": "Brick Ball", "percentValue": -1, "lowerLimit": 20, "upperLimit": 40},
    {"percentDesc": "10%", "percentValue": 10, "lowerLimit": 40, "upperLimit": 90},
    {"percentDesc": "90%", "percentValue": 90, "lowerLimit": 90, "upperLimit": 100}]},
  {"levelName": "Level 2", "level": 2, "percentsWithLimits": [
    {"percentDesc": "Brick Ball", "percentValue": -1, "lowerLimit": 0, "upperLimit": 100}]},
  {"levelName": "Level 3", "level": 3, "percentsWithLimits": [
    {"percentDesc": "10%", "percentValue": 10, "lowerLimit": 0, "upperLimit": 50},
    {"percentDesc": "55%", "percentValue": 55, "lowerLimit": 60, "upperLimit": 100}]}]})";

// Drives the player's launcher one release at a time and records what it tells the outside:
// events, bar pictures, notices and the aim. The launcher, ball and table live through the whole
// test, so luck counters, level and the money ball state carry over from one Shoot to the next
// unless a test sets them again.
class ShotDecisionTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The fixture owns the table and the launcher only gets a raw pointer to it.
    table_ = std::make_unique<ScoreChances>();
    table_->Load(nlohmann::json::parse(kTable));
    // Level 3 holds the value 55, which is no band and is reported as an error on loading. Without
    // this the shipped table's test, which expects a log free of errors, would fail on it.
    log().Clear();

    engine::GameObject* court = engine::GameObject::Create("Court");
    stand_ = court->AddComponent<FixedStand>();
    stand_->stand = kStand;
    screen_ = court->AddComponent<ScreenSpy>();
    target_ = engine::GameObject::Create("Target")->transform();
    target_->setPosition(kRimCentre);
    launcher_ = engine::GameObject::Create("BallLauncher")->AddComponent<BallLauncher>();
    launcher_->target = target_;
    launcher_->gameplayMode = stand_;
    launcher_->scoreChancesScriptableObjRef = table_.get();
    launcher_->playerController = screen_;
    launcher_->vsUIManager = screen_;

    ball_ = engine::GameObject::Create("Ball");
    ball_->transform()->setPosition({0.f, 2.5f, 2.f});
    ball_->AddComponent<engine::physics::SphereCollider>()->setRadius(0.12f);
    body_ = ball_->AddComponent<engine::physics::Rigidbody>();
    body_->setUseGravity(false);
    ballData_ = ball_->AddComponent<BallData>();

    Listen();
    Step();  // the launcher and the ball start
    // Turns luck off, since a saved miss would otherwise replace the outcomes the tests script.
    // Tests about luck set their own values afterwards.
    launcher_->SetupLuckConfig(0, 0, 0);
  }

  // Perfect, brick, air ball and luck events carry nothing; the two outcome events also say
  // whether the ball was a money ball, which is kept in the recorded text.
  void Listen() {
    subscriptions_.push_back(BallLauncher::OnPerfectScored.Subscribe([this] { events_.push_back("Perfect"); }));
    subscriptions_.push_back(BallLauncher::OnBrickBall.Subscribe([this] { events_.push_back("Brick"); }));
    subscriptions_.push_back(BallLauncher::OnAirBall.Subscribe([this] { events_.push_back("AirBall"); }));
    subscriptions_.push_back(BallLauncher::OnLuckScored.Subscribe([this] { events_.push_back("Luck"); }));
    subscriptions_.push_back(BallLauncher::OnPlayerShouldHit.Subscribe(
        [this](bool money) { events_.push_back(money ? "ShouldHit money" : "ShouldHit"); }));
    subscriptions_.push_back(BallLauncher::OnPlayerShouldMiss.Subscribe(
        [this](bool money) { events_.push_back(money ? "ShouldMiss money" : "ShouldMiss"); }));
  }

  // One release with the launcher's random draws scripted (from fresh bags, so that a scripted position is
  // one the bag has); what it raised and where it aimed.
  void Shoot(float power, bool descending, std::initializer_list<double> draws) {
    launcher_->hitMissArray = HitMissArrays();
    events_.clear();
    screen_->sprites.clear();
    screen_->notices.clear();
    // The previous shot left the target at its own aim point. Starting from there would shift the
    // next aim and spoil the distance measured from the rim centre.
    target_->setPosition(kRimCentre);
    launcher_->ballRigidbody = body_;
    // Read again for each shot, so that a ball converted since the last one is reported as a money
    // ball.
    launcher_->CheckIfCurrentBallIsMoneyball();
    // An empty list leaves the draws to the random generator. Tests use that where the outcome
    // does not depend on them.
    engine::Random::Script(draws);
    launcher_->FindPercentOfScore(power, descending);
    EXPECT_EQ(engine::Random::scriptedLeft(), 0u) << "the launcher drew fewer numbers than scripted";
    engine::Random::ClearScript();
  }

  // Where the aim went: its distance from the rim centre and whether beyond it (far) as seen from the stand.
  float AimRadius() const { return engine::math::Distance(engine::math::FlattenToGround(target_->position()),
                                                         engine::math::FlattenToGround(kRimCentre)); }
  // Holds for the fixture's stand only, which looks along +z.
  bool AimFar() const { return target_->position().z > kRimCentre.z; }

  std::unique_ptr<ScoreChances> table_;
  FixedStand* stand_ = nullptr;
  ScreenSpy* screen_ = nullptr;
  engine::Transform* target_ = nullptr;
  BallLauncher* launcher_ = nullptr;
  engine::GameObject* ball_ = nullptr;
  engine::physics::Rigidbody* body_ = nullptr;
  BallData* ballData_ = nullptr;
  std::vector<std::string> events_;
  std::vector<engine::Subscription> subscriptions_;
};

// The aim circles of the player's launcher in the tuning.
enum class Aimed { Perfect, Hit, Miss, AirBall, Brick };

// Looks the expected radius up in the tuning, so changing a circle there does not break the table
// of releases. An air ball means the short one here; the long one has its own test.
float RadiusOf(Aimed aimed) {
  const MatchTuning::Launch& tuning = MatchTuning::Get().launch;
  switch (aimed) {
    case Aimed::Perfect: return tuning.playerPerfectRadius;
    case Aimed::Hit: return tuning.playerHit.radius;
    case Aimed::Miss: return tuning.playerMiss.radius;
    case Aimed::AirBall: return tuning.airBallShort.aim.radius;
    case Aimed::Brick: return tuning.brick.aim.radius;
  }
  // Not reached for the five enumerators; it gives the function a result for a value outside them.
  return 0.f;
}

// One release and everything it must cause. The number of draws is part of the expectation,
// because Shoot fails when some are left: a band takes three, a brick or a plain miss two, a
// perfect one.
struct Release {
  const char* name;
  float power;
  bool descending;
  int level;  // the 1-based accuracy reference
  bool cheat;
  std::initializer_list<double> draws;
  std::vector<std::string> events;
  std::vector<int> sprites;
  std::vector<std::string> notices;
  Aimed aimed;  // the aim circle of the tuning it lands on
  bool far;
};

// Draws, in the launcher's order: bag position (bands), the air ball's side (1..10), the arc's jitter, the
// angle offset.
const Release kReleases[] = {
    {"top of the bar", 1.f, false, 1, false, {0}, {"Perfect", "ShouldHit"}, {3}, {}, Aimed::Perfect, true},
    {"just under the top is the table's", 0.999f, false, 1, false, {0, 0.2, 0}, {"ShouldHit"}, {}, {}, Aimed::Hit, true},
    {"air ball", 0.1f, false, 1, false, {1, -0.5, 0}, {"AirBall", "ShouldMiss"}, {4}, {}, Aimed::AirBall, false},
    {"brick", 0.3f, false, 1, false, {-0.5, 0}, {"Brick", "ShouldMiss"}, {}, {}, Aimed::Brick, false},
    {"band miss at 0.82 falling", 0.82f, true, 1, false, {9, 0, 0}, {"ShouldMiss"}, {}, {"late"}, Aimed::Miss, false},
    {"band miss at 0.83 falling", 0.83f, true, 1, false, {9, 0, 0}, {"ShouldMiss"}, {}, {"late slightly"}, Aimed::Miss, false},
    {"band miss rising", 0.5f, false, 1, false, {9, 0, 0}, {"ShouldMiss"}, {}, {"early"}, Aimed::Miss, false},
    {"band hit", 0.5f, false, 1, false, {0, 0, 0}, {"ShouldHit"}, {}, {}, Aimed::Hit, true},
    {"every-shot-perfect flag on an air ball", 0.1f, false, 1, true, {0}, {"Perfect", "ShouldHit"}, {3}, {}, Aimed::Perfect, true},
    {"another level", 0.5f, false, 2, false, {-0.5, 0}, {"Brick", "ShouldMiss"}, {}, {}, Aimed::Brick, false},
    {"a level beyond the table is the last", 0.3f, false, 99, false, {9, 0, 0}, {"ShouldMiss"}, {}, {"early"}, Aimed::Miss, false},
    {"a level below 1 is the first", 0.1f, false, 0, false, {1, -0.5, 0}, {"AirBall", "ShouldMiss"}, {4}, {}, Aimed::AirBall, false},
    {"a gap in the table is a plain miss", 0.55f, false, 3, false, {0, 0}, {"ShouldMiss"}, {}, {"early"}, Aimed::Miss, false},
    {"a value without a bag is a plain miss", 0.7f, true, 3, false, {0, 0}, {"ShouldMiss"}, {}, {"late"}, Aimed::Miss, false},
};

// Power times 100 is looked up in the level's rows: 0.5 at level 1 falls in the 10 % band. A fresh
// bag has its hits in front, so position 0 scores there and position 9 misses. The gap at 55 and
// the value 55 at level 3 never reach a bag and draw no position.
TEST_F(ShotDecisionTest, EachReleaseRaisesItsOutcomeAndAimsForIt) {
  for (const Release& release : kReleases) {
    SCOPED_TRACE(release.name);
    // Numbers outside the table are held to its ends: 99 plays as level 3 and 0 as level 1.
    launcher_->setPlayerLevelIndex(release.level);
    // Set for each release, also to false, as the launcher would keep the flag from the row
    // before.
    launcher_->tempCheatOn = release.cheat;
    Shoot(release.power, release.descending, release.draws);
    EXPECT_THAT(events_, ElementsAreArray(release.events));
    EXPECT_THAT(screen_->sprites, ElementsAreArray(release.sprites));
    EXPECT_THAT(screen_->notices, ElementsAreArray(release.notices));
    EXPECT_NEAR(AimRadius(), RadiusOf(release.aimed), 1e-4f);
    // Distance alone cannot tell a hit from a miss of equal radius, so the side is checked too:
    // hits go past the centre, these misses fall short of it.
    EXPECT_EQ(AimFar(), release.far);
    EXPECT_FLOAT_EQ(target_->position().y, kRimCentre.y);  // the aim keeps its height
  }
}

// Except for the perfect, an arc is a tuned height plus the drawn jitter, so 0.25 in the script
// must appear as exactly that much above the tuned value.
TEST_F(ShotDecisionTest, ArcsFollowTheOutcomeAndTheReleaseHeight) {
  const MatchTuning::Launch& tuning = MatchTuning::Get().launch;
  Shoot(1.f, false, {0});
  EXPECT_FLOAT_EQ(launcher_->arcHeight, 2.5f + tuning.perfectArcAbove);  // perfect: above the ball itself
  Shoot(0.95f, false, {0, 0.25, 0});  // a hit from high on the bar: the steadier, higher arc
  EXPECT_FLOAT_EQ(launcher_->arcHeight, tuning.playerHighArc.height + 0.25f);
  // Still a hit, as position 0 is the one scoring place in the 10 % bag, but released lower on the
  // bar and therefore on the ordinary arc.
  Shoot(0.6f, false, {0, -0.5, 0});
  EXPECT_FLOAT_EQ(launcher_->arcHeight, tuning.playerArc.height - 0.5f);
  Shoot(0.3f, false, {-0.75, 0});
  EXPECT_FLOAT_EQ(launcher_->arcHeight, tuning.brick.arc.height - 0.75f);

  // The long air ball is for the corner stands only, half of the time.
  stand_->playerCurrentPosition = 1;
  // A draw of 10 asks for the long side, where the table of releases uses 1 for the short one.
  Shoot(0.1f, false, {10, 1.0, 0});
  EXPECT_FLOAT_EQ(launcher_->arcHeight, tuning.airBallLong.arc.height + 1.f);
  EXPECT_TRUE(AimFar());
  EXPECT_NEAR(AimRadius(), tuning.airBallLong.aim.radius, 1e-4f);
  stand_->playerCurrentPosition = 3;
  // The same draw of 10 at another stand gives the short air ball. The number is still drawn
  // there, otherwise Shoot would report it as left over.
  Shoot(0.1f, false, {10, -0.5, 0});
  EXPECT_FALSE(AimFar());
  EXPECT_NEAR(AimRadius(), tuning.airBallShort.aim.radius, 1e-4f);
}

TEST_F(ShotDecisionTest, TheMoneyBallFlagTravelsWithTheOutcome) {
  // Converted once for both shots, since the same ball is thrown again and keeps its state.
  ballData_->ConvertToMoneyball();
  Shoot(1.f, false, {0});
  EXPECT_THAT(events_, ElementsAre("Perfect", "ShouldHit money"));
  Shoot(0.3f, false, {0, 0});
  EXPECT_THAT(events_, ElementsAre("Brick", "ShouldMiss money"));
}

// The flag is static and is set by a delayed call, not by the decision itself, so it has to be
// checked just before and just after the tenth of a second: five steps of 1/60 s, then the sixth.
TEST_F(ShotDecisionTest, AHitMutesTheRimATenthOfASecondLater) {
  Shoot(1.f, false, {0});
  EXPECT_FALSE(HoopCollision::muteHoopForHit);
  Step(5);  // 0.083 s
  EXPECT_FALSE(HoopCollision::muteHoopForHit);
  Step();  // 0.1 s
  EXPECT_TRUE(HoopCollision::muteHoopForHit);

  // Clears the flag the hit has set, otherwise the miss would start out muted.
  HoopCollision::ResetHoopParams();
  Shoot(0.3f, false, {0, 0});  // a miss never mutes
  // Waits well past the delay, so a mute that was wrongly scheduled would have shown by then.
  RunFor(0.5);
  EXPECT_FALSE(HoopCollision::muteHoopForHit);
}

// A band is a bag of ten shots and not a chance per shot: band 0 has one hit in each ten, band 8
// has nine. Independent draws would only come near these counts on average.
TEST_F(ShotDecisionTest, BagsScoreExactlyTheirShareInEveryTenShots) {
  // The seed may change the order within a bag but not the count, hence several seeds.
  for (std::uint64_t seed : {1u, 7u, 2024u}) {
    engine::Random::InitState(seed);
    HitMissArrays bags;
    for (int band = 0; band < HitMissArrays::kBands; ++band) {
      // The count has to hold for each ten on its own. A refill that came early or late would move
      // hits from one block to the next.
      for (int block = 0; block < 3; ++block) {  // the first ten and two refills
        int hits = 0;
        for (int shot = 0; shot < 10; ++shot) hits += bags.IsHit(band) ? 1 : 0;
        EXPECT_EQ(hits, band + 1) << "band " << (band + 1) * 10 << ", block " << block << ", seed " << seed;
      }
    }
  }
}

// A save needs more shots since the last one than the cooldown. With 3, a save at shot 1 leaves
// shots 2 to 4 uncovered and allows shot 5, then 9; the next would be 13, past the twelve shots,
// so a maximum of 4 is not used up. The first miss after the setup can be saved at once.
TEST_F(ShotDecisionTest, LuckSavesAtMostItsShareOfMissesWithItsCooldown) {
  struct Case {
    // The most saves allowed, the chance in percent and the shots to wait between saves. The cases
    // use only 100 and 0 as chances, so that the result does not depend on the draws.
    int max, chance, cooldown;
    std::vector<int> luckyShots;  // 1-based, of 12 misses
  };
  for (const Case& c : {Case{2, 100, 3, {1, 5}}, Case{4, 100, 3, {1, 5, 9}}, Case{3, 100, 0, {1, 2, 3}},
                        Case{5, 0, 0, {}}, Case{0, 100, 0, {}}}) {
    SCOPED_TRACE(testing::Message() << "max " << c.max << " chance " << c.chance << " cooldown " << c.cooldown);
    // Also starts the counts afresh, which lets one launcher serve all the cases.
    launcher_->SetupLuckConfig(c.max, c.chance, c.cooldown);
    std::vector<int> lucky;
    for (int shot = 1; shot <= 12; ++shot) {
      Shoot(shot % 2 ? 0.3f : 0.1f, false, {});  // bricks and air balls, all saved or not by luck alone
      if (!events_.empty() && events_.front() == "Luck") {
        lucky.push_back(shot);
        EXPECT_THAT(events_, ElementsAre("Luck", "ShouldHit"));
        // A lucky shot shows the same bar picture as a perfect one, yet raises its own event and
        // not the perfect's.
        EXPECT_THAT(screen_->sprites, ElementsAre(3));
        EXPECT_NEAR(AimRadius(), 0.05f, 1e-4f);
      }
    }
    EXPECT_EQ(lucky, c.luckyShots);
  }
  // The pitch is static and would have kept any rise from the saves above.
  EXPECT_FLOAT_EQ(BallLauncher::pitch, 1.f);  // luck shots do not raise the perfect sound
}

TEST_F(ShotDecisionTest, EveryDecidedShotCountsTowardsTheLuckCooldown) {
  // Two saves are allowed and the chance is certain, so nothing but the cooldown can hold the
  // second one back.
  launcher_->SetupLuckConfig(2, 100, 2);
  Shoot(0.3f, false, {});  // saved: interval 0
  ASSERT_EQ(events_.front(), "Luck");
  Shoot(1.f, false, {});   // perfect: interval 1
  Shoot(0.95f, false, {0, 0.2, 0});  // band hit: interval 2
  Shoot(0.3f, false, {});  // interval 3: allowed again
  EXPECT_EQ(events_.front(), "Luck");
}

// Forty perfect shots are more than enough to reach the limit, so the value read is the cap and
// not a step on the way. The pitch is static and shared by all launchers; adding a new one sets it
// back to 1 at once, without a step in between.
TEST_F(ShotDecisionTest, ThePerfectSoundRisesToTwiceItsPitchAndStartsOverWithTheNextLauncher) {
  for (int i = 0; i < 40; ++i) Shoot(1.f, false, {});
  EXPECT_FLOAT_EQ(BallLauncher::pitch, 2.f);
  engine::GameObject::Create("NextLauncher")->AddComponent<BallLauncher>();
  EXPECT_FLOAT_EQ(BallLauncher::pitch, 1.f);
}

TEST_F(ShotDecisionTest, TheGlobalCheatMakesEveryShotPerfectFromTheStart) {
  GlobalVariables::globalCheatEnabled = true;
  // The flag is read while the component is being added, so it must be set before this line. No
  // step follows before the check.
  auto* cheated = engine::GameObject::Create("CheatedLauncher")->AddComponent<BallLauncher>();
  EXPECT_TRUE(cheated->tempCheatOn);
  // Put back by hand because the variable is global and would outlast this test.
  GlobalVariables::globalCheatEnabled = false;
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

TEST(ScoreChancesTest, RowsThatCannotBePlayedAreReportedWhenTheTableLoads) {
  // Has to exist before the table loads, since the errors are raised during Load.
  engine::LogCapture capture;
  ScoreChances table;
  table.setName("ScoreChances");
  // Each bad row breaks one rule: 0 and 45 are no band, 110 lies above a perfect, and limits of 60
  // to 60 leave no room for any power. Rows are numbered from 1 in the messages, so the good first
  // row makes the gap row 2.
  table.Load(nlohmann::json::parse(R"({"levels": [{"levelName": "Level 1", "level": 1, "percentsWithLimits": [
      {"percentDesc": "Air Ball", "percentValue": -2, "lowerLimit": 0, "upperLimit": 20},
      {"percentDesc": "gap", "percentValue": 0, "lowerLimit": 20, "upperLimit": 30},
      {"percentDesc": "odd", "percentValue": 45, "lowerLimit": 30, "upperLimit": 60},
      {"percentDesc": "empty", "percentValue": 30, "lowerLimit": 60, "upperLimit": 60},
      {"percentDesc": "too much", "percentValue": 110, "lowerLimit": 60, "upperLimit": 100}]}]})"));
  EXPECT_THAT(capture.errors(),
              ElementsAre("Asset 'ScoreChances': level 1 row 2 (\"gap\"): value 0 is neither an air ball, a brick, a "
                          "perfect nor a band of 10..90 in steps of 10; it plays as a miss",
                          "Asset 'ScoreChances': level 1 row 3 (\"odd\"): value 45 is neither an air ball, a brick, "
                          "a perfect nor a band of 10..90 in steps of 10; it plays as a miss",
                          "Asset 'ScoreChances': level 1 row 4 (\"empty\"): its limits hold no power percent",
                          "Asset 'ScoreChances': level 1 row 5 (\"too much\"): value 110 is neither an air ball, a "
                          "brick, a perfect nor a band of 10..90 in steps of 10; it plays as a miss"));
  ASSERT_EQ(table.levels.size(), 1u);
  // Loading only reports; it neither drops nor corrects a row, so row positions stay as in the
  // source.
  EXPECT_EQ(table.levels[0].percentsWithLimits.size(), 5u);  // kept as written
}

// Level 1 reads well apart from its last row, whose range is a single number. Level 2 has a value
// that is no outcome and a range without an upper end, and the last level has no number.
TEST(ScoreChancesTest, TheDesignersXmlFormReadsAsTheTable) {
  engine::LogCapture capture;
  const auto levels = ScoreChances::ImportXml(R"(<xml><data>
      <Level SkillLevel="1">
        <percent range="0-17.5" value="Air Ball"/><percent range="17.5-40" value="Brick Ball"/>
        <percent range="40-100" value="30%"/><percent range="100" value="100%"/>
      </Level>
      <Level SkillLevel="2"><percent range="0-100" value="lots"/><percent range="0-" value="10%"/></Level>
      <Level><percent range="0-100" value="10%"/></Level>
    </data></xml>)");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].levelName, "Level 1");
  EXPECT_EQ(levels[0].level, 1);
  // Three of the four rows remain: the one with the range "100" is left out without an error, as
  // the list of errors below shows.
  ASSERT_EQ(levels[0].percentsWithLimits.size(), 3u);
  const auto& brick = levels[0].percentsWithLimits[1];
  EXPECT_EQ(brick.percentDesc, "Brick Ball");
  EXPECT_EQ(brick.percentValue, ShotValues::Brick);
  EXPECT_FLOAT_EQ(brick.lowerLimit, 17.5f);
  EXPECT_FLOAT_EQ(brick.upperLimit, 40.f);
  EXPECT_EQ(levels[0].percentsWithLimits[2].percentValue, 30);
  // A level whose rows all fail is still kept, with an empty list, whereas one without a number is
  // dropped whole.
  EXPECT_TRUE(levels[1].percentsWithLimits.empty());
  EXPECT_THAT(capture.errors(),
              ElementsAre("Level 2: the row range=\"0-100\" value=\"lots\" cannot be read; it is left out",
                          "Level 2: the row range=\"0-\" value=\"10%\" cannot be read; it is left out",
                          "ScoreChances import: a level without a \"SkillLevel\" number is left out"));
}

// The shipped table: every level covers the whole bar without gaps, with outcomes that play as written, from air
// balls at the bottom to the best band at the top.
TEST_F(ShotDecisionTest, TheShippedTableCoversTheWholeBarAtEveryLevel) {
  const ScoreChances* shipped = engine::Assets::Get<ScoreChances>("ScoreChances");
  ASSERT_NE(shipped, nullptr);
  // Errors from loading the shipped table would show here, for example a value that is no band.
  // The fixture's own table has been cleared from the log by then.
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
  ASSERT_EQ(shipped->levels.size(), 10u);  // the skill tiers name levels 1..10
  for (std::size_t i = 0; i < shipped->levels.size(); ++i) {
    const ScoreChances::SkillLevel& level = shipped->levels[i];
    SCOPED_TRACE(level.levelName);
    // The number must match the place in the list, so that a 1-based level can be used as an index
    // after taking off one.
    EXPECT_EQ(level.level, static_cast<int>(i) + 1);
    float covered = 0.f;
    for (const auto& row : level.percentsWithLimits) {
      // Each row has to begin exactly where the one before ended, which rules out gaps, overlaps
      // and rows out of order: 0-20 followed by 20-40 passes, 25-40 would not.
      EXPECT_FLOAT_EQ(row.lowerLimit, covered);
      covered = row.upperLimit;
    }
    EXPECT_FLOAT_EQ(covered, 100.f);
    EXPECT_EQ(level.percentsWithLimits.front().percentValue, ShotValues::AirBall);
    // A small band of perfect releases at the top of the bar, at every level from a new player's on.
    const ScoreChances::PercentAndSkill& top = level.percentsWithLimits.back();
    EXPECT_EQ(top.percentValue, ShotValues::Perfect);
    // Leaves the perfect row at most 5 percent of the bar, as the rows end at 100.
    EXPECT_GE(top.lowerLimit, 95.f);
  }
}

}  // namespace
