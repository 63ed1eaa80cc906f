#pragma once
// Children in a row, left to right.

#include "platform/ui/layout/LayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(0) {}
};

}  // namespace engine::ui
