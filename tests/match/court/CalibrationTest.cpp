// From every stand of the court, each kind of aim the launchers choose must make the ball do what the
// decided outcome says: perfect shots and hits go through the net, near misses and bricks come off the rim,
// air balls touch nothing and fall past the hoop. The aims are drawn at the ends of their random ranges.

#include <algorithm>
#include <sstream>

#include <gmock/gmock.h>

#include "match/MatchTuning.h"
#include "platform/audio/AudioPlayRecorder.h"
#include "tests/match/court/CourtShotFixture.h"

namespace courttest {
namespace {


struct Aim {
  std::string name;
  Layout::Side side;
  float power = 0.f;          // player: the release's power-bar value
  ShotValue value = 0;        // opponent: the decided value
  std::vector<double> draws;  // the launcher's random draws, in order
  std::string expect;  // through, off the rim, touching nothing
};

std::string Describe(const std::vector<std::string>& list) {
  std::ostringstream out;
  for (const auto& item : list) out << item << "; ";
  return out.str();
}

// The aims from one stand: each outcome with the ends of its arc and angle ranges in the tuning.
std::vector<Aim> AimsFrom(Layout::Side side, int stand) {
  const MatchTuning::Launch& tuning = MatchTuning::Get().launch;
  std::vector<Aim> aims;
  const bool corner = stand == 1 || stand == 5;
  auto ends = [](const MatchTuning::Arc& arc) { return std::vector<double>{arc.from, arc.to}; };
  auto angles = [](int offset) { return std::vector<double>{static_cast<double>(-offset), 0.0, offset - 1.0}; };
  if (side == Layout::Side::Player) {
    // Releases at 0.9 and 0.8 of the bar lie either side of where the high arc starts.
    aims.push_back({"perfect", side, 1.f, 0, {0}, "through"});
    const int hitSpread = tuning.playerHit.angleSpread, missSpread = tuning.playerMiss.angleSpread;
    for (double arc : ends(tuning.playerHighArc))
      for (double a : angles(hitSpread)) aims.push_back({"hit, high arc", side, 0.9f, 0, {0, arc, a}, "through"});
    for (double arc : ends(tuning.playerArc))
      for (double a : angles(hitSpread)) aims.push_back({"hit", side, 0.8f, 0, {0, arc, a}, "through"});
    for (double arc : ends(tuning.playerHighArc))
      for (double a : angles(missSpread)) aims.push_back({"near miss, high arc", side, 0.9f, 0, {9, arc, a}, "off the rim"});
    for (double arc : ends(tuning.playerArc))
      for (double a : angles(missSpread)) aims.push_back({"near miss", side, 0.8f, 0, {9, arc, a}, "off the rim"});
    for (double arc : ends(tuning.brick.arc))
      for (double a : angles(tuning.brick.aim.angleSpread)) aims.push_back({"brick", side, 0.3f, 0, {arc, a}, "off the rim"});
    for (double arc : ends(tuning.airBallShort.arc))
      for (double a : angles(tuning.airBallShort.aim.angleSpread))
        aims.push_back({"air ball short", side, 0.1f, 0, {1, arc, a}, "touching nothing"});
    if (corner)
      for (double arc : ends(tuning.airBallLong.arc))
        for (double a : angles(tuning.airBallLong.aim.angleSpread))
          aims.push_back({"air ball long", side, 0.1f, 0, {10, arc, a}, "touching nothing"});
    return aims;
  }
  // The opponent: at its wide stand every aim angle is a coin flip between two wide ranges.
  auto opponentAngles = [&](int offset) {
    std::vector<std::vector<double>> list;
    if (stand == tuning.opponentWideStand) {
      const double from = tuning.opponentWideFrom, to = tuning.opponentWideTo;
      for (double a : {-to, -from - 1.0}) list.push_back({0, a});
      for (double a : {from, to - 1.0}) list.push_back({1, a});
    } else {
      for (double a : angles(offset)) list.push_back({a});
    }
    return list;
  };
  auto add = [&](const char* name, ShotValue value, std::vector<double> before, int offset, const char* expect) {
    for (auto angle : opponentAngles(offset)) {
      std::vector<double> draws = before;
      draws.insert(draws.end(), angle.begin(), angle.end());
      aims.push_back({name, side, 0.f, value, draws, expect});
    }
  };
  add("perfect", 100, {}, 0, "through");
  for (double arc : ends(tuning.opponentHit.arc)) add("hit", 1, {arc}, tuning.opponentHit.aim.angleSpread, "through");
  for (double arc : ends(tuning.opponentMiss.arc)) add("miss", 0, {arc}, tuning.opponentMiss.aim.angleSpread, "off the rim");
  for (double arc : ends(tuning.brick.arc)) add("brick", -1, {arc}, tuning.brick.aim.angleSpread, "off the rim");
  for (double arc : ends(tuning.airBallShort.arc))
    add("air ball short", -2, {1, arc}, tuning.airBallShort.aim.angleSpread, "touching nothing");
  if (corner)
    for (double arc : ends(tuning.airBallLong.arc))
      add("air ball long", -2, {10, arc}, tuning.airBallLong.aim.angleSpread, "touching nothing");
  return aims;
}

std::size_t RimSounds(SoundsGameplay sound) {
  return engine::audio::AudioPlayRecorder::PlaysOf("Match_" + std::string(SoundsGameplayName(sound))).size();
}

class CalibrationTest : public CourtShotTest {
 protected:
  // Throws one shot from the stand (its draws scripted when given); an empty text when the ball did what the
  // launcher decided, and what it did otherwise.
  std::string Throw(const Aim& aim, int rack, bool leftHanded, bool scripted) {
    const Layout& layout = Layout::Get();
    events.clear();
    decided.clear();
    engine::audio::AudioPlayRecorder::Clear();
    const engine::Vector3 stand = layout.StandPosition(aim.side, rack, leftHanded);
    const bool player = aim.side == Layout::Side::Player;
    FixedStand* shooter = player ? playerStand : opponentStand;
    shooter->stand = stand;
    shooter->playerCurrentPosition = rack + 1;
    engine::physics::Rigidbody* ball = MakeBall(aim.side, layout.ReleasePoint(aim.side, rack, leftHanded));
    const engine::Ref<engine::GameObject> thrown = ball->gameObject();
    Step();  // the ball starts
    const engine::Vector3 toHoop = engine::math::Normalized(engine::math::FlattenToGround(layout.hoopPosition - stand));
    const engine::Vector3 right{toHoop.z, 0.f, -toHoop.x};
    if (scripted) engine::Random::Script(std::span<const double>(aim.draws));
    if (player) {
      if (scripted) launcher->hitMissArray = HitMissArrays();  // so that a scripted bag position exists
      launcher->ballRigidbody = ball;
      launcher->CheckIfCurrentBallIsMoneyball();
      launcher->FindPercentOfScore(aim.power, false);
      launcher->Launch(right);
    } else {
      launcherCPU->ballRigidbody = ball;
      launcherCPU->CheckIfCurrentBallIsMoneyball();
      launcherCPU->FindPercentOfScore(aim.value);
      launcherCPU->Launch(right);
    }
    const std::size_t unusedDraws = engine::Random::scriptedLeft();
    engine::Random::ClearScript();
    std::string lastSeen;
    RunUntil([&] {
      if (thrown) {
        const auto p = thrown->transform()->position();
        lastSeen = std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z);
      }
      return !events.empty();
    }, 5 * 60 + 5);
    RunFor(0.5);
    if (thrown) engine::DestroyImmediate(thrown.get());

