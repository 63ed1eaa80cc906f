// The courts list's screen: where each card rests, the glide to the nearest card after a release, the unlock
// animation of a court opened for the first time, the tutorial's scroll and the development controls.

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Core.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "shell/courts/CourtAnimEvents.h"
#include "shell/widgets/ScrollSnapHelper.h"
#include "tests/shell/courts/CourtsTestScene.h"
#include "tests/support/ServicesTest.h"

namespace {

using ::testing::ElementsAre;
using courtstest::Look;
using engine::ui::RectTransform;

// Six cards 400 wide, 50 apart: card i is centred when the content's x is 1125 - 450 i.
constexpr float kCardWidth = 400.f;
constexpr float kSpacing = 50.f;

class CourtsListScreenTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore("courts-screen-player");
    Zorvatti::Analytics::AnalyticsManager::tutorialFinishedHook = [] { return true; };
  }

  void TearDown() override {
    Zorvatti::Analytics::AnalyticsManager::tutorialFinishedHook = {};
    ServicesTest::TearDown();
  }

  // The courts menu with a scroll view whose content carries the snap helper, cards of a fixed width with their
  // unlock animation on child 0, and (with development) the "TEMP" buttons beside the view. The list is built
  // and shown.
  void OpenList(bool development = false) {
    scene_ = std::make_unique<courtstest::Scene>();
    LoadScene("CourtsScreenScene" + std::to_string(++scenes_), [this, development] {
      scene_->Build();
      engine::Transform* menu = scene_->leaguesMenu->transform();
      engine::GameObject* viewObject = engine::ui::UiObjects::Create("View", menu);
      view_ = viewObject->AddComponent<engine::ui::ScrollRect>();
      view_->movementType = engine::ui::MovementType::Unrestricted;
      view_->vertical = false;
      engine::GameObject* list = engine::ui::UiObjects::Create("List", viewObject->transform());
      list->AddComponent<engine::ui::HorizontalLayoutGroup>()->spacing = kSpacing;
      helper_ = list->AddComponent<ScrollSnapHelper>();
      view_->setContent(list->GetComponent<RectTransform>());
      scene_->courts->content = list->transform();
      const engine::Template card = courtstest::CardTemplate();
      scene_->courts->courtTemplate = engine::Template("CourtCard", [card](engine::Transform* parent) {
        engine::GameObject* object = engine::Instantiate(card, parent);
        engine::ui::RectTransform::Ensure(object)->setSizeDelta({kCardWidth, 600.f});
        engine::GameObject* unlock = engine::GameObject::Create("Unlock", object->transform());
        unlock->transform()->SetSiblingIndex(0);
        unlock->AddComponent<engine::anim::Animator>()->SetController("CourtCard");
        unlock->AddComponent<CourtAnimEvents>();
        return object;
      });
      if (development) {
        engine::GameObject* panel = engine::GameObject::Create("TEMP", menu);
        for (const char* name : {"ButtonMinusTrophies", "ButtonPlusTrophies"}) {
          engine::GameObject* button = engine::ui::UiObjects::Create(name, panel->transform());
          button->AddComponent<engine::ui::Button>();
          engine::GameObject::Create("Text", button->transform())->AddComponent<engine::ui::Text>();
        }
      }
    });
    Step(3);
    scene_->leaguesMenu->SetActive(true);
    courts().Initialize();
    Step();
  }

  float ContentX() { return view_->content()->anchoredPosition().x; }
  void PlaceContent(float x) { view_->content()->setAnchoredPosition({x, 0.f}); }
  CourtsController& courts() { return *scene_->courts; }
  engine::ui::Button& Button(const char* name) {
    return *scene_->leaguesMenu->transform()->Find(std::string("TEMP/") + name)->GetComponent<engine::ui::Button>();
  }
  std::string ButtonText(const char* name) {
    return scene_->leaguesMenu->transform()->Find(std::string("TEMP/") + name + "/Text")->GetComponent<engine::ui::Text>()->text();
  }

  std::unique_ptr<courtstest::Scene> scene_;
  engine::Ref<engine::ui::ScrollRect> view_;
  engine::Ref<ScrollSnapHelper> helper_;
  int scenes_ = 0;
};

