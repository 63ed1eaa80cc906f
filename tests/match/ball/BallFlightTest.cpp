// What a shot ball reports on its way through the hoop's zones, how its flight ends, and the rim's sounds.

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "match/audio/SoundManagerGameplay.h"
#include "match/ball/BallData.h"
#include "match/ball/BallDataCPU.h"
#include "match/ball/HoopCollision.h"
#include "match/ball/ZoneTags.h"
#include "match/launch/BallLauncher.h"
#include "match/launch/BallLauncherCPU.h"
#include "platform/audio/AudioPlayRecorder.h"
#include "platform/engine/Core.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/colliders/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/match/MatchAudio.h"
#include "tests/support/EngineTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Counts by clip name, which is the prefix Match_ followed by the name of the sound.
std::size_t Plays(SoundsGameplay sound) {
  return engine::audio::AudioPlayRecorder::PlaysOf("Match_" + std::string(SoundsGameplayName(sound))).size();
}

// Turns the static events of both sides' balls into one list of strings, so a test can compare
// what was reported and in which order.
class BallFlightTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scenes::BuildMatchAudio(nullptr);
    rack_ = engine::GameObject::Create("Rack")->transform();
    // With the rack away from the origin, a ball put back by world instead of local position would
    // show up in the checks.
    rack_->setPosition({2.f, 1.f, 0.f});
    // Both sides write the same strings, so one table of paths serves both. "Hit 1 2/4" means 1
    // point for rack 2, ball 4, the indices that Ball() sets.
    subscriptions_.push_back(BallData::OnHit.Subscribe([this](int points, int rack, int ball) {
      events_.push_back("Hit " + std::to_string(points) + " " + std::to_string(rack) + "/" + std::to_string(ball));
    }));
    subscriptions_.push_back(BallData::OnMiss.Subscribe([this](int, int) { events_.push_back("Miss"); }));
    subscriptions_.push_back(BallData::OnMoneyballScored.Subscribe([this](int, int) { events_.push_back("Moneyball"); }));
    subscriptions_.push_back(BallDataCPU::OnHit.Subscribe([this](int points, int rack, int ball) {
      events_.push_back("Hit " + std::to_string(points) + " " + std::to_string(rack) + "/" + std::to_string(ball));
    }));
    subscriptions_.push_back(BallDataCPU::OnMiss.Subscribe([this](int, int) { events_.push_back("Miss"); }));
    subscriptions_.push_back(BallDataCPU::OnMoneyballScored.Subscribe([this](int, int) { events_.push_back("Moneyball"); }));
  }

  // A rack ball: mesh holder (child 0, its mesh on its child 0) and fire effect (child 1), in the rack.
  template <class Flight>
  Flight* Ball(bool moneyball = false) {
    engine::GameObject* ball = engine::GameObject::Create("Ball", rack_);
    ball->transform()->setLocalPosition({0.3f, 0.f, 0.f});
    // The creation order fixes the child indices: the holder has to come first to be child 0 and
    // the fire effect second to be child 1, where the tests look for them.
    engine::GameObject* holder = engine::GameObject::Create("MeshHolder", ball->transform());
    engine::GameObject::Create("Mesh", holder->transform())->AddComponent<engine::MeshRenderer>();
    engine::GameObject::Create("FireEffect", ball->transform())->SetActive(false);
    ball->AddComponent<engine::physics::SphereCollider>()->setRadius(0.12f);
    // Gravity is off so that the velocity a test sets, and nothing else, decides whether the ball
    // is falling.
    ball->AddComponent<engine::physics::Rigidbody>()->setUseGravity(false);
    // The flight is added after the collider and the rigidbody, and its fields are set before the
    // step, because its Start runs in that step.
    auto* flight = ball->AddComponent<Flight>();
    flight->isMoneyball = moneyball;
    flight->positionIndex = 2;
    flight->ballIndex = 4;
    Step();  // the ball starts
    return flight;
  }

  // The sign of the vertical velocity tells a falling ball from a rising one: -3 falls, 3 rises,
  // and the forward speed is 1 in both cases.
  static void Falling(BallFlight* ball, bool falling) { ball->rigidbody->setVelocity({0.f, falling ? -3.f : 3.f, 1.f}); }

  engine::Transform* rack_ = nullptr;
  std::vector<std::string> events_;
  // The listeners stay connected as long as their entries live here; clearing the list leaves the
  // events without the fixture's listeners.
  std::vector<engine::Subscription> subscriptions_;
};

