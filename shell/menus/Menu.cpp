#include "shell/menus/Menu.h"

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/ProcessState.h"
#include "shell/menus/BackButtonLogic.h"

const int Menu::ARRIVAL_HASH = engine::anim::Animator::StringToHash(Menu::ARRIVAL_STATE);
const int Menu::DEPARTING_HASH = engine::anim::Animator::StringToHash(Menu::DEPARTING_STATE);
const int Menu::RETURNING_HASH = engine::anim::Animator::StringToHash(Menu::RETURNING_STATE);
const int Menu::NONE_HASH = engine::anim::Animator::StringToHash(Menu::NONE_STATE);
int Menu::runningAnimations_ = 0;

namespace {
const bool registered = engine::ProcessState::RegisterReset("Menu", [] { Menu::Reset(); });

// Clip times are sums of frame times; a point this close counts as reached.
constexpr float kReachedTolerance = 1e-4f;
}  // namespace

void Menu::Reset() { runningAnimations_ = 0; }

void Menu::Awake() {
  thisTransform = transform();
  targetState_ = NONE_HASH;
  if (useAnimation) {
    engine::Transform* content = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    if (content) _animator = content->GetComponent<engine::anim::Animator>();
    if (!_animator) engine::Debug::LogError("CUSTOM ERROR - No Animator component on first child object");
  }
  for (const auto& button : closeButtons) {
    if (button) button->onClick.AddListener(this, [this] { CloseMenu(); });
  }
}

void Menu::Animate(bool activate, int percentOfDepartingWhenToEnd, bool deactivateAtPercent) {
  transform()->setLocalPosition(engine::Vector3(0.f, 0.f, 0.f));

  // A panel that asked for animation but has no animator (reported when it was created) opens and closes at
  // once, so that it cannot hold the back key for good.
  if (Animates()) {
    deactivatePreviousMenuAtPercent = deactivateAtPercent;
    percentOfDeparting = percentOfDepartingWhenToEnd;
    if (!activate) {
      targetState_ = DEPARTING_HASH;
    } else if (twoArrivals && firstArrivalDone) {
      targetState_ = RETURNING_HASH;
    } else {
      targetState_ = ARRIVAL_HASH;
    }
    _animator->Play(targetState_, 0);
    awaitAnimation_.Stop();
    // A restarted animation is still the same panel's one.
    if (!awaiting_) {
      awaiting_ = true;
      ++runningAnimations_;
    }
    awaitAnimation_ = StartCoroutine(AwaitAnimation(activate));
    if (activate) {
      additionalLogicOnOpen.Invoke();
    } else {
      additionalLogicOnClose.Invoke();
    }
    return;
  }

  targetState_ = NONE_HASH;
  if (activate) {
    _isOpen = true;
    additionalLogicOnOpen.Invoke();
  } else {
    _isOpen = false;
    gameObject()->SetActive(false);
    additionalLogicOnClose.Invoke();
  }
}

engine::Routine Menu::AwaitAnimation(bool activate) {
  const int awaited = targetState_;
  while (_animator && _animator->GetCurrentAnimatorStateInfo(0).shortNameHash != awaited) co_await engine::NextFrame{};

  // How far the awaited clip has come; a layer that has moved on to another state has finished it.
  auto progress = [this, awaited]() -> float {
    if (!_animator) return 1.f;
    const engine::anim::AnimatorStateInfo info = _animator->GetCurrentAnimatorStateInfo(0);
    return info.shortNameHash == awaited ? info.normalizedTime + kReachedTolerance : 1.f + kReachedTolerance;
  };
  const float endPoint = static_cast<float>(percentOfDeparting) / 100.f;
  if (deactivatePreviousMenuAtPercent) {
    while (progress() < endPoint) co_await engine::NextFrame{};
    targetState_ = NONE_HASH;
  } else {
    bool endPointReached = false;
    while (true) {
      const float time = progress();
      if (!endPointReached && time >= endPoint) {
        targetState_ = NONE_HASH;
        endPointReached = true;
      }
      if (time >= 1.f) break;
      co_await engine::NextFrame{};
    }
    if (!endPointReached) targetState_ = NONE_HASH;
  }

  EndAwaiting();
  if (activate) {
    _isOpen = true;
    if (twoArrivals) firstArrivalDone = true;
  } else {
    _isOpen = false;
    gameObject()->SetActive(false);
  }
}

void Menu::OnDisable() {
  // An animation cut short (the panel hidden from outside, or its scene unloaded) no longer holds the back key;
  // otherwise the key would stay held for the rest of the process.
  EndAwaiting();
}

void Menu::EndAwaiting() {
  if (!awaiting_) return;
  awaiting_ = false;
  --runningAnimations_;
}

void Menu::CloseMenu() {
  if (BackButtonLogic* back = BackButtonLogic::Instance()) back->RemoveByBackSystem();
}