TEST_F(CourtsListScreenTest, EachCardHasItsRestingPlaceAndTheListStartsOnTheCurrentOne) {
  OpenList();
  EXPECT_THAT(courts().scrollPositions, ElementsAre(1125.f, 675.f, 225.f, -225.f, -675.f, -1125.f));
  EXPECT_TRUE(courts().isInitialized);
  EXPECT_EQ(courts().CurrentPosIndex(), 0);
  EXPECT_FLOAT_EQ(ContentX(), 1125.f);
  EXPECT_EQ(view_->velocity().x, 0.f);
  // The helper on the content reports to the controller.
  EXPECT_EQ(helper_->behaviour.get(), &courts());
  EXPECT_EQ(helper_->scrollRect.get(), view_.get());
}

TEST_F(CourtsListScreenTest, AReleaseGlidesToTheNearestCardInAQuarterOfASecond) {
  struct Case {
    float start;
    int card;
  };
  const Case cases[] = {
      {450.f, 1},    // exactly between the second and the third card: the lower one
      {260.f, 2},
      {-3000.f, 5},  // past the end
      {1125.f, 0},
  };
  OpenList();
  engine::ui::PointerEventData pointer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    PlaceContent(c.start);
    helper_->OnPointerUp(pointer);
    const float target = courts().scrollPositions[static_cast<std::size_t>(c.card)];
    EXPECT_EQ(courts().CurrentPosIndex(), c.card);
    Step(8);  // halfway through
    if (c.start != target) {
      EXPECT_GT(std::abs(ContentX() - c.start), 0.f);
      EXPECT_GT(std::abs(ContentX() - target), 0.f);
    }
    Step(9);
    EXPECT_FLOAT_EQ(ContentX(), target);
    EXPECT_EQ(view_->velocity().x, 0.f);
  }
}

TEST_F(CourtsListScreenTest, AFlungListGlidesOnlyOnceItHasSlowedDown) {
  OpenList();
  view_->setVelocity({-3000.f, 0.f});
  courts().SnapToPosition();
  int fastFrames = 0;
  while (std::abs(view_->velocity().x) > CourtsController::kSnapSpeed) {
    // Still carried by its own speed: no card is chosen yet.
    EXPECT_EQ(courts().CurrentPosIndex(), 0);
    Step();
    ASSERT_LT(++fastFrames, 600);
  }
  EXPECT_GT(fastFrames, 30);
  EXPECT_LT(ContentX(), 0.f);  // the inertia carried it past the middle
  Step(20);
  const int card = courts().CurrentPosIndex();
  EXPECT_GT(card, 2);
  EXPECT_FLOAT_EQ(ContentX(), courts().scrollPositions[static_cast<std::size_t>(card)]);
}

TEST_F(CourtsListScreenTest, APressStopsTheGlideWhereItIsAndTheEndOfADragStartsItAgain) {
  OpenList();
  PlaceContent(0.f);
  courts().SnapToPosition();
  Step(6);
  engine::ui::PointerEventData pointer;
  helper_->OnPointerDown(pointer);
  const float stopped = ContentX();
  EXPECT_GT(stopped, 0.f);
  EXPECT_LT(stopped, 225.f);
  Step(30);
  EXPECT_FLOAT_EQ(ContentX(), stopped);

  // The end of a drag asks for the glide at the next pass of the delayed calls.
  helper_->OnEndDrag(pointer);
  EXPECT_FLOAT_EQ(ContentX(), stopped);
  Step(20);
  EXPECT_FLOAT_EQ(ContentX(), 225.f);
}

