/*
 * Holds the material slots and makes a renderer's own copies on demand. OwnSlot puts the copy into
 * both lists, and a slot counts as owned while the two pointers match.
 */
#include "platform/render/Renderer.h"

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const { return shared_.empty() ? nullptr : shared_.front(); }

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
  // Makes the first slot if there is none; other slots keep their materials.
  if (shared_.empty()) shared_.resize(1);
  shared_.front() = std::move(material);
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { shared_ = std::move(materials); }

bool Renderer::OwnsMaterial(std::size_t slot) const {
  // Assigning another material changes only shared_, so the pointers differ and the next OwnSlot
  // copies again.
  return slot < shared_.size() && slot < instances_.size() && shared_[slot] && shared_[slot] == instances_[slot];
}

std::shared_ptr<Material> Renderer::OwnSlot(std::size_t slot) {
  if (slot >= shared_.size() || !shared_[slot]) return nullptr;
  if (OwnsMaterial(slot)) return shared_[slot];
  auto copy = Material::Copy(*shared_[slot]);
  copy->setName(shared_[slot]->name() + " (Instance)");
  // Slots may have been added since the last copy, so the list grows before it is indexed.
  if (instances_.size() < shared_.size()) instances_.resize(shared_.size());
  instances_[slot] = copy;
  shared_[slot] = copy;
  return copy;
}

std::shared_ptr<Material> Renderer::material() { return OwnSlot(0); }

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  std::vector<std::shared_ptr<Material>> out;
  out.reserve(shared_.size());
  for (std::size_t slot = 0; slot < shared_.size(); ++slot) out.push_back(OwnSlot(slot));
  return out;
}

}  // namespace engine
