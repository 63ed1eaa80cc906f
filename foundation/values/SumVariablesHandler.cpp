/*
 * Adds up the listed assets' values, skipping unset ones, and writes the formatted sum to a label
 * on the same object. Show repeats the label search while no rich label is known, so a sum asked
 * for before Awake still finds its label.
 */
#include "foundation/values/SumVariablesHandler.h"

#include <cstdint>

#include "foundation/values/FloatVariable.h"
#include "foundation/values/IntVariable.h"
#include "foundation/values/NumberText.h"
#include "platform/engine/objects/GameObject.h"

void SumVariablesHandler::Awake() { FindLabels(); }

void SumVariablesHandler::FindLabels() {
  textComponent = GetComponent<engine::ui::TextPro>();
  if (!textComponent) {
    // From here on Show writes the plain label and no longer searches for a rich one.
    usingText = false;
    textComponentRegular = GetComponent<engine::ui::Text>();
  }
}

void SumVariablesHandler::SumFloatArray() {
  if (!floatArray) return;
  float sum = 0.f;
  for (const auto& variable : *floatArray)
    if (variable) sum += variable->Value();
  Show(NumberText::Format(sum));
}

void SumVariablesHandler::SumIntArray() {
  if (!intArray) return;
  // Wide enough that no list of ints overflows it.
  std::int64_t sum = 0;
  for (const auto& variable : *intArray)
    if (variable) sum += variable->Value();
  Show(NumberText::Format(sum));
}

void SumVariablesHandler::Show(const std::string& text) {
  if (usingText && !textComponent) FindLabels();
  if (usingText) {
    if (auto* label = textComponent.get()) label->setText(text);
  } else if (auto* label = textComponentRegular.get()) {
    label->setText(text);
  }
}
