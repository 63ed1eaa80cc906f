/*
 * Turns the tuning JSON into one MatchTuning value. Get and FromJsonText both hand Read to the
 * content loader, so the file and a passed text go through the same checks. Read walks the
 * document section by section and leaves the nested shapes to the small converters above it. Any
 * absent key or wrong kind throws out of Read, whatever the depth.
 */
#include "match/MatchTuning.h"

#include <nlohmann/json.hpp>

#include "platform/engine/text/ContentJson.h"

namespace {

const engine::ContentJson::Names kContent{"Match tuning", "match/MatchTuning.json", "a match tuning"};

// Exactly three elements are accepted: [1, 2] and [1, 2, 3, 4] both throw, so a mistyped vector is
// not silently cut or padded.
engine::Vector3 Vec(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 3) throw nlohmann::json::type_error::create(302, "not a 3-vector", &value);
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

MatchTuning::Arc ArcOf(const nlohmann::json& value) {
  return {value.at("height").get<float>(), value.at("from").get<float>(), value.at("to").get<float>()};
}

// A fractional angleSpread is truncated by the integer read: 12.7 becomes 12.
MatchTuning::Circle CircleOf(const nlohmann::json& value) {
  return {value.at("radius").get<float>(), value.at("angleSpread").get<int>()};
}

MatchTuning::Throw ThrowOf(const nlohmann::json& value) { return {ArcOf(value.at("arc")), CircleOf(value.at("aim"))}; }

MatchTuning::Stand StandOf(const nlohmann::json& value) {
  return {Vec(value.at("position")), value.at("yaw").get<float>()};
}

// The result is built in a local, so a throw halfway discards everything read so far and no
// half-filled tuning gets out. Every key read here is required; a new field needs its key in the
// content too.
MatchTuning Read(const nlohmann::json& data) {
  MatchTuning tuning;
  const nlohmann::json& launch = data.at("launch");
  tuning.launch.airBallShort = ThrowOf(launch.at("airBallShort"));
  tuning.launch.airBallLong = ThrowOf(launch.at("airBallLong"));
  tuning.launch.brick = ThrowOf(launch.at("brick"));
  tuning.launch.perfectArcAbove = launch.at("perfectArcAbove").get<float>();
  const nlohmann::json& player = launch.at("player");
  tuning.launch.playerPerfectRadius = player.at("perfectRadius").get<float>();
  tuning.launch.playerHighArcFrom = player.at("highArcFrom").get<float>();
  tuning.launch.playerHighArc = ArcOf(player.at("highArc"));
  tuning.launch.playerArc = ArcOf(player.at("arc"));
  tuning.launch.playerHit = CircleOf(player.at("hit"));
  tuning.launch.playerMiss = CircleOf(player.at("miss"));
  const nlohmann::json& opponent = launch.at("opponent");
  tuning.launch.opponentPerfectRadius = opponent.at("perfectRadius").get<float>();
  tuning.launch.opponentHit = ThrowOf(opponent.at("hit"));
  tuning.launch.opponentMiss = ThrowOf(opponent.at("miss"));
  tuning.launch.opponentWideStand = opponent.at("wideStand").get<int>();
  tuning.launch.opponentWideFrom = opponent.at("wideAngle").at("from").get<int>();
  tuning.launch.opponentWideTo = opponent.at("wideAngle").at("to").get<int>();

  const nlohmann::json& spots = data.at("cameraSpots");
  // The size must match before the loop below, because indexing a const JSON array past its end is
  // undefined rather than an exception.
  if (!spots.is_array() || spots.size() != tuning.cameraSpots.size()) {
    throw nlohmann::json::type_error::create(302, "the camera needs five spots", &spots);
  }
  for (std::size_t i = 0; i < tuning.cameraSpots.size(); ++i) tuning.cameraSpots[i] = Vec(spots[i]);

  tuning.forfeitScore = data.at("forfeitScore").get<int>();

  const nlohmann::json& result = data.at("result");
  tuning.result.player = StandOf(result.at("player"));
  tuning.result.opponent = StandOf(result.at("opponent"));
  tuning.result.characterScale = result.at("characterScale").get<float>();
  tuning.result.summaryDelay = result.at("summaryDelay").get<float>();
  tuning.result.continueAfterCoins = result.at("continueAfterCoins").get<float>();
  tuning.result.transitionSoundDelay = result.at("transitionSoundDelay").get<float>();

  const nlohmann::json& countdown = data.at("countdown");
  tuning.countdown.takeBall = countdown.at("takeBall").get<float>();
  tuning.countdown.skillsStart = countdown.at("skillsStart").get<float>();
  tuning.countdown.show = countdown.at("show").get<float>();
  tuning.countdown.number = countdown.at("number").get<float>();
  tuning.countdown.go = countdown.at("go").get<float>();
  tuning.countdown.departing = countdown.at("departing").get<float>();
  tuning.countdown.resume = countdown.at("resume").get<float>();
  tuning.countdown.transparent = countdown.at("transparent").get<float>();
  return tuning;
}

}  // namespace

MatchTuning MatchTuning::FromJsonText(const std::string& text) {
  return engine::ContentJson::FromText<MatchTuning>(kContent, text, Read);
}

// The static is initialised on the first call, once even with several threads calling, and the
// returned reference stays valid until the program exits. Values changed in the content after that
// first call are not picked up.
const MatchTuning& MatchTuning::Get() {
  static const MatchTuning tuning = engine::ContentJson::Load<MatchTuning>(kContent, Read);
  return tuning;
}
