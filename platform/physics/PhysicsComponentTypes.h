#pragma once
// Registers the physics components with the object-tree reader. Fields (all optional):
//   Rigidbody       {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "sleepThreshold",
//                    "maxAngularVelocity"}
//   SphereCollider  {"radius", "center": [x, y, z]}          plus every collider's "isTrigger",
//   BoxCollider     {"size": [x, y, z], "center"}             "bounciness" and "friction"
//   CapsuleCollider {"radius", "height", "direction": 0|1|2, "center"}
//   MeshCollider    {"torus": {"majorRadius", "minorRadius", "majorSegments", "minorSegments"}}
//                   or {"box": [x, y, z]}   (the mesh is not written back)
// The colliders also take "enabled" (written when false).

namespace engine::physics {

void RegisterComponentTypes();

}  // namespace engine::physics
