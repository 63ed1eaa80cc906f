// The name field: what a typed name becomes, what is refused, and what it tells the tutorial.

#include <gtest/gtest.h>

#include <string>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/widgets/InputField.h"
#include "shell/profile/InputNameHelper.h"
#include "tests/support/ServicesTest.h"

namespace {

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

class InputNameHelperTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore("player-1");
    // Both hooks are static and capture this fixture, so they have to be set again for each test.
    InputNameHelper::tutorialCheckpoint = [this] { return checkpoint; };
    InputNameHelper::tutorialStepDone = [this] { ++stepsDone; };
  }

  InputNameHelper* Load() {
    engine::Ref<InputNameHelper> made;
    // The counter gives every load its own scene name, since one test loads the scene once per
    // case.
    LoadScene("Name" + std::to_string(++loads_), [&] {
      auto* analytics = engine::GameObject::Create("Analytics");
      analytics->AddComponent<Zorvatti::Analytics::AnalyticsManager>()->cloudAnalytics =
          analytics->AddComponent<QuorvaneGamesCloudAnalytics>();
      engine::GameObject* field = engine::ui::UiObjects::Create("NameField", nullptr);
      made = field->AddComponent<InputNameHelper>();
      made->inputField = field->AddComponent<engine::ui::InputField>();
    });
    Step(2);
    return made.get();
  }

  int checkpoint = 4;
  int stepsDone = 0;

 private:
  int loads_ = 0;
};

TEST_F(InputNameHelperTest, ATypedNameIsSavedUnlessItIsTooLongOrHoldsAControlCharacter) {
  InputNameHelper* helper = Load();
  // Thirteen of the 32 characters take two bytes each in UTF-8, 45 bytes in all, so a limit
  // counted in bytes would refuse this name.
  const std::string kLetters32 = "\u017Dana \u0106iri\u0107 i \u0160\u0107\u0111\u017E\u010D \u0107\u010D\u017E\u0161\u0111 abcdefg";
  // The rows run in order on one helper, and a refused name leaves the previous one in place. The
  // last three rows therefore expect the 32 x's accepted just before them; moving a row changes
  // what its neighbours must expect.
  const struct {
    std::string typed;
    std::string name;  // afterwards
    bool taken;
  } cases[] = {
      {"Mika", "Mika", true},
      {"", "Player", true},
      {"Ana#1, the best!", "Ana#1, the best!", true},  // a plain stored text: no separator breaks it
      {kLetters32, kLetters32, true},  // 32 characters, more bytes
      {std::string(32, 'x'), std::string(32, 'x'), true},
      {std::string(33, 'y'), std::string(32, 'x'), false},
      {"Mi\nka", std::string(32, 'x'), false},
      {"Mi\tka", std::string(32, 'x'), false},
  };
  for (const auto& c : cases) {
    stepsDone = 0;
    log().Clear();
    // The field is given the refused text too, so the check of its text shows that ending the edit
    // puts the kept name back.
    helper->inputField->setText(c.typed);  // as typed, then the edit ends
    helper->OnEndEdit(c.typed);
    EXPECT_EQ(InputNameHelper::playerName, c.name) << c.typed;
    EXPECT_EQ(helper->inputField->text(), c.name) << c.typed;
    EXPECT_EQ(QuorvaneGamesCloudPrefs::GetString("PlayerName", ""), c.name) << c.typed;
    EXPECT_EQ(stepsDone, c.taken ? 1 : 0) << c.typed;  // a refused name does not end the tutorial's step
    EXPECT_EQ(log().ContainsError("the name stays"), !c.taken) << c.typed;
  }
}

TEST_F(InputNameHelperTest, PastTheNameStepTheFieldShowsTheStoredNameAndTellsTheTutorialNothing) {
  const struct {
    int checkpoint;
    bool loaded;
    bool stepDone;
    bool okEvent;
  } cases[] = {{4, false, true, true}, {5, true, false, true}, {6, true, false, false}, {7, true, false, true}};
  for (const auto& c : cases) {
    checkpoint = c.checkpoint;
    stepsDone = 0;
    // Two different names reveal the source: after loading, "Stored" means the helper read the
    // preferences, and "Shown" means it left the static name alone. Both are set again per case
    // because OnEndEdit changes them.
    QuorvaneGamesCloudPrefs::SetString("global", "PlayerName", "Stored");
    InputNameHelper::playerName = "Shown";
    InputNameHelper* helper = Load();
    EXPECT_EQ(InputNameHelper::playerName, c.loaded ? "Stored" : "Shown") << c.checkpoint;
    helper->OnEndEdit("Typed");
    EXPECT_EQ(stepsDone, c.stepDone ? 1 : 0) << c.checkpoint;
    // Cleared after the edit so that only events from the OK button are counted. Checkpoint 6 is
    // the one case that expects none.
    services().analytics().ClearRecords();
    helper->ButtonClicked_OK();
    EXPECT_EQ(services().analytics().events().size(), c.okEvent ? 1u : 0u) << c.checkpoint;
  }
}

}  // namespace
