/*
 * Checks the one shared toast of a scene: showing it again moves it and restarts its animation,
 * and a second toast gives way to the first. BuildToast makes the object tree by hand, and
 * LoadToastScene puts it into a scene and runs a frame so that it can register as Instance.
 * Restarts are counted from the animator's call history rather than from what is drawn. Toasts are
 * held in Ref, which reads as false once its object is destroyed, and the second test relies on
 * that.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/Text.h"
#include "shell/widgets/ToastMessageHandler.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::Vector3;
using engine::anim::Animator;

class ToastMessageHandlerTest : public rackshot::testing::ServicesTest {
 protected:
  // A toast as the scenes lay it out: the animated body (hidden until shown) and the message as its child 1.
  static ToastMessageHandler* BuildToast(const std::string& name, bool active = true) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // Set before the component is added, so a toast built inactive does not meet the existing
    // Instance until the test activates it.
    object->SetActive(active);
    engine::GameObject* body = engine::GameObject::Create("Body", object->transform());
    body->AddComponent<Animator>()->setRuntimeAnimatorController(engine::anim::AnimatorController::FromJson(
        {{"layers",
          {{{"states",
             {{{"name", "Idle"}}, {{"name", ToastMessageHandler::kShowState}, {"clip", "Show"}, {"length", 1.0}}}}}}}},
        "ToastTest"));
    // Takes child index 0, which makes the message child 1; swapping these two lines would leave
    // the toast without its text.
    engine::GameObject::Create("Background", body->transform());
    engine::GameObject::Create("Message", body->transform())->AddComponent<engine::ui::Text>();
    body->SetActive(false);
    // Added last, so the body and the message already exist when the toast looks for them.
    return object->AddComponent<ToastMessageHandler>();
  }

  // Counts the plays of the show state on layer 0 from time 0. A play that resumed part of the way
  // through would not count as a restart.
  static int ShowsFromStart(const ToastMessageHandler& toast) {
    int count = 0;
    for (const auto& call : toast.anim->history())
      if (call.kind == engine::anim::AnimatorCallKind::Play && call.name == ToastMessageHandler::kShowState &&
          call.layer == 0 && call.normalizedTime == 0.f)
        ++count;
    return count;
  }

  engine::Ref<ToastMessageHandler> LoadToastScene(const std::string& scene) {
    engine::Ref<ToastMessageHandler> toast;
    LoadScene(scene, [&] { toast = BuildToast("Toast"); });
    Step();
    return toast;
  }
};

TEST_F(ToastMessageHandlerTest, ShowingAgainRestartsTheOneToastAtTheNewPlace) {
  engine::Ref<ToastMessageHandler> toast = LoadToastScene("Home");
  ASSERT_EQ(ToastMessageHandler::Instance(), toast.get());
  ASSERT_TRUE(toast->messageText);
  toast->SetMessageText("Statistics coming soon");
  toast->ShowMessage(Vector3{10, 20, 0});
  EXPECT_TRUE(toast->animationHolder->activeSelf());
  EXPECT_EQ(toast->transform()->position(), (Vector3{10, 20, 0}));
  // Ten frames are far less than the clip's one second, so the next call comes while the toast is
  // still being shown.
  Step(10);
  toast->ShowMessage(Vector3{-5, 7, 0});
  EXPECT_EQ(toast->transform()->position(), (Vector3{-5, 7, 0}));
  // Shown where it stands.
  toast->ShowMessage();
  EXPECT_EQ(toast->transform()->position(), (Vector3{-5, 7, 0}));
  // Three calls to ShowMessage, three plays from the start, including the one without a position.
  EXPECT_EQ(ShowsFromStart(*toast), 3);
  EXPECT_EQ(toast->messageText->text(), "Statistics coming soon");
}

TEST_F(ToastMessageHandlerTest, ASecondToastRemovesItselfAndANewSceneFindsItsOwn) {
  engine::Ref<ToastMessageHandler> toast = LoadToastScene("Home");
  ASSERT_EQ(ToastMessageHandler::Instance(), toast.get());
  engine::Ref<ToastMessageHandler> second = BuildToast("Toast (1)", false);
  // Activation is the moment the second toast finds Instance taken; the step after it lets the
  // removal finish.
  second->gameObject()->SetActive(true);
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(ToastMessageHandler::Instance(), toast.get());

  engine::Ref<ToastMessageHandler> next = LoadToastScene("Match");
  // Loading the next scene destroyed the old toast, so Instance must not hold on to it.
  EXPECT_FALSE(toast);
  EXPECT_EQ(ToastMessageHandler::Instance(), next.get());
}

}  // namespace
