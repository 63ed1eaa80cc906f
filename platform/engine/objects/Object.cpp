/*
 * Numbers objects upward from 1 and clears the shared life record when an object is destroyed.
 */
#include "platform/engine/objects/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : life_(std::make_shared<ObjectLife>()), id_(nextInstanceId.fetch_add(1)) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

}  // namespace engine