TEST_F(CourtsListScreenTest, PlayBringsANewlyUnlockedCourtToTheCentreAndItsAnimationOpensIt) {
  OpenList();
  courts().Cards()[2]->LockLeague();
  courts().indexOfUnlockedCourtToAnimate = 2;
  courts().ButtonClicked_Play();
  EXPECT_FLOAT_EQ(ContentX(), 225.f);
  auto* animator = courts().Cards()[2]->transform()->GetChild(0)->GetComponent<engine::anim::Animator>();
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(CourtAnimEvents::kUnlockState));
  EXPECT_EQ(courtstest::LookOf(*courts().Cards()[2]), Look::Locked);
  EXPECT_EQ(courts().indexOfUnlockedCourtToAnimate, 2);
  RunFor(1.0);
  EXPECT_EQ(courtstest::LookOf(*courts().Cards()[2]), Look::Open);
  EXPECT_EQ(courts().indexOfUnlockedCourtToAnimate, -1);

  // The tutorial takes Play for itself: nothing is animated.
  CourtsController::tutorialPlay = [] { return true; };
  courts().Cards()[3]->LockLeague();
  courts().indexOfUnlockedCourtToAnimate = 3;
  courts().ButtonClicked_Play();
  RunFor(1.0);
  EXPECT_EQ(courtstest::LookOf(*courts().Cards()[3]), Look::Locked);
  EXPECT_EQ(courts().indexOfUnlockedCourtToAnimate, 3);
}

TEST_F(CourtsListScreenTest, TheTutorialScrollRunsFromTheLastCardToTheFirstAndEndsItsStepOnce) {
  OpenList();
  int stepsDone = 0;
  CourtsController::tutorialStepDone = [&stepsDone] { ++stepsDone; };
  log().Clear();
  courts().Tut_ScrollFromLastToFirstCourt();
  EXPECT_TRUE(log().Contains("scroll positions length: 6, content child count: 6"));
  EXPECT_FLOAT_EQ(ContentX(), -1125.f);
  RunFor(0.9);
  EXPECT_FLOAT_EQ(ContentX(), -1125.f);  // it waits a second first
  RunFor(1.6);
  EXPECT_GT(ContentX(), -1125.f);
  EXPECT_LT(ContentX(), 1125.f);
  EXPECT_EQ(stepsDone, 0);
  RunFor(2.0);
  EXPECT_FLOAT_EQ(ContentX(), 1125.f);
  EXPECT_EQ(stepsDone, 1);
}

TEST_F(CourtsListScreenTest, TheDevelopmentButtonsChangeTheCentredCourtsTrophies) {
  OpenList(true);
  EXPECT_TRUE(Button("ButtonPlusTrophies").interactable());
  EXPECT_EQ(ButtonText("ButtonMinusTrophies"), "-10 Trophies");
  EXPECT_EQ(ButtonText("ButtonPlusTrophies"), "+30 Trophies");
  Button("ButtonPlusTrophies").onClick.Invoke();
  Button("ButtonPlusTrophies").onClick.Invoke();
  Button("ButtonMinusTrophies").onClick.Invoke();
  EXPECT_EQ(courts().Cards()[0]->TrophyAmount(), 50);
  EXPECT_EQ((*courts().trophiesProgress->trophiesByCourt)[0], 50);
  EXPECT_EQ(scene_->shell.header->CurrentTrophies(), 50);
  EXPECT_TRUE(log().Contains("KLIKNEM NA LOSE, trophy amount: 50"));
  EXPECT_EQ(courtstest::LookOf(*courts().Cards()[1]), Look::Open);  // the walk ran: 50 opens the second court

  // A locked card under the centre: the buttons do nothing.
  PlaceContent(-1125.f);
  courts().SnapToPosition();
  Step(20);
  EXPECT_EQ(courts().TEMP_CurrentPosIndex, 5);
  EXPECT_FALSE(Button("ButtonPlusTrophies").interactable());
  EXPECT_FALSE(Button("ButtonMinusTrophies").interactable());
}

}  // namespace
