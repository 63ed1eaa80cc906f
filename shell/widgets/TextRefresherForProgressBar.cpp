/*
 * Joins a value and the shared maximum into one text and hands it to TextRefresher's static label
 * code together with this component's own label fields. The maximum is read anew on each refresh.
 */
#include "shell/widgets/TextRefresherForProgressBar.h"

#include <utility>

#include "shell/widgets/TextRefresher.h"

void TextRefresherForProgressBar::Awake() {
  TextRefresher::FindLabel(*this, textComponent, textComponentRegular, usingText);
}

void TextRefresherForProgressBar::RefreshText(int value) {
  // Only this overload stores the value: after 7 and then 7.5, a change of the maximum shows 7
  // again.
  currentValue = value;
  ShowOverMaximum(std::to_string(value));
}

void TextRefresherForProgressBar::RefreshText(float value) { ShowOverMaximum(TextRefresher::FloatText(value)); }

void TextRefresherForProgressBar::RefreshText(const std::string& value) { ShowOverMaximum(value); }

void TextRefresherForProgressBar::RefreshTextForMaxValue() { ShowOverMaximum(std::to_string(currentValue)); }

void TextRefresherForProgressBar::ShowOverMaximum(std::string value) {
  // A label without its maximum asset shows 0 over it rather than failing.
  const int max = maxValue ? maxValue->Value() : 0;
  TextRefresher::Show(*this, textComponent, textComponentRegular, usingText,
                      std::move(value) + "/" + std::to_string(max));
}
