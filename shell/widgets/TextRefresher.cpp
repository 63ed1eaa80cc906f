/*
 * Turns a number or text into a string and writes it to one of two label kinds. The RefreshText
 * overloads all end in Show, which picks the component. FindLabel and Show are static and work on
 * references and a flag passed in by the caller, so another component can use them with its own
 * fields.
 */
#include "shell/widgets/TextRefresher.h"

#include <utility>

#include "foundation/values/NumberText.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/text/Culture.h"

void TextRefresher::FindLabel(engine::Behaviour& owner, engine::Ref<engine::ui::TextPro>& rich,
                              engine::Ref<engine::ui::Text>& plain, bool& usingRich) {
  rich = owner.GetComponent<engine::ui::TextPro>();
  if (rich) return;
  // Neither FindLabel nor Show sets this flag back to true, so Show keeps to the plain label from
  // here on.
  usingRich = false;
  plain = owner.GetComponent<engine::ui::Text>();
}

void TextRefresher::Show(engine::Behaviour& owner, engine::Ref<engine::ui::TextPro>& rich,
                         engine::Ref<engine::ui::Text>& plain, bool& usingRich, std::string text) {
  // The search may clear usingRich, which is why the flag is tested again below. With neither
  // label present the text is dropped.
  if (usingRich && !rich) FindLabel(owner, rich, plain, usingRich);
  if (usingRich && rich) {
    rich->SetText(std::move(text));
  } else if (plain) {
    plain->setText(std::move(text));
  }
}

std::string TextRefresher::FloatText(float value) { return NumberText::Format(value); }

void TextRefresher::Awake() { FindLabel(*this, textComponent, textComponentRegular, usingText); }

void TextRefresher::RefreshText(int value) {
  Show(*this, textComponent, textComponentRegular, usingText,
       currencyFormat ? engine::Culture::FormatNumber(value, "N0") : std::to_string(value));
}

void TextRefresher::RefreshText(float value) {
  Show(*this, textComponent, textComponentRegular, usingText,
       currencyFormat ? engine::Culture::FormatNumber(NumberText::ShortestDouble(value), "N0") : FloatText(value));
}

void TextRefresher::RefreshText(const std::string& value) {
  Show(*this, textComponent, textComponentRegular, usingText, value);
}
