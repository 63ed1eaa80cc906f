// Physics cost: many balls dropped at shot speed through three stacked trigger zones and a field of rims,
// onto a floor where they come to rest. Reports simulated seconds per wall second and the share of the
// fixed-step budget (0.02 s) that one step costs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/Core.h"
#include "platform/physics/colliders/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/colliders/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/colliders/SphereCollider.h"

namespace {

using engine::GameObject;
using engine::Vector3;
namespace physics = engine::physics;

// Each ball carries one of these, and they share one tally through the pointer. It starts out null
// and is followed without a check, so it must be set before the engine runs.
class ZoneCounter : public engine::Behaviour {
 public:
  long* enters = nullptr;
  void OnTriggerEnter(physics::Collider* /*zone*/) override { ++*enters; }
};

// The tag serves as the object's name too. A trigger slab is 0.1 thick and a solid one 0.2. A ball
// at 10 units/s moves 0.2 in a 0.02 s step, but its 0.24 diameter plus the 0.1 slab spans 0.34, so
// it still overlaps the zone on some step.
void Slab(const std::string& tag, float y, float width, bool trigger) {
  GameObject* slab = GameObject::Create(tag);
  slab->setTag(tag);
  slab->transform()->setPosition({0, y, 0});
  auto* box = slab->AddComponent<physics::BoxCollider>();
  box->setSize({width, trigger ? 0.1f : 0.2f, width});
  box->setIsTrigger(trigger);
}

void BuildCourt(int balls, long* enters) {
  // The smallest square grid that holds the balls: 20 gives side 5, so the slabs are 5 * 0.6 + 2 =
  // 5 wide. The first ball starts 0.5 inside the edge and the last column 2.1 inside the opposite
  // one, which leaves room for the sideways drift.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(balls))));
  const float spacing = 0.6f;
  const float width = static_cast<float>(side) * spacing + 2.f;
  Slab("Floor", 0.f, width, false);
  Slab("AboveHoop", 3.3f, width, true);
  Slab("CheckScore", 2.9f, width, true);
  Slab("PotentialMiss", 2.5f, width, true);

  // One rim per 4 x 4 balls, its tube right under the first ball of the square.
  auto rimMesh = std::make_shared<const physics::CollisionMesh>(physics::CollisionMesh::Torus(0.23f, 0.01f, 32, 8));
  const int rimLayer = physics::LayerMask::NameToLayer("Rim");
  // Sides of 5, 10 and 20 give 4, 9 and 25 rims.
  for (int i = 0; i < side; i += 4) {
    for (int j = 0; j < side; j += 4) {
      GameObject* rim = GameObject::Create("Rim");
      rim->setLayer(rimLayer);
      // The 0.23 shift is the ring's radius. Centred under the ball, the ring would let a ball of
      // radius 0.12 drop through without contact.
      rim->transform()->setPosition({static_cast<float>(i) * spacing - width / 2 + 0.5f - 0.23f, 3.05f,
                                     static_cast<float>(j) * spacing - width / 2 + 0.5f});
      rim->AddComponent<physics::MeshCollider>()->setSharedMesh(rimMesh);
    }
  }

  const int ballLayer = physics::LayerMask::NameToLayer("Ball");
  // Balls fill the grid row by row: with side 5, ball 7 lands in column 2, row 1. Start heights
  // cycle from 5.00 to 5.06, above the highest zone at 3.3.
  for (int n = 0; n < balls; ++n) {
    GameObject* ball = GameObject::Create("Ball");
    ball->setLayer(ballLayer);
    ball->transform()->setPosition({static_cast<float>(n % side) * spacing - width / 2 + 0.5f,
                                    5.f + 0.01f * static_cast<float>(n % 7),
                                    static_cast<float>(n / side) * spacing - width / 2 + 0.5f});
    ball->AddComponent<physics::SphereCollider>()->setRadius(0.12f);
    auto* body = ball->AddComponent<physics::Rigidbody>();
    body->setMass(0.6f);
    body->setVelocity({0.3f, -10.f, 0.2f});
    ball->AddComponent<ZoneCounter>()->enters = enters;
  }
}

void BM_BallsThroughZones(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  constexpr double kSimulated = 2.0;  // 100 fixed steps
  long enters = 0;
  std::uint64_t steps = 0;
  double wall = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    BuildCourt(balls, &enters);
    // Taken after the court is built, so the difference below holds just the steps of the timed
    // run.
    const auto before = physics::PhysicsWorld::Current().stepCount();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    engine->RunFor(kSimulated);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    steps += physics::PhysicsWorld::Current().stepCount() - before;
    // Destroyed by hand while the clock is paused; left to the end of the scope, the teardown
    // would be timed.
    engine.reset();
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(kSimulated * iterations, benchmark::Counter::kIsRate);
  state.counters["fixed_steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  // Wall time of a step over its 0.02 s of game time: under 1 keeps up with real time.
  state.counters["step_budget_share"] = steps ? wall / (static_cast<double>(steps) * 0.02) : 0.0;
  // The tally runs over all iterations, hence both divisions. A ball that crosses the three zones
  // once gives 3; one that bounces back into a zone adds to it.
  state.counters["zone_enters_per_ball"] = static_cast<double>(enters) / iterations / balls;
}

BENCHMARK(BM_BallsThroughZones)->Arg(20)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