// One flight: the zones in the order the ball enters them, the events expected from it and the
// number of net sounds due.
struct Path {
  const char* name;
  bool moneyball;
  std::vector<std::pair<const char*, bool>> zones;  // tag, falling
  std::vector<std::string> events;
  int baskets;
};

// A basket needs AboveHoop before CheckScore, so a ball that comes from below scores nothing even
// when it falls back through the net. PotentialMiss counts only for a falling ball. After a basket
// neither zone reports again, whereas a miss does not block a second miss. A money ball is worth 2
// instead of 1 and raises its own event after the hit.
const Path kPaths[] = {
    {"through the net", false, {{ZoneTags::AboveHoop, true}, {ZoneTags::CheckScore, true}}, {"Hit 1 2/4"}, 1},
    {"a money ball", true, {{ZoneTags::AboveHoop, true}, {ZoneTags::CheckScore, true}}, {"Hit 2 2/4", "Moneyball"}, 1},
    {"into the net from below", false, {{ZoneTags::CheckScore, false}, {ZoneTags::CheckScore, true}}, {}, 0},
    {"rising past the hoop", false, {{ZoneTags::PotentialMiss, false}}, {}, 0},
    {"falling past the hoop", false, {{ZoneTags::AboveHoop, true}, {ZoneTags::PotentialMiss, true}}, {"Miss"}, 0},
    {"scored, then on below the net", false,
     {{ZoneTags::AboveHoop, true}, {ZoneTags::CheckScore, true}, {ZoneTags::PotentialMiss, true}, {ZoneTags::CheckScore, true}},
     {"Hit 1 2/4"}, 1},
    {"falling past twice counts twice", false, {{ZoneTags::PotentialMiss, true}, {ZoneTags::PotentialMiss, true}},
     {"Miss", "Miss"}, 0},
};

TEST_F(BallFlightTest, EachSidesBallReportsWhatItsZonesSay) {
  for (bool opponent : {false, true}) {
    for (const Path& path : kPaths) {
      SCOPED_TRACE(std::string(opponent ? "opponent: " : "player: ") + path.name);
      events_.clear();
      engine::audio::AudioPlayRecorder::Clear();
      // The two branches have different pointer types, so both are cast to the shared base that
      // the conditional needs.
      BallFlight* ball = opponent ? static_cast<BallFlight*>(Ball<BallDataCPU>(path.moneyball))
                                  : static_cast<BallFlight*>(Ball<BallData>(path.moneyball));
      // Each side keeps its own static flag; the reference lets the steps below serve both.
      bool& launched = opponent ? BallLauncherCPU::ballLaunched : BallLauncher::ballLaunched;
      // No launcher fired this ball, so the state of a ball in flight is set by hand.
      launched = true;
      ball->setActiveInAir(true);
      for (const auto& [tag, falling] : path.zones) {
        Falling(ball, falling);
        ball->OnZoneEntered(tag);
      }
      EXPECT_THAT(events_, ElementsAreArray(path.events));
      // A result, hit or miss, ends the flight and clears both flags. A path without events leaves
      // them set, because the ball is still on its way.
      EXPECT_EQ(launched, path.events.empty());
      EXPECT_EQ(ball->activeInAir(), path.events.empty());
      EXPECT_EQ(Plays(opponent ? SoundsGameplay::BallThroughNetCPU : SoundsGameplay::BallThroughNet),
                static_cast<std::size_t>(path.baskets));
      // Removed at once, so the next path starts without this ball in the rack.
      engine::DestroyImmediate(ball->gameObject());
    }
  }
}

