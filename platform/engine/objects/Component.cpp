/*
 * Passes transform, tag and message calls on to the owning game object, and fills the component's
 * table of named messages. The forwarding calls need an attached component, as gameObject_ starts
 * out null.
 */
#include "platform/engine/objects/Component.h"

#include "platform/engine/objects/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SendMessage(std::string_view name, const MessageArg& arg) const { gameObject_->SendMessage(name, arg); }

// The wrapper drops the argument, so such a method runs whatever the sender passes.
void Component::DeclareMessage(std::string name, std::function<void()> method) {
  messages_.Add(std::move(name), [method = std::move(method)](const MessageArg&) { method(); });
}

void Component::DeclareMessage(std::string name, MessageTable::Handler method) {
  messages_.Add(std::move(name), std::move(method));
}

}  // namespace engine
