#pragma once
// Children in a column, top to bottom.

#include "platform/ui/layout/LayoutGroup.h"

namespace engine::ui {

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(1) {}
};

}  // namespace engine::ui
