#pragma once
// An outline around a graphic: a shadow drawn on every side.

#include "platform/ui/graphics/Shadow.h"

namespace engine::ui {

class Outline final : public Shadow {};

}  // namespace engine::ui
