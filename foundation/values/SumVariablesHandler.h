#pragma once
// Shows the sum of several value assets in a label of its own object: the rich label when the object has one,
// else the plain label. Responses configured in the scene (usually a listener of the summed assets' events)
// call SumFloatArray or SumIntArray.

#include <optional>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/graphics/TextPro.h"

class FloatVariable;
class IntVariable;

class SumVariablesHandler : public engine::Behaviour {
 public:
  std::optional<std::vector<engine::Ref<FloatVariable>>> floatArray;  // unset: SumFloatArray does nothing
  std::optional<std::vector<engine::Ref<IntVariable>>> intArray;      // unset: SumIntArray does nothing
  engine::Ref<engine::ui::TextPro> textComponent;
  engine::Ref<engine::ui::Text> textComponentRegular;
  bool usingText = true;  // the rich label is the one written

  void SumFloatArray();
  void SumIntArray();

  void Awake() override;

 private:
  void FindLabels();
  void Show(const std::string& text);
};