    const std::size_t strong = RimSounds(player ? SoundsGameplay::HoopBounceStronger : SoundsGameplay::HoopBounceStrongerCPU);
    const std::size_t light = RimSounds(player ? SoundsGameplay::HoopBounceLighter : SoundsGameplay::HoopBounceLighterCPU);
    const auto rimContacts = static_cast<std::size_t>(std::count(met.begin(), met.end(), "Rim"));
    std::string problem;
    auto seen = [&](const std::string& what) { return std::find(met.begin(), met.end(), what) != met.end(); };
    if (unusedDraws != 0) problem = "the launcher drew fewer numbers than scripted";
    if (scripted && decided != aim.expect) problem = "the launcher decided " + decided;
    if (decided == "through") {
      const auto above = std::find(met.begin(), met.end(), "AboveHoop");
      const auto through = std::find(met.begin(), met.end(), "CheckScore");
      if (events != std::vector<std::string>{"OnHit"} || above == met.end() || through < above) problem = "did not go through";
      if (strong + light != 0) problem = "a decided hit sounded on the rim";
    } else if (decided == "off the rim") {
      if (!seen("Rim") || events != std::vector<std::string>{"OnMiss"} || seen("CheckScore")) problem = "did not come off the rim";
      if (strong != 1 || light + 1 != rimContacts) problem = "the rim did not sound its strong bounce, then light ones";
    } else {
      // Zones are not touched; the floor is met only after the miss.
      const auto miss = std::find(met.begin(), met.end(), "PotentialMiss falling");
      const bool touched = std::any_of(met.begin(), miss, [](const std::string& m) {
        return m != "AboveHoop" && m != "CheckScore" && m != "PotentialMiss rising";
      });
      if (touched || miss == met.end() || events != std::vector<std::string>{"OnMiss"}) problem = "touched something";
    }
    if (problem.empty()) return "";
    std::ostringstream out;
    out << (player ? "player" : "opponent") << " stand " << rack + 1 << (leftHanded ? " left" : " right") << ", "
        << aim.name << " draws [";
    if (scripted)
      for (double d : aim.draws) out << d << " ";
    out << "]: " << problem << " — met: " << Describe(met) << " events: " << Describe(events)
        << " contacts: " << Describe(contacts) << " last seen at " << lastSeen;
    return out.str();
  }

