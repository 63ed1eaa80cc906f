/*
 * Registers a reset during static initialization that turns the fog off with the process state.
 */
#include "platform/render/RenderSettings.h"

#include "platform/engine/runtime/ProcessState.h"

namespace engine {
namespace {
[[maybe_unused]] const bool registered = ProcessState::RegisterReset("engine::RenderSettings", [] { RenderSettings::Reset(); });
}  // namespace
}  // namespace engine
