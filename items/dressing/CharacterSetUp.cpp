/*
 * Dresses a spawned rig and switches its animation set. Initialize copies the ball's material to
 * the hand balls, lets the line-up's items apply themselves to the rig, and finally hides the hand
 * balls if asked. The renderer lookups share one helper that logs and returns null for a lacking
 * point, so a caller has to test the result and can go on with its other steps.
 */
#include "items/dressing/CharacterSetUp.h"

#include <string>

#include "items/collection/Invertory.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

// A null holder and a holder without the component end alike, in null and an error line naming the
// point.
template <class R>
R* RendererOn(const CharacterSetUp& rig, engine::Transform* holder, const char* point) {
  R* renderer = holder ? holder->gameObject()->GetComponent<R>() : nullptr;
  if (!renderer)
    engine::Debug::LogError("CharacterSetUp " + rig.gameObject()->name() + ": no renderer on " + point);
  return renderer;
}

}  // namespace

engine::SkinnedMeshRenderer* CharacterSetUp::SkinnedRendererOf(const engine::Ref<engine::Transform>& holder,
                                                               const char* point) const {
  return RendererOn<engine::SkinnedMeshRenderer>(*this, holder.get(), point);
}

engine::MeshRenderer* CharacterSetUp::BallRendererOf(const engine::Ref<engine::Transform>& holder,
                                                     const char* point) const {
  return RendererOn<engine::MeshRenderer>(*this, holder.get(), point);
}

engine::MeshRenderer* CharacterSetUp::HandBallRendererOf(const engine::Ref<engine::Transform>& holder,
                                                         const char* point) const {
  // The renderer sits on the ball below the hand holder; an empty holder passes null on, so the
  // helper logs it.
  engine::Transform* ball = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
  return RendererOn<engine::MeshRenderer>(*this, ball, point);
}

void CharacterSetUp::Initialize(const Invertory* setUpData, bool showBall) {
  // The hand balls show the ball as it looks before this call's items.
  engine::MeshRenderer* ball = BallRendererOf(ballHolder, "ballHolder");
  std::shared_ptr<engine::Material> own = ball ? ball->material() : nullptr;
  if (own) {
    // Both hands share this one copy. As it is separate from the ball's own material, items
    // applied below can alter that one without changing the hands.
    std::shared_ptr<engine::Material> copy = engine::Material::Copy(*own);
    if (auto* left = HandBallRendererOf(leftBallHolder, "leftBallHolder")) left->setMaterial(copy);
    if (auto* right = HandBallRendererOf(rightBallHolder, "rightBallHolder")) right->setMaterial(copy);
  }
  if (setUpData) setUpData->EquipItems(this);
  // This only hides: a later call with showBall true does not activate the holders again.
  if (!showBall) {
    if (leftBallHolder) leftBallHolder->gameObject()->SetActive(false);
    if (rightBallHolder) rightBallHolder->gameObject()->SetActive(false);
  }
}

void CharacterSetUp::SwitchTo(const Controller& controller, const char* set) {
  // On a missing animator or set the rig keeps the controller it has.
  if (!animator || !controller) {
    engine::Debug::LogError("CharacterSetUp " + gameObject()->name() + ": no animator or no " + set);
    return;
  }
  animator->setRuntimeAnimatorController(controller);
}

void CharacterSetUp::SwitchToGameplayAnimator() { SwitchTo(gameplayAnimator, "gameplayAnimator"); }
void CharacterSetUp::SwitchToCinematicAnimator() { SwitchTo(cinematicAnimator, "cinematicAnimator"); }
void CharacterSetUp::SwitchToMainMenuAnimator() { SwitchTo(mainMenuAnimator, "mainMenuAnimator"); }
