/*
 * Builds the object tree of a match in code, a rig common to the game modes first and then one
 * stage for each side. BuildMatchRig makes the hoop, launchers, bars, rack holders and camera and
 * hands back their pointers in a MatchRig. The two scene builders add a gameplay mode to both
 * stage objects, fill it with racks, or with stands and a pool of balls, and pass it to
 * WireMatchStage, which gives it to that side's launcher and bars. The ball materials are made
 * once per rig and shared from there. Objects are also reached by child index, so the order in
 * which children are created is part of the contract.
 */
#include "scenes/match/MatchStage.h"

#include <memory>
#include <string>
#include <vector>

#include "match/ball/BallData.h"
#include "match/ball/BallDataCPU.h"
#include "match/camera/CameraHolderController.h"
#include "match/camera/PlayerRotationHelper.h"
#include "match/launch/BallLauncher.h"
#include "match/launch/BallLauncherCPU.h"
#include "match/launch/ScoreChances.h"
#include "match/opponent/AIGamesOrder.h"
#include "match/opponent/DynamicAI.h"
#include "match/shooter/PlayerControllerUI.h"
#include "match/shooter/PlayerControllerUICPU.h"
#include "match/shooter/ShootingManager.h"
#include "match/shooter/ShootingManagerCPU.h"
#include "match/shooter/TransparentCPU.h"
#include "match/stage/AroundTheWorldGameplayMode.h"
#include "match/stage/RegularGameplayMode.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/colliders/BoxCollider.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/colliders/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/UiObjects.h"
#include "scenes/UiBuilder.h"