TEST_F(BallFlightTest, WithoutListenersABasketSendsNothingAndIsSilent) {
  // With no one listening for the hit, the ball is marked as scored, but the event does not count
  // as sent, the launched flag stays set and the net makes no sound.
  subscriptions_.clear();
  BallData* ball = Ball<BallData>();
  BallLauncher::ballLaunched = true;
  // No velocity is set here: entering these two zones in this order is enough for a basket.
  ball->OnZoneEntered(ZoneTags::AboveHoop);
  ball->OnZoneEntered(ZoneTags::CheckScore);
  EXPECT_TRUE(ball->scored);
  EXPECT_FALSE(ball->eventSent);
  EXPECT_TRUE(BallLauncher::ballLaunched);
  EXPECT_EQ(Plays(SoundsGameplay::BallThroughNet), 0u);
}

TEST_F(BallFlightTest, ABallWithoutAResultIsAMissFiveSecondsAfterItsLaunchAndThenGoes) {
  BallData* ball = Ball<BallData>();
  // The Ref turns false once the object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::GameObject> object = ball->gameObject();
  ball->DestroyBallWithDelay();
  Step(299);  // 4.983 s
  EXPECT_THAT(events_, IsEmpty());
  EXPECT_TRUE(object);
  Step();  // 5 s
  EXPECT_THAT(events_, ElementsAre("Miss"));
  // The miss is reported in the frame that reaches 5 s, and the object is gone one step later.
  Step();
  EXPECT_FALSE(object);
}

TEST_F(BallFlightTest, AFlightThatReportedItsResultEndsWithoutASecondOne) {
  BallData* ball = Ball<BallData>();
  ball->DestroyBallWithDelay();
  ball->OnZoneEntered(ZoneTags::AboveHoop);
  ball->OnZoneEntered(ZoneTags::CheckScore);
  // The delayed end at 5 s finds the basket already reported and adds no miss.
  RunFor(5.1);
  EXPECT_THAT(events_, ElementsAre("Hit 1 2/4"));
}

TEST_F(BallFlightTest, ARackBallIsPutBackIntoItsRackWithItsFlightForgotten) {
  BallData* ball = Ball<BallData>();
  // With this flag the delayed end puts the ball back into its rack instead of destroying it.
  ball->notDestroyable = true;
  ball->DestroyBallWithDelay();
  // It flew, passed above the hoop and burned with the fireball on its way.
  ball->transform()->setPosition({0.f, 3.f, 10.f});
  ball->rigidbody->setVelocity({1.f, -2.f, 3.f});
  ball->rigidbody->setAngularVelocity({-7.f, 0.f, 0.f});
  // Leaves the ball able to score. If the put-back kept that, the next flight could score on
  // CheckScore alone.
  ball->OnZoneEntered(ZoneTags::AboveHoop);
  ball->OnFireballStartReceived();
  ASSERT_TRUE(ball->transform()->GetChild(1)->gameObject()->activeSelf());
  ball->rigidbody->setUseGravity(false);
  RunFor(5.01);

  EXPECT_THAT(events_, ElementsAre("Miss"));
  // The place the ball had when it started, relative to the rack at (2, 1, 0): (2.3, 1, 0) in the
  // world.
  EXPECT_EQ(ball->transform()->localPosition(), engine::Vector3(0.3f, 0.f, 0.f));
  EXPECT_EQ(ball->transform()->parent(), rack_);
  // Any speed left over from the flight would carry the ball away from its place in the rack.
  EXPECT_EQ(ball->rigidbody->velocity(), engine::math::zero);
  EXPECT_EQ(ball->rigidbody->angularVelocity(), engine::math::zero);
  EXPECT_FALSE(ball->canScore || ball->scored || ball->eventSent);
  EXPECT_FALSE(ball->transform()->GetChild(1)->gameObject()->activeSelf());
}

