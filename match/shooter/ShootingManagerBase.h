#pragma once
// What the two rack holders of a match scene share: the shared ball material, whose texture the stage dresses
// in the equipped ball's skin for the match and which is put back when the scene ends, and a row of racks of
// their own (child 0 the balls, child 1 the left-handed ball spot, child 2 the stand, child 3 the camera
// spot) with the queries over it, which the match keeps but does not use.

#include <memory>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"

class ShootingManagerBase : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> racks;
  std::shared_ptr<engine::Material> regularBallMaterial;
  std::shared_ptr<engine::Texture2D> originalTexture;
  int currentPosition = 0;
  int playerLevel = 1;

  int CurrentPosition() const { return currentPosition + 1; }
  int PlayerLevelIndex() const { return playerLevel - 1; }
  void SetPlayerLevel(int level) { playerLevel = level; }
  // The first ball of the current rack; null when the rack is empty.
  engine::Transform* GetBallPosition() const;
  // That ball, with its gravity off and out of its rack.
  engine::Transform* GetBall() const;
  // On to the next rack; true while racks remain.
  bool IncreasePosition();
  engine::Transform* GetPlayerPositionAndRotation() const;
  engine::Transform* GetPlayerPositionAndRotationOnIndex(int index) const;
  engine::Transform* GetCameraPositionAndRotation() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The rack's child (null when the rack or the child is missing).
  engine::Transform* RackChild(int rack, int child) const;
};
