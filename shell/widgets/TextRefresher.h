#pragma once
// A label that shows a shared value as it changes (bound to value events in the scene). With currencyFormat a
// number shows grouped by thousands without decimals ("1,234,567"); a text value always shows as it comes.
//
// The label is the richer text on the same object when there is one, the plain text otherwise.

#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/graphics/TextPro.h"

class TextRefresher : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::TextPro> textComponent;
  engine::Ref<engine::ui::Text> textComponentRegular;
  bool usingText = true;
  bool currencyFormat = false;

  void RefreshText(int value);
  void RefreshText(float value);
  void RefreshText(const std::string& value);

  void Awake() override;

  // Finds the label on the object (the richer kind first); shared with the progress-bar label.
  static void FindLabel(engine::Behaviour& owner, engine::Ref<engine::ui::TextPro>& rich,
                        engine::Ref<engine::ui::Text>& plain, bool& usingRich);
  // Writes to whichever label the object carries, looking again when the richer one went missing.
  static void Show(engine::Behaviour& owner, engine::Ref<engine::ui::TextPro>& rich,
                   engine::Ref<engine::ui::Text>& plain, bool& usingRich, std::string text);
  // The float's default text form.
  static std::string FloatText(float value);
};
