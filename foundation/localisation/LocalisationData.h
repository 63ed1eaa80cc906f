#pragma once
// Marks a text object for the scene's localiser: its text targets and the ids its text is known by.

#include <string>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/graphics/TextPro.h"

class LocalisationData : public engine::Component {
 public:
  bool doNotLocalise = false;  // the localiser leaves this text alone
  engine::Ref<engine::ui::Text> textReference;
  engine::Ref<engine::ui::TextPro> textMeshReference;
  int ID = 0;
  std::string stringID;
  std::string defaultText;
};
