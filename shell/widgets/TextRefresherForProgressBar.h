#pragma once
// A label that shows a value over a shared maximum, "7/10", as either changes.

#include <string>

#include "foundation/values/IntVariable.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/graphics/TextPro.h"

class TextRefresherForProgressBar : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::TextPro> textComponent;
  engine::Ref<engine::ui::Text> textComponentRegular;
  bool usingText = true;
  engine::Ref<IntVariable> maxValue;
  // The last whole value shown, kept for a change of the maximum.
  int currentValue = 0;

  void RefreshText(int value);
  void RefreshText(float value);
  void RefreshText(const std::string& value);
  // The last whole value over the maximum as it is now.
  void RefreshTextForMaxValue();

  void Awake() override;

 private:
  void ShowOverMaximum(std::string value);
};
