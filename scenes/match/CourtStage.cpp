/*
 * Turns a JSON description of the court into a layout, then into the hoop, net, zone and floor
 * objects and the points where shooters stand and release the ball. Text and the content file pass
 * through the same Read, so both obey the same rules. Get loads the content once and shares the
 * constant result; BuildCourtHoop takes its measurements from there. StandPosition and
 * ReleasePoint only calculate from the layout they are called on and create nothing.
 */
#include "scenes/match/CourtStage.h"

#include <nlohmann/json.hpp>

#include "match/ball/HoopCollision.h"
#include "match/ball/ZoneTags.h"
#include "platform/engine/text/ContentJson.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/colliders/BoxCollider.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/colliders/CollisionMesh.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/colliders/MeshCollider.h"

namespace scenes {

namespace {

const engine::ContentJson::Names kContent{"Court stage", "match/CourtStage.json", "a court layout"};

// Accepts exactly three numbers; [1, 2] is refused instead of being padded. It throws the JSON
// library's own type error, so a malformed vector fails in the same way as a value of the wrong
// type.
engine::Vector3 Vec(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 3) throw nlohmann::json::type_error::create(302, "not a 3-vector", &value);
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Bounciness is required, while a missing friction becomes 0.6. Callers pass the whole rim, ball
// or floor object, so these keys sit beside its dimensions.
CourtStageLayout::Surface SurfaceOf(const nlohmann::json& value) {
  return {value.at("bounciness").get<float>(), value.value("friction", 0.6f)};
}

CourtStageLayout::Box BoxOf(const nlohmann::json& value) { return {Vec(value.at("center")), Vec(value.at("size"))}; }

// The height difference is dropped before normalising, so the direction stays level and has full
// length along the ground. From (0, 0, -4) to a hoop at (0, 3, 0) it is (0, 0, 1). A stand
// directly below the hoop would leave no direction.
engine::Vector3 HoopDirection(const CourtStageLayout& layout, const engine::Vector3& stand) {
  return engine::math::Normalized(engine::math::FlattenToGround(layout.hoopPosition - stand));
}

// The box centre is an offset from the parent, so the zone moves with the hoop. As a trigger it
// detects the ball without deflecting it.
engine::GameObject* Zone(const char* tag, const CourtStageLayout::Box& box, engine::Transform* parent) {
  engine::GameObject* zone = engine::GameObject::Create(tag, parent);
  zone->setTag(tag);
  zone->transform()->setLocalPosition(box.center);
  auto* collider = zone->AddComponent<engine::physics::BoxCollider>();
  collider->setSize(box.size);
  collider->setIsTrigger(true);
  return zone;
}

// Keys read with at() are mandatory and throw when absent, so an incomplete layout never gets
// returned half filled. Friction is the one value with a default.
CourtStageLayout Read(const nlohmann::json& data) {
  CourtStageLayout layout;
  const nlohmann::json& hoop = data.at("hoop");
  layout.hoopPosition = Vec(hoop.at("position"));
  layout.rimRadius = hoop.at("rim").at("radius").get<float>();
  layout.rimTube = hoop.at("rim").at("tube").get<float>();
  layout.rimSegments = hoop.at("rim").at("segments").get<int>();
  layout.tubeSegments = hoop.at("rim").at("tubeSegments").get<int>();
  layout.rim = SurfaceOf(hoop.at("rim"));
  const nlohmann::json& zones = hoop.at("zones");
  // The tag constants double as JSON keys here and as object names in Zone, so changing a tag also
  // changes the key the content must use.
  layout.aboveHoop = BoxOf(zones.at(ZoneTags::AboveHoop));
  layout.checkScore = BoxOf(zones.at(ZoneTags::CheckScore));
  layout.potentialMiss = BoxOf(zones.at(ZoneTags::PotentialMiss));
  layout.netPairs = hoop.at("net").at("pairs").get<int>();
  layout.aimHeight = {hoop.at("aimHeight").at("player").get<float>(), hoop.at("aimHeight").at("opponent").get<float>()};
  const nlohmann::json& ball = data.at("ball");
  layout.ballRadius = ball.at("radius").get<float>();
  layout.ballMass = ball.at("mass").get<float>();
  layout.ballSleepThreshold = ball.at("sleepThreshold").get<float>();
  layout.ball = SurfaceOf(ball);
  layout.floorSize = Vec(data.at("floor").at("size"));
  layout.floor = SurfaceOf(data.at("floor"));
  const nlohmann::json& release = data.at("release");
  layout.releaseUp = release.at("up").get<float>();
  layout.releaseForward = release.at("forward").get<float>();
  layout.releaseSide = release.at("side").get<float>();
  layout.rightStand = Vec(data.at("rackStands").at("right"));
  layout.leftStand = Vec(data.at("rackStands").at("left"));
  const nlohmann::json& rack = data.at("rack");
  layout.shelfHeight = rack.at("shelfHeight").get<float>();
  layout.shelfSize = Vec(rack.at("shelfSize"));
  layout.ballSpacing = rack.at("ballSpacing").get<float>();
  layout.ballsPerRack = rack.at("balls").get<int>();
  layout.poolBalls = data.at("aroundTheWorld").at("balls").get<int>();
  layout.cameraHeight = data.at("camera").at("height").get<float>();
  layout.cameraDistance = data.at("camera").at("distance").get<float>();
  // Index 0 is the player and 1 the opponent. StandPosition indexes the racks by casting Side, so
  // this order must agree with that enum's values.
  const char* sides[] = {"player", "opponent"};
  for (int side = 0; side < 2; ++side) {
    layout.tempBallsPool[static_cast<std::size_t>(side)] = Vec(data.at("tempBallsPool").at(sides[side]));
    layout.ballPool[static_cast<std::size_t>(side)] = Vec(data.at("aroundTheWorld").at("pool").at(sides[side]));
    const nlohmann::json& racks = data.at("racks").at(sides[side]);
    // The count must match exactly: with fewer racks the loop below would read past the end of the
    // JSON array, and extra ones are refused instead of silently dropped.
    if (!racks.is_array() || racks.size() != CourtStageLayout::kRacks) {
      throw nlohmann::json::type_error::create(302, "a side needs five racks", &racks);
    }
    for (int i = 0; i < CourtStageLayout::kRacks; ++i) {
      layout.racks[static_cast<std::size_t>(side)][static_cast<std::size_t>(i)] = {
          Vec(racks[static_cast<std::size_t>(i)].at("position")), racks[static_cast<std::size_t>(i)].at("yaw").get<float>()};
    }
  }
  return layout;
}

}  // namespace

CourtStageLayout CourtStageLayout::FromJsonText(const std::string& text) {
  return engine::ContentJson::FromText<CourtStageLayout>(kContent, text, Read);
}

const CourtStageLayout& CourtStageLayout::Get() {
  // Loaded on the first call and kept until the program ends, so later content changes are not
  // picked up. If loading throws, nothing is stored and the next call tries again.
  static const CourtStageLayout layout = engine::ContentJson::Load<CourtStageLayout>(kContent, Read);
  return layout;
}

// The stand is an offset in the rack's own frame, turned by the rack's yaw before being added, so
// one offset per hand serves all racks. The rack index is not checked and must lie between 0 and
// kRacks - 1.
engine::Vector3 CourtStageLayout::StandPosition(Side side, int rack, bool leftHanded) const {
  const Rack& placed = racks[static_cast<std::size_t>(side)][static_cast<std::size_t>(rack)];
  return placed.position + engine::math::AngleAxis(placed.yaw, engine::math::up) * (leftHanded ? leftStand : rightStand);
}

engine::Vector3 CourtStageLayout::ReleasePoint(Side side, int rack, bool leftHanded) const {
  const engine::Vector3 stand = StandPosition(side, rack, leftHanded);
  const engine::Vector3 forward = HoopDirection(*this, stand);
  // A quarter turn of forward on the ground: (0, 0, 1) gives (1, 0, 0). Forward is level and of
  // unit length, so this needs no normalising.
  const engine::Vector3 right{forward.z, 0.f, -forward.x};
  // Handedness only flips the sideways part. With the stand at (0, 0, -4), the hoop straight ahead
  // along z, and up 2, forward 0.5 and side 0.3, a right-hander releases at (0.3, 2, -3.5) and a
  // left-hander at (-0.3, 2, -3.5).
  return stand + engine::math::up * releaseUp + forward * releaseForward + right * (leftHanded ? -releaseSide : releaseSide);
}

engine::GameObject* BuildCourtHoop(engine::Transform* parent) {
  const CourtStageLayout& layout = CourtStageLayout::Get();
  using engine::physics::LayerMask;

  engine::GameObject* hoop = engine::GameObject::Create("Hoop", parent);
  hoop->transform()->setPosition(layout.hoopPosition);

  engine::GameObject* rim = engine::GameObject::Create("Rim", hoop->transform());
  rim->setLayer(LayerMask::NameToLayer("Rim"));
  auto* ring = rim->AddComponent<engine::physics::MeshCollider>();
  // A ring-shaped mesh keeps the middle open, so the ball can drop through and still bounce off
  // the tube.
  ring->setMesh(engine::physics::CollisionMesh::Torus(layout.rimRadius, layout.rimTube, layout.rimSegments, layout.tubeSegments));
  ring->setBounciness(layout.rim.bounciness);
  ring->setFriction(layout.rim.friction);
  rim->AddComponent<HoopCollision>();

  Zone(ZoneTags::AboveHoop, layout.aboveHoop, hoop->transform());
  Zone(ZoneTags::CheckScore, layout.checkScore, hoop->transform());
  Zone(ZoneTags::PotentialMiss, layout.potentialMiss, hoop->transform());

  engine::GameObject* net = engine::GameObject::Create("Net", hoop->transform());
  net->setLayer(LayerMask::NameToLayer("Net"));
  // Creates empty pairs, one per configured slot, with no colliders in them yet. A negative count
  // is raised to 0 first, because casting it to size_t would ask for an enormous vector.
  net->AddComponent<engine::physics::Cloth>()->setSphereColliders(
      std::vector<engine::physics::ClothSphereColliderPair>(static_cast<std::size_t>(std::max(layout.netPairs, 0))));

  // Same order as aimHeight, player first. Each aim point lies on the hoop's vertical axis, offset
  // from its centre by that side's height.
  const char* aims[] = {"Target", "TargetCPU"};
  for (std::size_t side = 0; side < 2; ++side) {
    engine::GameObject::Create(aims[side], hoop->transform())->transform()->setLocalPosition({0.f, layout.aimHeight[side], 0.f});
  }

  engine::GameObject* floor = engine::GameObject::Create("Floor", parent);
  floor->setLayer(LayerMask::NameToLayer("Floor"));
  // Lowering the box by half its thickness puts its top face at y = 0: a thickness of 0.5 gives a
  // centre at -0.25. The floor is a sibling of the hoop, centred beneath it.
  floor->transform()->setPosition({layout.hoopPosition.x, -layout.floorSize.y / 2.f, layout.hoopPosition.z});
  auto* ground = floor->AddComponent<engine::physics::BoxCollider>();
  ground->setSize(layout.floorSize);
  ground->setBounciness(layout.floor.bounciness);
  ground->setFriction(layout.floor.friction);

  return hoop;
}

}  // namespace scenes
