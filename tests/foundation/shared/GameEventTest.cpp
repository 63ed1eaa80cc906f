#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/events/GameEvent.h"
#include "foundation/events/GameEventListener.h"
#include "tests/support/EngineTest.h"

namespace {

class GameEventTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    event = engine::Assets::Add("Changed", std::make_unique<GameEvent>());
  }

  // A listener on an object of its own that writes its name into `heard` for every form of the event.
  GameEventListener* MakeListener(const std::string& name, bool enabled = true) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetActive(false);  // so that the fields are set before it wakes up
    auto* listener = object->AddComponent<GameEventListener>();
    listener->Event = event;
    listener->setEnabled(enabled);
    listener->ResponseNoParametar.AddPersistentListener([this, name] { heard.push_back(name); });
    listener->ResponseWithStringParameter.AddPersistentListener(
        [this, name](const std::string& text) { heard.push_back(name + ":" + text); });
    object->SetActive(true);
    return listener;
  }

  GameEvent* event = nullptr;
  std::vector<std::string> heard;
};

TEST_F(GameEventTest, RaisesFromTheLastRegisteredToTheFirst) {
  MakeListener("a");
  MakeListener("b");
  MakeListener("c");
  event->Raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"c", "b", "a"}));

  heard.clear();
  event->Raise("text");  // a literal is text, not a truth value
  EXPECT_EQ(heard, (std::vector<std::string>{"c:text", "b:text", "a:text"}));
}

TEST_F(GameEventTest, RegistersOnceAndIgnoresUnknownListeners) {
  GameEventListener* a = MakeListener("a");
  event->RegisterListener(a);
  EXPECT_EQ(event->listeners().size(), 1u);

  GameEventListener* stranger = MakeListener("stranger");
  event->UnregisterListener(stranger);
  event->UnregisterListener(stranger);
  event->UnregisterListener(nullptr);
  EXPECT_EQ(event->listeners().size(), 1u);
  event->Raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
}

TEST_F(GameEventTest, ResponsesThatUnregisterDuringARaiseSkipNobodyElse) {
  GameEventListener* a = MakeListener("a");
  GameEventListener* b = MakeListener("b");
  GameEventListener* c = MakeListener("c");
  GameEventListener* d = MakeListener("d");
  // c leaves as it hears, and takes a (not reached yet) with it; d brings in a newcomer.
  c->ResponseNoParametar.AddListener([&] {
    event->UnregisterListener(c);
    event->UnregisterListener(a);
  });
  GameEventListener* late = nullptr;
  d->ResponseNoParametar.AddListener([&] {
    if (!late) late = MakeListener("late");
  });
  (void)b;

  event->Raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"d", "c", "b"}));

  heard.clear();
  event->Raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"late", "d", "b"}));
}

TEST_F(GameEventTest, DestroyedListenersAreSkipped) {
  MakeListener("a");
  // Switched off before it ever ran, it registered at creation but never unregisters: its entry outlives it.
  GameEventListener* dormant = MakeListener("dormant", false);
  GameEventListener* b = MakeListener("b");
  ASSERT_EQ(event->listeners().size(), 3u);
  engine::DestroyImmediate(dormant->gameObject());
  ASSERT_EQ(event->listeners().size(), 3u);

  // b removes a during the raise.
  engine::GameObject* aObject = engine::GameObject::Find("a");
  b->ResponseNoParametar.AddListener([&] { engine::DestroyImmediate(aObject); });
  event->Raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
}

TEST_F(GameEventTest, AListenerSwitchedOffOnceHearsNothingMore) {
  GameEventListener* listener = MakeListener("a");
  listener->gameObject()->SetActive(false);
  listener->gameObject()->SetActive(true);
  event->Raise();
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(event->listeners().empty());

  GameEventListener* other = MakeListener("b");
  other->setEnabled(false);
  other->setEnabled(true);
  event->Raise();
  EXPECT_TRUE(heard.empty());
}

}  // namespace