TEST_F(BallFlightTest, AnOpponentsRackBallIsHiddenUntilTakenAndAgainWhenPutBack) {
  BallDataCPU* ball = Ball<BallDataCPU>();
  auto* mesh = ball->transform()->GetChild(0)->GetChild(0)->GetComponent<engine::MeshRenderer>();
  // Only the renderer is switched off at the start, so the ball object itself stays active and can
  // run its delayed end.
  EXPECT_FALSE(mesh->enabled());
  ball->SetVisibility(true);
  EXPECT_TRUE(mesh->enabled());
  ball->notDestroyable = true;
  ball->DestroyBallWithDelay();
  RunFor(5.01);
  EXPECT_THAT(events_, ElementsAre("Miss"));
  EXPECT_FALSE(mesh->enabled());
  EXPECT_EQ(ball->transform()->localPosition(), engine::Vector3(0.3f, 0.f, 0.f));
}

TEST_F(BallFlightTest, ATutorialBallGoesBackToTheTutorialsLauncher) {
  BallData* ball = Ball<BallData>();
  // For a tutorial ball ResetBall calls the tutorialReposition hook and leaves the position alone,
  // even though notDestroyable is set as for a rack ball.
  ball->tutorialBall = true;
  ball->notDestroyable = true;
  std::vector<BallData*> handedBack;
  BallData::tutorialReposition = [&](BallData& b) { handedBack.push_back(&b); };
  // A place far from the rack: a ball that went back there would read (2.3, 1, 0) in the last
  // check.
  ball->transform()->setPosition({0.f, 3.f, 10.f});
  ball->ResetBall();
  EXPECT_THAT(handedBack, ElementsAre(ball));
  EXPECT_EQ(ball->transform()->position(), engine::Vector3(0.f, 3.f, 10.f));  // the tutorial places it
}

TEST_F(BallFlightTest, TheRimSoundsEachSidesMissesAndStaysSilentForItsDecidedHits) {
  auto* rim = engine::GameObject::Create("Rim")->AddComponent<HoopCollision>();
  engine::audio::AudioPlayRecorder::Clear();
  // Three contacts within one flight: the first gives the strong bounce, the other two the lighter
  // one.
  for (int i = 0; i < 3; ++i) rim->OnContactEntered(HoopCollision::kPlayerBallLayer);
  EXPECT_EQ(Plays(SoundsGameplay::HoopBounceStronger), 1u);
  EXPECT_EQ(Plays(SoundsGameplay::HoopBounceLighter), 2u);

  // The opponent's flight has its own first contact; a decided hit of the player's side mutes only that side.
  HoopCollision::muteHoopForHit = true;
  // The muted contact adds nothing, so the player's side stays at 1 + 2 = 3 sounds, while the
  // opponent's two contacts give one strong and one light bounce of their own.
  rim->OnContactEntered(HoopCollision::kPlayerBallLayer);
  rim->OnContactEntered(HoopCollision::kOpponentBallLayer);
  rim->OnContactEntered(HoopCollision::kOpponentBallLayer);
  rim->OnContactEntered(0);  // anything else on the rim is silent
  EXPECT_EQ(Plays(SoundsGameplay::HoopBounceStronger) + Plays(SoundsGameplay::HoopBounceLighter), 3u);
  EXPECT_EQ(Plays(SoundsGameplay::HoopBounceStrongerCPU), 1u);
  EXPECT_EQ(Plays(SoundsGameplay::HoopBounceLighterCPU), 1u);

  // The next launch of a side starts its rim over.
  HoopCollision::ResetHoopParams();
  // The reset has cleared both the mute and the first contact, so this bounce is a strong one
  // again and takes the count from 1 to 2.
  rim->OnContactEntered(HoopCollision::kPlayerBallLayer);
  EXPECT_EQ(Plays(SoundsGameplay::HoopBounceStronger), 2u);
}

}  // namespace
