#include "shell/widgets/ParticlesMoveTo.h"

#include "platform/engine/Math.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/layout/RectTransform.h"

namespace {

engine::Vector3 WorldPosition(engine::Transform* transform) {
  if (auto* rect = transform->GetComponent<engine::ui::RectTransform>()) rect->SyncChain();
  return transform->position();
}

}  // namespace

void ParticlesMoveTo::MoveTo(engine::GameObject* start) { MoveTo(start ? start->transform() : nullptr); }

void ParticlesMoveTo::MoveTo(engine::Transform* start) {
  startPosition = start;
  gameObject()->SetActive(true);
}

void ParticlesMoveTo::OnEnable() { StartCoroutine(Fly()); }

engine::Routine ParticlesMoveTo::Fly() {
  // A flight without both ends has nowhere to go: the effect shows where it is and goes out as usual.
  const bool scaled = engine::Time::timeScale() == 1.f;
  if (startPosition && destination) {
    const engine::Vector3 start = WorldPosition(startPosition.get());
    const engine::Vector3 target = WorldPosition(destination->transform());
    float t = 0.f;
    while (t < 1.f) {
      const float step = scaled ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
      // A flight time of 0 or less lands at once.
      t = timeToMove > 0.f ? t + step / timeToMove : 1.f;
      transform()->setPosition(engine::math::Lerp(start, target, t));
      co_await engine::NextFrame{};
    }
  }
  if (scaled) {
    co_await engine::WaitForSeconds{kLingerSeconds};
  } else {
    co_await engine::WaitForSecondsRealtime{kLingerSeconds};
  }
  gameObject()->SetActive(false);
}
