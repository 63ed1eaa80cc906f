/*
 * Checks the widgets that turn a value into a bar's fill or a label's text. OnLabel puts a label
 * or image and the widget on one object in a fresh scene; the tests then assign variables as
 * maxima and call the refresh methods directly. The bar and the progress label both remember the
 * last whole number, and that number is redrawn when the maximum changes, while float and text
 * values are shown without being remembered. Variables live in the engine's assets, so they
 * outlast the scene that used them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "foundation/values/FloatVariable.h"
#include "foundation/values/IntVariable.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/graphics/TextPro.h"
#include "platform/ui/UiObjects.h"
#include "shell/widgets/ProgressBarHandler.h"
#include "shell/widgets/TextRefresher.h"
#include "shell/widgets/TextRefresherForProgressBar.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextPro;
using engine::ui::UiObjects;

class ValueWidgetsTest : public rackshot::testing::ServicesTest {
 protected:
  // The value's type follows from T, so a FloatVariable takes a float and an IntVariable an int.
  // No value gives a null pointer, which stands for a maximum left unassigned; otherwise the
  // assets own the variable and the caller just borrows it.
  template <class T>
  static T* Variable(const std::string& name, std::optional<decltype(T{}.Value())> value) {
    if (!value) return nullptr;
    T* variable = engine::Assets::Add(name, std::make_unique<T>());
    variable->SetValue(*value);
    return variable;
  }

  // A component on a UI object carrying the label kind the scene chose, built inside a loaded scene.
  template <class T, class Label>
  engine::Ref<T> OnLabel() {
    engine::Ref<T> created;
    LoadScene("Labels" + std::to_string(++scenes_), [&] {
      engine::GameObject* object = UiObjects::Create("Label", UiObjects::CreateCanvas("Canvas")->transform());
      // The label goes on before the widget, so the widget can find it as it starts.
      object->AddComponent<Label>();
      created = object->AddComponent<T>();
    });
    Step();
    return created;
  }

  // Reads the rich label if there is one, then the plain one, and falls back to a marker text so
  // that a missing label fails the comparison instead of crashing.
  template <class T>
  static std::string Shown(const T& refresher) {
    if (refresher.textComponent) return refresher.textComponent->text();
    return refresher.textComponentRegular ? refresher.textComponentRegular->text() : "<no label>";
  }

  // Number of scenes loaded so far, used to keep their names apart.
  int scenes_ = 0;
};

TEST_F(ValueWidgetsTest, ProgressBarFillsOnlyOverAPositiveMaximum) {
  struct Case {
    const char* name;
    std::optional<float> floatMax;
    std::optional<int> intMax;
    float fillAfterFloat;  // RefreshProgressBar(3.f) from a fill of 0.5
    float fillAfterInt;    // RefreshProgressBar(3) from a fill of 0.5
  };
  // The float maximum serves float values and the int maximum whole ones: 3/12 = 0.25 and 3/4 =
  // 0.75. A missing, zero or negative maximum leaves the fill at 0.5. In the last case 3/6 gives
  // 0.5 as well, and the whole value has no maximum.
  const Case cases[] = {
      {"both maxima", 12.f, 4, 0.25f, 0.75f},
      {"no maximum", std::nullopt, std::nullopt, 0.5f, 0.5f},
      {"maxima of 0", 0.f, 0, 0.5f, 0.5f},
      {"negative maxima", -2.f, -2, 0.5f, 0.5f},
      {"float only", 6.f, std::nullopt, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Ref<ProgressBarHandler> bar = OnLabel<ProgressBarHandler, Image>();
    ASSERT_TRUE(bar->progressBar);
    bar->maxValue = Variable<FloatVariable>(std::string("Max") + c.name, c.floatMax);
    bar->maxValueInt = Variable<IntVariable>(std::string("MaxInt") + c.name, c.intMax);
    bar->progressBar->setFillAmount(0.5f);
    bar->RefreshProgressBar(3.f);
    EXPECT_FLOAT_EQ(bar->progressBar->fillAmount(), c.fillAfterFloat);
    // Put back to 0.5, so the second result owes nothing to the first.
    bar->progressBar->setFillAmount(0.5f);
    bar->RefreshProgressBar(3);
    EXPECT_FLOAT_EQ(bar->progressBar->fillAmount(), c.fillAfterInt);
    // The whole value is remembered even when there was no maximum to divide it by.
    EXPECT_EQ(bar->currentValue, 3);
  }
}

TEST_F(ValueWidgetsTest, ProgressBarRedrawsTheLastValueOverANewMaximum) {
  engine::Ref<ProgressBarHandler> bar = OnLabel<ProgressBarHandler, Image>();
  IntVariable* max = Variable<IntVariable>("Trophies", 10);
  bar->maxValueInt = max;
  bar->RefreshProgressBar(5);
  EXPECT_FLOAT_EQ(bar->progressBar->fillAmount(), 0.5f);
  // A float value shown meanwhile is not the whole value the new maximum divides.
  bar->maxValue = Variable<FloatVariable>("Power", 10.f);
  bar->RefreshProgressBar(9.f);
  max->SetValue(20);
  bar->RefreshProgressBarMaxValue();
  // 5/20, from the remembered 5 and not from the 9 shown in between.
  EXPECT_FLOAT_EQ(bar->progressBar->fillAmount(), 0.25f);
  max->SetValue(0);
  bar->RefreshProgressBarMaxValue();
  // A maximum of 0 cannot be divided by, so the last fill stays.
  EXPECT_FLOAT_EQ(bar->progressBar->fillAmount(), 0.25f);
}

TEST_F(ValueWidgetsTest, TextRefresherShowsNumbersPlainOrGroupedAndTextsAsTheyCome) {
  struct Case {
    bool currency;
    std::string fromInt;
    std::string fromFloat;
    std::string fromText;
  };
  // Grouping drops the fraction by rounding, so 12345.6 becomes 12,346. Texts pass through
  // untouched, markup and commas included.
  const Case cases[] = {
      {false, "1234567", "12345.6", "1,5 ? <b>x</b>"},
      {true, "1,234,567", "12,346", "1,5 ? <b>x</b>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency ? "currency" : "plain");
    for (const bool rich : {true, false}) {
      engine::Ref<TextRefresher> refresher =
          rich ? OnLabel<TextRefresher, TextPro>() : OnLabel<TextRefresher, Text>();
      // usingText tells which label was found: true for TextPro, false for Text.
      ASSERT_EQ(refresher->usingText, rich);
      refresher->currencyFormat = c.currency;
      refresher->RefreshText(1234567);
      EXPECT_EQ(Shown(*refresher), c.fromInt);
      refresher->RefreshText(12345.6f);
      EXPECT_EQ(Shown(*refresher), c.fromFloat);
      refresher->RefreshText(std::string("1,5 ? <b>x</b>"));
      EXPECT_EQ(Shown(*refresher), c.fromText);
    }
  }
}

TEST_F(ValueWidgetsTest, TextRefresherLooksForItsLabelAgainWhenTheRichOneIsGone) {
  engine::Ref<TextRefresher> refresher = OnLabel<TextRefresher, TextPro>();
  // The scene swaps the rich label for a plain one.
  engine::DestroyImmediate(refresher->textComponent.get());
  Text* plain = refresher->gameObject()->AddComponent<Text>();
  // The stored label is gone by now, so this call has to search the object again before it can
  // write.
  refresher->RefreshText(42);
  EXPECT_FALSE(refresher->usingText);
  EXPECT_EQ(plain->text(), "42");
  // And a label missing altogether leaves nothing to write to, without failing.
  engine::DestroyImmediate(plain);
  refresher->RefreshText(43);
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(ValueWidgetsTest, ProgressLabelShowsTheLastWholeValueOverTheMaximum) {
  engine::Ref<TextRefresherForProgressBar> label = OnLabel<TextRefresherForProgressBar, TextPro>();
  IntVariable* max = Variable<IntVariable>("Cards", 10);
  label->maxValue = max;
  label->RefreshText(7);
  EXPECT_EQ(Shown(*label), "7/10");
  // Float and text values show over the maximum but are not the value a new maximum redraws.
  label->RefreshText(2.5f);
  EXPECT_EQ(Shown(*label), "2.5/10");
  label->RefreshText(std::string("MAX"));
  EXPECT_EQ(Shown(*label), "MAX/10");
  max->SetValue(25);
  // Redraws 7, the last whole number, over 25; neither 2.5 nor MAX took its place.
  label->RefreshTextForMaxValue();
  EXPECT_EQ(Shown(*label), "7/25");

  engine::Ref<TextRefresherForProgressBar> plain = OnLabel<TextRefresherForProgressBar, Text>();
  // The same variable still holds 25 after a new scene has been loaded.
  plain->maxValue = max;
  plain->RefreshText(3);
  EXPECT_EQ(Shown(*plain), "3/25");
}

}  // namespace