  template <class AimsOf>
  std::vector<std::string> FromEveryStand(AimsOf aimsOf, bool scripted, int& shots) {
    std::vector<std::string> failures;
    for (Layout::Side side : {Layout::Side::Player, Layout::Side::Opponent}) {
      for (int rack = 0; rack < Layout::kRacks; ++rack) {
        for (bool leftHanded : {false, true}) {
          for (const Aim& aim : aimsOf(side, rack + 1)) {
            ++shots;
            if (std::string failure = Throw(aim, rack, leftHanded, scripted); !failure.empty()) failures.push_back(failure);
          }
        }
      }
    }
    return failures;
  }
};

// A ball that comes to rest on top of the rim rolls off to the side its centre is on, as on any court, so a
// shot that ends up there may rattle either way: at most one in a hundred; every other shot ends as decided.
TEST_F(CalibrationTest, EveryAimFromEveryStandEndsAsDecided) {
  int shots = 0;
  const std::vector<std::string> failures = FromEveryStand(AimsFrom, true, shots);
  std::vector<std::string> rattles, others;
  for (const std::string& failure : failures) {
    const bool rattled = failure.find("did not") != std::string::npos && failure.find("met: AboveHoop; Rim;") != std::string::npos;
    (rattled ? rattles : others).push_back(failure);
  }
  EXPECT_THAT(others, ::testing::IsEmpty()) << others.size() << " of " << shots << " shots";
  EXPECT_LE(rattles.size() * 100, static_cast<std::size_t>(shots)) << ::testing::PrintToString(rattles);
}

// The same with the launchers' own draws. A ball on the rim can still rattle either way, as on any court: the
// ends of the ranges above always behave, and of shots drawn anywhere in them hardly any may not.
TEST_F(CalibrationTest, ShotsWithTheirOwnRandomAimsEndAsDecided) {
  const auto releases = [](Layout::Side side, int) {
    std::vector<Aim> aims;
    if (side == Layout::Side::Player) {
      for (float power : {1.f, 0.95f, 0.88f, 0.8f, 0.6f, 0.45f, 0.3f, 0.25f, 0.1f, 0.05f}) aims.push_back({"release", side, power, 0, {}, ""});
    } else {
      for (ShotValue value : {100, 1, 1, 0, 0, -1, -1, -2, -2}) aims.push_back({"decision", side, 0.f, value, {}, ""});
    }
    return aims;
  };
  int shots = 0;
  std::vector<std::string> failures;
  for (std::uint64_t seed : {11u, 12u}) {
    engine::Random::InitState(seed);
    launcher->hitMissArray = HitMissArrays();
    const auto more = FromEveryStand(releases, false, shots);
    failures.insert(failures.end(), more.begin(), more.end());
  }
  EXPECT_LE(failures.size() * 50, static_cast<std::size_t>(shots)) << ::testing::PrintToString(failures);
}

}  // namespace
}  // namespace courttest
