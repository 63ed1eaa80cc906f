#pragma once
// The rig of a spawned character, on the root of every character template: the attachment points that the
// items dress (the clothing meshes, the ball and the balls in the hands), the animator and its three animation
// sets. Every field is set on the template.
//
//   rig->Initialize(CustomizationItemsCollection::GetSetupData(), /*showBall=*/false);
//   rig->SwitchToGameplayAnimator();
//
// Initialize gives the hand balls a copy of the ball holder's material (the look before this call's items),
// applies every item of the line-up but the character, and hides the hand balls unless showBall. A holder
// point that the template lacks is a content error: that step is left out with an error line.

#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"

class Invertory;

class CharacterSetUp : public engine::Behaviour {
 public:
  using Controller = std::shared_ptr<const engine::anim::AnimatorController>;

  engine::Ref<engine::Transform> shirtHolder;     // with a skinned mesh renderer
  engine::Ref<engine::Transform> shortsHolder;    // with a skinned mesh renderer
  engine::Ref<engine::Transform> sneakersHolder;  // with a skinned mesh renderer
  engine::Ref<engine::Transform> beardHolder;
  engine::Ref<engine::Transform> hairHolder;
  engine::Ref<engine::Transform> ballHolder;       // with a mesh renderer
  engine::Ref<engine::Transform> leftBallHolder;   // its first child has a mesh renderer
  engine::Ref<engine::Transform> rightBallHolder;  // its first child has a mesh renderer
  engine::Ref<engine::Transform> armGearHolder;
  engine::Ref<engine::Transform> headwearHolder;
  engine::Ref<engine::Transform> chainHolder;
  engine::Ref<engine::Transform> guardsHolder;
  engine::Ref<engine::anim::Animator> animator;
  std::shared_ptr<engine::Texture2D> liveSkinTexture;  // kept for the template; nothing reads it
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> allBodyParts;  // kept for the template; nothing reads it
  Controller gameplayAnimator;
  Controller cinematicAnimator;
  Controller mainMenuAnimator;

  // setUpData may be none.
  void Initialize(const Invertory* setUpData, bool showBall);

  void SwitchToGameplayAnimator();
  void SwitchToCinematicAnimator();
  void SwitchToMainMenuAnimator();

  // The renderer on a holder point, or null with an error line naming the point when the rig lacks it.
  engine::SkinnedMeshRenderer* SkinnedRendererOf(const engine::Ref<engine::Transform>& holder, const char* point) const;
  engine::MeshRenderer* BallRendererOf(const engine::Ref<engine::Transform>& holder, const char* point) const;
  // The mesh renderer of a hand holder's first child.
  engine::MeshRenderer* HandBallRendererOf(const engine::Ref<engine::Transform>& holder, const char* point) const;

 private:
  void SwitchTo(const Controller& controller, const char* set);
};