namespace scenes {

namespace {

using Side = CourtStageLayout::Side;

// Arrays with one entry per side are indexed through this, while BuildMatchRig fills the same
// arrays with literal 0 for the player and 1 for the opponent. The enum's values must keep
// matching those literals.
std::size_t Index(Side side) { return static_cast<std::size_t>(side); }
bool IsPlayer(Side side) { return side == Side::Player; }

// Called once per rig. The racks' balls and the two shooting managers then receive these same
// material objects through shared pointers, so a change made to one material shows on the balls
// that use it.
MatchRig::BallLooks MakeBallLooks() {
  using BallLooks = MatchRig::BallLooks;
  BallLooks looks;
  looks.regular[0] = engine::Material::Create("BallMaterial");
  looks.regular[1] = engine::Material::Create("BallMaterialCPU");
  looks.moneyball = engine::Material::Create("MoneyballMaterial");
  return looks;
}

// A rack's ball: the match ball with its place in the racks, the renderer two levels down and, for the player,
// the fire effect (shown while the fireball lasts).
engine::GameObject* Ball(engine::Transform* parent, Side side, const engine::Vector3& localPosition, int rack, int index,
                         const std::shared_ptr<engine::Material>& material) {
  // BuildMatchBall has already attached the side's flight record, which is what the BallFlight
  // lookup below finds through the common base. The result is used without a null check, so that
  // component has to be there first.
  engine::GameObject* ball = BuildMatchBall(parent, side, localPosition);
  // Created before the fire effect so that the model is child 0 and the effect child 1. An object
  // added between the two would shift the effect's index.
  engine::GameObject* model = engine::GameObject::Create("Model", ball->transform());
  engine::GameObject::Create("Mesh", model->transform())->AddComponent<engine::MeshRenderer>()->setSharedMaterial(material);
  if (IsPlayer(side)) engine::GameObject::Create("FireEffect", ball->transform())->SetActive(false);
  auto* flight = ball->GetComponent<BallFlight>();
  // The two indexes record where the ball belongs: its rack and its place on the shelf, both
  // counted from 0. The first ball of the rack named "Rack3" therefore carries 2 and 0.
  flight->positionIndex = rack;
  flight->ballIndex = index;
  flight->notDestroyable = true;
  return ball;
}

// A shelf with balls along its own x axis; returns the object holding the balls.
engine::Transform* Shelf(engine::Transform* body, Side side, int rack, int balls,
                         const std::shared_ptr<engine::Material>& material) {
  // The holder is created before the shelf, which makes it child 0 of the body. The balls hang
  // under the holder and not under the shelf object, so counting the holder's children counts
  // balls and nothing else.
  const CourtStageLayout& layout = CourtStageLayout::Get();
  engine::GameObject* holder = engine::GameObject::Create("BallHolder", body);
  engine::GameObject* shelf = engine::GameObject::Create("Shelf", body);
  // The box is centred on its object, so the object is lowered by half the box's thickness to
  // bring the top face to shelfHeight. With a height of 1 and a thickness of 0.1, the centre would
  // lie at 0.95.
  shelf->transform()->setLocalPosition({0.f, layout.shelfHeight - layout.shelfSize.y / 2.f, 0.f});
  shelf->AddComponent<engine::physics::BoxCollider>()->setSize(layout.shelfSize);
  // A ball's position is its centre, one radius above the surface it rests on. A lower value would
  // start the ball inside the shelf's collider.
  const float restHeight = layout.shelfHeight + layout.ballRadius;
  // Centres the row on the body's origin. Five balls start at -2 spacings and run -2, -1, 0, 1, 2;
  // four start at -1.5 and end at 1.5. The arithmetic is done in floats, so an even count keeps
  // its half step.
  const float first = -layout.ballSpacing * static_cast<float>(balls - 1) / 2.f;
  for (int j = 0; j < balls; ++j) {
    Ball(holder->transform(), side, {first + layout.ballSpacing * static_cast<float>(j), restHeight, 0.f}, rack, j, material);
  }
  return holder->transform();
}

}  // namespace

// The rack number indexes the layout directly, so it must lie within the side's racks. It is also
// stamped on the balls as their positionIndex, while the object's name counts from 1: rack 0
// becomes "Rack1".
engine::GameObject* BuildMatchRack(engine::Transform* parent, Side side, int rack, const MatchRig::BallLooks& looks) {
  const CourtStageLayout& layout = CourtStageLayout::Get();
  const CourtStageLayout::Rack& placed = layout.racks[Index(side)][static_cast<std::size_t>(rack)];
  engine::GameObject* object = engine::GameObject::Create("Rack" + std::to_string(rack + 1), parent);
  // Position and rotation are set in world space, so the parent groups the racks without moving
  // them. The body, stands and balls are placed locally and follow the rack's yaw, which also
  // turns the row of balls.
  object->transform()->setPosition(placed.position);
  object->transform()->setRotation(engine::math::AngleAxis(placed.yaw, engine::math::up));
  engine::GameObject* body = engine::GameObject::Create("RackBody", object->transform());
  Shelf(body->transform(), side, rack, layout.ballsPerRack, looks.regular[Index(side)]);
  // The order of these calls gives the right stand child index 2 and the left stand index 5. A new
  // part has to be appended after the left stand, or the indexes shift.
  engine::GameObject::Create("RackFrame", object->transform());
  engine::GameObject::Create("RightStand", object->transform())->transform()->setLocalPosition(layout.rightStand);
  engine::GameObject::Create("RackLegLeft", object->transform());
  engine::GameObject::Create("RackLegRight", object->transform());
  engine::GameObject::Create("LeftStand", object->transform())->transform()->setLocalPosition(layout.leftStand);
  return object;
}

namespace {

// A bar of the match screen, placed between the anchors of the screen: its frame (with the bar's animator),
// the frame's back and the fill, which fills from the bottom (vertical) or from the left.
engine::ui::Image* Bar(const std::string& name, engine::Transform* canvas, const std::string& controller, float fill,
                       engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::ui::FillMethod method) {
  // Nests frame, back and fill, the inner two stretched over their parent by the anchors 0 to 1.
  // The fill is returned because its amount is what the bar components change; the animator stays
  // on the frame.
  engine::GameObject* frame = Place(name, canvas, anchorMin, anchorMax);
  Animated(frame, controller.c_str());
  engine::GameObject* back = Place("Back", frame->transform(), {0.f, 0.f}, {1.f, 1.f});
  return FilledPicture("Fill", back->transform(), {0.f, 0.f}, {1.f, 1.f}, fill, method);
}

// The rectangle covers the whole 64 by 512 texture and the pivot is at the middle of the bottom
// edge. The sprites made here share size and pivot, so they differ by texture alone.
std::shared_ptr<engine::Sprite> BarSprite(const std::string& name) {
  return engine::Sprite::Create(engine::Texture2D::Create(name, 64, 512), {0.f, 0.f, 64.f, 512.f}, {0.5f, 0.f});
}

}  // namespace

// The order follows the dependencies: the hoop comes before the launchers that aim at it, the bar
// images before the components that hold them, and those components before the shooting managers.
// The returned rig has no gameplay mode yet; the caller adds one per stage and calls
// WireMatchStage for both sides.
MatchRig BuildMatchRig(const std::string& name, engine::Transform* parent, const MatchRigComponents& components) {
  const CourtStageLayout& layout = CourtStageLayout::Get();
  MatchRig rig;
  rig.looks = MakeBallLooks();
  rig.root = engine::GameObject::Create(name, parent);
  rig.hoop = BuildCourtHoop(rig.root->transform());
  engine::Transform* hoop = rig.hoop->transform();
  // The hoop must have a "Net" child with a Cloth, as the lookup is dereferenced at once. Both
  // sides' bar components receive this same net.
  auto* net = hoop->Find("Net")->GetComponent<engine::physics::Cloth>();

  rig.stages[0] = engine::GameObject::Create("PlayerStage", rig.root->transform());
  rig.stages[1] = engine::GameObject::Create("OpponentStage", rig.root->transform());
  // Only the player's stage turns the camera rig.
  rig.stages[0]->AddComponent<PlayerRotationHelper>()->cameraRotation = true;
  rig.stages[1]->AddComponent<PlayerRotationHelper>()->cameraRotation = false;

  engine::GameObject* launcherObject = engine::GameObject::Create("BallLauncher", rig.root->transform());
  // An empty function selects the match's own component. A supplied one has to add its component
  // to the object it is given and return it, because the pointer is used on the next line.
  rig.launcher = components.launcher ? components.launcher(*launcherObject) : launcherObject->AddComponent<BallLauncher>();
  rig.launcher->target = hoop->Find("Target");
  rig.launcher->scoreChancesScriptableObjRef = engine::Assets::Get<ScoreChances>("ScoreChances");
  engine::GameObject* launcherCPUObject = engine::GameObject::Create("BallLauncherCPU", rig.root->transform());
  rig.launcherCPU = launcherCPUObject->AddComponent<BallLauncherCPU>();
  rig.launcherCPU->target = hoop->Find("TargetCPU");

  engine::Transform* bars = engine::ui::UiObjects::CreateCanvas("MatchBars", 1, rig.root->transform())->transform();
  // The power bar stands at the right edge, clear of the middle where the player presses; each side's stamina
  // lies under its half of the header.
  using engine::ui::FillMethod;
  engine::ui::Image* power = Bar("PowerBar", bars, kPowerBarArrowsController, 0.f, {0.86f, 0.3f}, {0.9f, 0.7f},
                                 FillMethod::Vertical);
  // The anchors are fractions of the canvas, and the two stamina bars mirror each other about the
  // middle: 0.12 to 0.38 here and 0.62 to 0.88 for the opponent. Stamina starts full at 1, the
  // power bar empty at 0.
  engine::ui::Image* playerStamina = Bar("Stamina", bars, kStaminaBarController, 1.f, {0.12f, 0.82f}, {0.38f, 0.86f},
                                         FillMethod::Horizontal);
  engine::ui::Image* opponentStamina = Bar("StaminaCPU", bars, kStaminaBarController, 1.f, {0.62f, 0.82f},
                                           {0.88f, 0.86f}, FillMethod::Horizontal);

  engine::GameObject* playerHolder = engine::GameObject::Create("PlayerHolder", rig.root->transform());
  rig.playerBars =
      components.playerBars ? components.playerBars(*playerHolder) : playerHolder->AddComponent<PlayerControllerUI>();
  rig.playerBars->power = power;
  rig.playerBars->normalBar = BarSprite("PowerBarNormal");
  rig.playerBars->descendingBar = BarSprite("PowerBarDescending");
  rig.playerBars->perfectBar = BarSprite("PowerBarPerfect");
  rig.playerBars->airBallBar = BarSprite("PowerBarAirBall");
  rig.playerBars->staminaBar = playerStamina;
  rig.playerBars->net = net;
  // The launcher was created before the bars existed, so the link between them is closed here.
  rig.launcher->playerController = rig.playerBars;

  engine::GameObject* opponentHolder = engine::GameObject::Create("CPUHolder", rig.root->transform());
  rig.opponentBars = components.opponentBars ? components.opponentBars(*opponentHolder)
                                             : opponentHolder->AddComponent<PlayerControllerUICPU>();
  rig.opponentBars->transparentCPU = opponentHolder->AddComponent<TransparentCPU>();
  // These two assets are set for every kind of opponent bars; the tutorial scene clears them again
  // once the rig is built.
  rig.opponentBars->selectedAI = engine::Assets::Get<DynamicAI>("DynamicAI");
  rig.opponentBars->AIgamesOrderSO = engine::Assets::Get<AIGamesOrder>("AIGamesOrder");
  rig.opponentBars->staminaBar = opponentStamina;
  rig.opponentBars->net = net;

  auto* shootingManager = engine::GameObject::Create("ShootingManager", rig.root->transform())->AddComponent<ShootingManager>();
  shootingManager->playerController = rig.playerBars;
  shootingManager->regularBallMaterial = rig.looks.regular[0];
  auto* shootingManagerCPU =
      engine::GameObject::Create("ShootingManagerCPU", rig.root->transform())->AddComponent<ShootingManagerCPU>();
  shootingManagerCPU->playerController = rig.opponentBars;
  shootingManagerCPU->regularBallMaterial = rig.looks.regular[1];

  engine::GameObject* cameraHolder = engine::GameObject::Create("CameraHolder", rig.root->transform());
  engine::GameObject* arm = engine::GameObject::Create("CameraArm", cameraHolder->transform());
  engine::GameObject* camera = engine::GameObject::Create("Main Camera", arm->transform());
  camera->setTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  auto* mount = cameraHolder->AddComponent<CameraHolderController>();
  // The camera follows the holder, not the character, so the mount can be set up before a
  // character has been spawned under it.
  mount->target = playerHolder->transform();
  mount->lookAtTarget = hoop;
  mount->height = layout.cameraHeight;
  mount->distance = layout.cameraDistance;
  return rig;
}

// The launcher and the bars keep the stage as a plain GameplayMode, which lets the regular,
// around-the-world and tutorial modes all pass through here. One call covers one side, so a rig
// needs two.
void WireMatchStage(MatchRig& rig, Side side, GameplayMode* stage) {
  if (IsPlayer(side)) {
    rig.launcher->gameplayMode = stage;
    rig.playerBars->gameplayMode = stage;
  } else {
    rig.launcherCPU->gameplayMode = stage;
    rig.opponentBars->gameplayMode = stage;
  }
}

engine::GameObject* BuildMatchBall(engine::Transform* parent, CourtStageLayout::Side side,
                                   const engine::Vector3& localPosition) {
  const CourtStageLayout& layout = CourtStageLayout::Get();
  const bool player = IsPlayer(side);
  engine::GameObject* ball = engine::GameObject::Create(player ? "Ball" : "BallCPU", parent);
  // Each side's balls get a layer of their own, so a layer mask can tell them apart. The object's
  // name and the layer's name are the same string, but they are set separately.
  ball->setLayer(engine::physics::LayerMask::NameToLayer(player ? "Ball" : "BallCPU"));
  ball->transform()->setLocalPosition(localPosition);
  auto* sphere = ball->AddComponent<engine::physics::SphereCollider>();
  sphere->setRadius(layout.ballRadius);
  sphere->setBounciness(layout.ball.bounciness);
  sphere->setFriction(layout.ball.friction);
  auto* body = ball->AddComponent<engine::physics::Rigidbody>();
  body->setMass(layout.ballMass);
  body->setSleepThreshold(layout.ballSleepThreshold);
  if (player) {
    ball->AddComponent<BallData>();
  } else {
    ball->AddComponent<BallDataCPU>();
  }
  return ball;
}

// The MatchRig is a local that ends with this call and only the root is returned. Whatever the
// match needs later must therefore be stored in the components here.
engine::GameObject* BuildVsPlayerScene(engine::Transform* parent) {
  const CourtStageLayout& layout = CourtStageLayout::Get();
  MatchRig rig = BuildMatchRig("===== VS Player Scene =====", parent);
  for (Side side : {Side::Player, Side::Opponent}) {
    engine::GameObject* stageObject = rig.stages[Index(side)];
    auto* stage = stageObject->AddComponent<RegularGameplayMode>();
    stage->usePresetRacks = true;
    stage->numberOfRacks = CourtStageLayout::kRacks;
    stage->numberOfBallsInRack = layout.ballsPerRack;
    // The opponent walks its row from the far end.
    stage->playerDecrement = !IsPlayer(side);
    stage->targetHoop = rig.hoop->transform();
    stage->moneyballMaterial = rig.looks.moneyball;
    engine::GameObject* racks =
        engine::GameObject::Create(IsPlayer(side) ? "PlayerRacks" : "OpponentRacks", stageObject->transform());
    // Both sides list their racks in the same order, 0 to 4, and the direction comes from
    // playerDecrement: the player goes 0, 1, 2, 3, 4 and the opponent 4, 3, 2, 1, 0.
    for (int i = 0; i < CourtStageLayout::kRacks; ++i) {
      stage->racksPositions.emplace_back(BuildMatchRack(racks->transform(), side, i, rig.looks)->transform());
    }
    engine::GameObject* pool = engine::GameObject::Create("TempBallsPool", stageObject->transform());
    pool->transform()->setPosition(layout.tempBallsPool[Index(side)]);
    stage->tempBallsPool = pool->transform();
    WireMatchStage(rig, side, stage);
  }
  return rig.root;
}

// Differs from the regular scene in that the stands are bare positions without racks, and the
// balls come from one pool per side.
engine::GameObject* BuildVsPlayerSceneAroundTheWorld(engine::Transform* parent) {
  const CourtStageLayout& layout = CourtStageLayout::Get();
  MatchRig rig = BuildMatchRig("===== VS Player Scene ===== AroundTheWorld", parent);
  for (Side side : {Side::Player, Side::Opponent}) {
    engine::GameObject* stageObject = rig.stages[Index(side)];
    auto* stage = stageObject->AddComponent<AroundTheWorldGameplayMode>();
    // The opponent goes round the other way, so the two meet only in the middle.
    stage->startFromLastPosition = !IsPlayer(side);
    stage->targetHoop = rig.hoop->transform();
    engine::GameObject* ring = engine::GameObject::Create("Ring", stageObject->transform());
    for (int i = 0; i < CourtStageLayout::kRacks; ++i) {
      engine::GameObject* stand = engine::GameObject::Create("Stand" + std::to_string(i + 1), ring->transform());
      // The player shoots right-handed from the right-hand spot, the opponent left-handed from the left one.
      stand->transform()->setPosition(layout.StandPosition(side, i, !IsPlayer(side)));
      stage->positionsPool.emplace_back(stand->transform());
    }
    // The pool sits at the origin so that a ball put back after its flight lands on the pool's shelf.
    engine::GameObject* pool = engine::GameObject::Create("BallPool", stageObject->transform());
    engine::GameObject* shelf = engine::GameObject::Create("PoolShelf", pool->transform());
    shelf->transform()->setPosition(layout.ballPool[Index(side)]);
    // The pool reuses the rack's shelf, so its balls carry rack index 0 and are numbered 0 to
    // poolBalls - 1 by their place in the row.
    engine::Transform* holder = Shelf(shelf->transform(), side, 0, layout.poolBalls, rig.looks.regular[Index(side)]);
    // The balls belong to the pool itself: their resting places are then world positions.
    std::vector<engine::Transform*> balls;
    // The children are collected first because reparenting takes a ball out of the holder and
    // shifts the rest. Moving four balls inside this loop would take the first and third and leave
    // the second and fourth behind.
    for (int j = 0; j < holder->childCount(); ++j) balls.push_back(holder->GetChild(j));
    for (engine::Transform* ball : balls) {
      // Passing true keeps the ball's world position, so it stays above the shelf, whose collider
      // remains where it was under PoolShelf.
      ball->SetParent(pool->transform(), true);
      stage->ballsPool.emplace_back(ball);
    }
    WireMatchStage(rig, side, stage);
  }
  return rig.root;
}

}  // namespace scenes
