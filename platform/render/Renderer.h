#pragma once
// Base of the mesh renderers: an on/off switch and material slots.
//
// The slots hold shared materials: renderers that share one see every change to it. Reading `material()` or
// `materials()` gives the renderer its own copy of a slot the first time ("<name> (Instance)"); from then on
// that copy is the slot's shared material, and later reads give the same copy. Assigning a shared material to
// a slot ends its ownership: the next `material()` read copies the newly assigned one.

#include <memory>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/render/Material.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  // The first slot, or null without slots.
  std::shared_ptr<Material> sharedMaterial() const;
  void setSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return shared_; }
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  // The renderer's own copy of the first slot (null without a material there).
  std::shared_ptr<Material> material();
  void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }
  // Own copies of every slot.
  std::vector<std::shared_ptr<Material>> materials();
  void setMaterials(std::vector<std::shared_ptr<Material>> materials) { setSharedMaterials(std::move(materials)); }

  // Whether the slot holds the renderer's own copy.
  bool OwnsMaterial(std::size_t slot) const;

 protected:
  Renderer() = default;

 private:
  std::shared_ptr<Material> OwnSlot(std::size_t slot);

  std::vector<std::shared_ptr<Material>> shared_;
  std::vector<std::shared_ptr<Material>> instances_;  // the copies made for this renderer, by slot
};

}  // namespace engine
