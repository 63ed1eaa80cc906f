// Order of lifecycle calls, destruction and weak references.

#include <gmock/gmock.h>

#include <functional>
#include <utility>

#include "tests/platform/engine/Trace.h"
#include "tests/support/EngineTest.h"

namespace {

using enginetest::TraceLog;
using enginetest::Tracer;
using engine::GameObject;
using ::testing::ElementsAre;

// Builds small object trees whose Tracer components write their lifecycle calls to one shared log,
// then compares that log with the exact order expected. Calls such as AddComponent, SetActive and
// DestroyImmediate take effect at once on active objects, while scene loads, Start and Destroy
// wait for a Step, so the tests step the engine between changes and often clear the log to look at
// one phase alone. Further tests cover look-ups by name, path, tag and type, messages by name, and
// held scene loads.
class LifecycleTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The log is shared between tests, and several of them expect it to begin empty; without this,
    // lines of an earlier test would lead the list.
    TraceLog().clear();
  }
};

TEST_F(LifecycleTest, SceneObjectsAwakeObjectByObjectAndStartAfterTheLoadedEvent) {
  // The event writes to the same log as the Tracers, so its place after the last OnEnable and
  // before the first Start can be compared.
  engine::Subscription loaded = engine::SceneManager::sceneLoaded.Subscribe(
      [](const std::string& name) { TraceLog().push_back("loaded " + name); });
  LoadScene("LifecycleOrder", [] {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Tracer>()->label = "A1";
    a->AddComponent<Tracer>()->label = "A2";
    GameObject* child = GameObject::Create("AChild", a->transform());
    child->AddComponent<Tracer>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Tracer>();
    // The object is switched off inside the builder, before anything wakes, so the load logs
    // neither Awake nor OnEnable for it.
    hidden->SetActive(false);
    GameObject::Create("B")->AddComponent<Tracer>();
  });
  Step();  // the load happens at the end of this frame
  // Each component gets Awake and OnEnable together before the next one is touched, and a parent
  // comes before its child. The labels A1 and A2 already show in the Awake lines, so waking
  // happens after the builder has set them.
  EXPECT_THAT(TraceLog(), ElementsAre("A1.Awake", "A1.OnEnable", "A2.Awake", "A2.OnEnable", "AChild.Awake",
                                      "AChild.OnEnable", "B.Awake", "B.OnEnable", "loaded LifecycleOrder"));
  TraceLog().clear();
  Step();
  EXPECT_THAT(TraceLog(), ElementsAre("A1.Start", "A2.Start", "AChild.Start", "B.Start"));

  // An object that starts inactive wakes only when first shown, and starts in the next frame.
  TraceLog().clear();
  GameObject::Find("B");  // look-ups do not disturb anything
  // Find passes over inactive objects, so the hidden one has to be reached by walking the whole
  // world.
  engine::Engine::Current().world().ForEachObject([](GameObject* object) {
    if (object->name() == "Hidden") object->SetActive(true);
  });
  // SetActive wakes the object inside the call, so both lines are there before any Step.
  EXPECT_THAT(TraceLog(), ElementsAre("Hidden.Awake", "Hidden.OnEnable"));
  Step();
  EXPECT_THAT(TraceLog(), ElementsAre("Hidden.Awake", "Hidden.OnEnable", "Hidden.Start"));
}

TEST_F(LifecycleTest, DisableAndEnableNeverRepeatAndStartRunsOnce) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent->transform());
  Tracer* tracer = child->AddComponent<Tracer>();
  Step();
  // A component counts as enabled only while its own flag, its object and the object's parents are
  // all on. This call ends that state and logs the one OnDisable; the switches that follow leave
  // the combined result unchanged.
  tracer->setEnabled(false);
  parent->SetActive(false);  // already disabled: no second OnDisable
  child->SetActive(false);
  parent->SetActive(true);   // the child is still off
  child->SetActive(true);    // the component is still disabled
  // All the switches are on again only at this point, so this call logs the single OnEnable. The
  // Step after it adds no second Start.
  tracer->setEnabled(true);
  Step();
  EXPECT_THAT(TraceLog(), ElementsAre("C.Awake", "C.OnEnable", "C.Start", "C.OnDisable", "C.OnEnable"));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
  GameObject* root = GameObject::Create("Root");
  // With traceUpdates on, this Tracer also logs Update and LateUpdate. The child leaves it off, so
  // it has no such lines below.
  root->AddComponent<Tracer>()->traceUpdates = true;
  GameObject* child = GameObject::Create("Kid", root->transform());
  child->AddComponent<Tracer>();
  engine::Ref<GameObject> rootRef(root);
  engine::Ref<GameObject> childRef(child);
  Step();
  TraceLog().clear();

  engine::Destroy(root);
  EXPECT_TRUE(rootRef);  // still there until the frame ends
  EXPECT_EQ(GameObject::Find("Root"), nullptr) << "objects being destroyed are not found";
  Step();
  // The marked object still runs its Update and LateUpdate in this frame. Then the whole tree is
  // disabled, parent first, before OnDestroy reaches either object.
  EXPECT_THAT(TraceLog(), ElementsAre("Root.Update", "Root.LateUpdate", "Root.OnDisable", "Kid.OnDisable",
                                      "Root.OnDestroy", "Kid.OnDestroy"));
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  // A Ref whose object is gone also compares equal to nullptr, besides testing false.
  EXPECT_EQ(rootRef, nullptr);
}

// A behaviour without frame methods of its own, and one made from it that has them.
class Plain : public engine::Behaviour {};
class Busy : public Plain {
 public:
  void Update() override {
    TraceLog().push_back(gameObject()->name() + ".Update");
    // The hook is taken out and set to null before it runs, so it fires in one Update only. A hook
    // that sets a new onUpdate would keep it, since the exchange is already done by then.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  std::function<void()> onUpdate;
};

TEST_F(LifecycleTest, FrameMethodsRunInCreationOrderWhileComponentsComeAndGo) {
  // The Plain objects override no frame method and must leave no line in the log, wherever they
  // stand in creation order.
  GameObject::Create("Quiet")->AddComponent<Plain>();
  Busy* first = GameObject::Create("First")->AddComponent<Busy>();
  GameObject::Create("AlsoQuiet")->AddComponent<Plain>();
  GameObject* second = GameObject::Create("Second");
  second->AddComponent<Busy>();
  GameObject* third = GameObject::Create("Third");
  third->AddComponent<Tracer>()->traceUpdates = true;
  Step();
  TraceLog().clear();

  // Added during the loop: waits for its Start in the next frame. Destroyed during the loop: skipped at once.
  first->onUpdate = [second] {
    GameObject::Create("Late")->AddComponent<Busy>();
    engine::DestroyImmediate(second);
  };
  Step();
  // If Second still ran, its line would stand between First and Third, and an early Late would
  // come after Third.Update.
  EXPECT_THAT(TraceLog(), ElementsAre("First.Update", "Third.Update", "Third.LateUpdate"));
  TraceLog().clear();

  // Switched off and on again: out of the loop while off, back in its old place after.
  first->setEnabled(false);
  Step();
  first->setEnabled(true);
  third->GetComponent<Tracer>()->setEnabled(false);
  Step();
  third->GetComponent<Tracer>()->setEnabled(true);
  Step();
  // The log covers three frames. In the first, First is off, so Third and Late update. Switching
  // Third off logs OnDisable at once, and the second frame has First and Late. Switching it on
  // logs OnEnable, and the third frame is back to First, Third, Late. LateUpdate comes after the
  // Updates of all objects, and Busy logs nothing when it is switched.
  EXPECT_THAT(TraceLog(), ElementsAre("Third.Update", "Late.Update", "Third.LateUpdate", "Third.OnDisable",
                                      "First.Update", "Late.Update", "Third.OnEnable", "First.Update",
                                      "Third.Update", "Late.Update", "Third.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyImmediateAndComponentRemoval) {
  GameObject* object = GameObject::Create("O");
  Tracer* first = object->AddComponent<Tracer>();
  first->label = "first";
  Tracer* second = object->AddComponent<Tracer>();
  second->label = "second";
  engine::Ref<Tracer> firstRef(first);
  // Only the component goes, at once and without ever having had a Start. The object stays, and
  // its look-up moves on to the second Tracer.
  engine::DestroyImmediate(first);
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(object->GetComponent<Tracer>(), second);

  // Destroy merely marks the component. It has not been through a Step yet, so it still gets its
  // Start in the next frame before OnDisable and OnDestroy end it.
  engine::Destroy(second);
  EXPECT_EQ(engine::FindObjectOfType<Tracer>(), nullptr) << "a component marked for destruction is not found";
  Step();
  EXPECT_EQ(object->GetComponents<Tracer>().size(), 0u);
  // The labels were set after Awake and OnEnable ran, which happen inside AddComponent on an active object.
  EXPECT_THAT(TraceLog(), ElementsAre("O.Awake", "O.OnEnable", "O.Awake", "O.OnEnable", "first.OnDisable",
                                      "first.OnDestroy", "second.Start", "second.OnDisable", "second.OnDestroy"));
}

TEST_F(LifecycleTest, SceneLoadKeepsObjectsMarkedToSurvive) {
  LoadScene("First", [] {
    GameObject::Create("Stays")->AddComponent<Tracer>();
    GameObject::Create("Goes")->AddComponent<Tracer>();
  });
  // One step performs the load and the next runs Start, so no Start line of these objects is left
  // to turn up in the log checked below.
  Step(2);
  engine::DontDestroyOnLoad(GameObject::Find("Stays"));
  TraceLog().clear();
  auto operation = engine::SceneManager::LoadSceneAsync("Second");
  EXPECT_FALSE(operation->isDone()) << "an unregistered scene never loads";
  EXPECT_TRUE(log().ContainsError("Scene 'Second' couldn't be loaded"));

  LoadScene("Second", [] { GameObject::Create("New")->AddComponent<Tracer>(); });
  Step();
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Second");
  EXPECT_NE(GameObject::Find("Stays"), nullptr);
  EXPECT_EQ(GameObject::Find("Goes"), nullptr);
  // The old scene's object is taken down before the new one wakes, and Stays logs nothing at all.
  // New has no Start line yet because that comes one frame later.
  EXPECT_THAT(TraceLog(), ElementsAre("Goes.OnDisable", "Goes.OnDestroy", "New.Awake", "New.OnEnable"));
}

TEST_F(LifecycleTest, ObjectsKeptByTheSceneBuilderStartWithTheScene) {
  LoadScene("Startup", [] {
    GameObject::Create("Before")->AddComponent<Tracer>();
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<Tracer>();
    // Marking the object inside the builder does not change its turn: it wakes and starts between
    // Before and After.
    engine::DontDestroyOnLoad(kept);
    GameObject::Create("After")->AddComponent<Tracer>();
  });
  Step(2);
  EXPECT_THAT(TraceLog(), ElementsAre("Before.Awake", "Before.OnEnable", "Kept.Awake", "Kept.OnEnable", "After.Awake",
                                      "After.OnEnable", "Before.Start", "Kept.Start", "After.Start"));
  // An empty scene follows, so finding Kept afterwards shows that the mark outlives the scene that
  // built it.
  LoadScene("Next", [] {});
  Step();
  EXPECT_NE(GameObject::Find("Kept"), nullptr);
}

TEST_F(LifecycleTest, AsyncLoadHeldUntilActivationIsAllowed) {
  engine::SceneManager::RegisterScene("Held", [] { GameObject::Create("Inside"); });
  auto operation = engine::SceneManager::LoadSceneAsync("Held");
  // The hold has to be set before the frames run, or the scene would activate as soon as its load
  // time is over.
  operation->setAllowSceneActivation(false);
  // Three frames more than the configured load time, so only the hold keeps the scene back.
  // Progress rests at 0.9 until activation is allowed and reaches 1 with it.
  Step(engine().config().sceneLoadFrames + 3);
  EXPECT_FALSE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  operation->setAllowSceneActivation(true);
  Step();
  EXPECT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1.f);
  EXPECT_NE(GameObject::Find("Inside"), nullptr);
}

TEST_F(LifecycleTest, QuitReachesEveryLiveComponentBeforeTheFinalCalls) {
  GameObject::Create("Live")->AddComponent<Tracer>();
  GameObject* off = GameObject::Create("Off");
  off->AddComponent<Tracer>();
  Step();
  // Off gets its OnDisable here, and the clear below removes that line. At shutdown it therefore
  // logs Quit and OnDestroy but no second OnDisable.
  off->SetActive(false);
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(true);  // no second pause call
  TraceLog().clear();
  engine().Shutdown();
  EXPECT_THAT(TraceLog(), ElementsAre("Live.Quit", "Off.Quit", "Live.OnDisable", "Live.OnDestroy", "Off.OnDestroy"));
}

TEST_F(LifecycleTest, InstantiateBuildsTheWholeTreeBeforeWaking) {
  engine::Template tmpl("Pair", [](engine::Transform* parent) {
    GameObject* root = GameObject::Create("PairRoot", parent);
    root->AddComponent<Tracer>();
    GameObject::Create("PairLeaf", root->transform())->AddComponent<Tracer>();
    // Nothing wakes while the template is being built.
    EXPECT_TRUE(TraceLog().empty());
    return root;
  });
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->setPosition({1, 0, 0});
  // The position is given in world space. The holder stands at x = 1 and the copy at x = 0, so the
  // local x is 0 - 1 = -1, while y stays 2 because the holder's y is 0.
  GameObject* copy = engine::Instantiate(tmpl, {0, 2, 0}, engine::math::Identity(), holder->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), holder->transform());
  EXPECT_FLOAT_EQ(copy->transform()->position().y, 2.f);
  EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, -1.f);
  EXPECT_THAT(TraceLog(), ElementsAre("PairRoot.Awake", "PairRoot.OnEnable", "PairLeaf.Awake", "PairLeaf.OnEnable"));
}

TEST_F(LifecycleTest, LookUpsByNamePathTagAndType) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel", canvas->transform());
  GameObject* button = GameObject::Create("Button", panel->transform());
  button->setTag("Play");
  button->AddComponent<Tracer>();
  // The same name again, at the root and inactive, so a look-up by name has a wrong candidate to
  // pass over.
  GameObject* other = GameObject::Create("Button");
  other->SetActive(false);

  EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
  EXPECT_EQ(GameObject::Find("Button"), button) << "inactive objects are not found";
  // The path is relative to the transform it is called on, so Canvas itself is left out here,
  // unlike in GameObject::Find above.
  EXPECT_EQ(canvas->transform()->Find("Panel/Button"), button->transform());
  EXPECT_EQ(canvas->transform()->Find("Panel/Missing"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Play"), button);
  EXPECT_EQ(canvas->GetComponentInChildren<Tracer>(), button->GetComponent<Tracer>());
  EXPECT_EQ(button->transform()->path(), "Canvas/Panel/Button");
  // The button's own flag stays on, but an inactive parent is enough to hide it from type
  // look-ups. Passing true includes inactive objects.
  panel->SetActive(false);
  EXPECT_EQ(engine::FindObjectOfType<Tracer>(), nullptr);
  EXPECT_NE(engine::FindObjectOfType<Tracer>(true), nullptr);
  EXPECT_EQ(canvas->GetComponentInChildren<Tracer>(), nullptr);
  EXPECT_NE(canvas->GetComponentInChildren<Tracer>(true), nullptr);
}

class Receiver : public engine::Behaviour {
 public:
  // Ties message texts to member functions. SendMessage finds a method by its declared text, so
  // renaming the method alone does not change the message.
  Receiver() {
    DeclareMessage("TakeBall", &Receiver::TakeBall);
    DeclareMessage("SetSpeed", &Receiver::SetSpeed);
  }
  void TakeBall() { ++taken; }
  void SetSpeed(float value) { speed = value; }
  int taken = 0;
  float speed = 0.f;
};

TEST_F(LifecycleTest, MessagesByNameReachDeclaredMethodsAndWarnOtherwise) {
  GameObject* object = GameObject::Create("Shooter");
  auto* receiver = object->AddComponent<Receiver>();
  object->SendMessage("TakeBall");
  object->SendMessage("SetSpeed", 1.5f);
  // Nothing on the object declares this name. The call leaves the receiver's values alone and is
  // reported in the log, though not as an error.
  object->SendMessage("BeginOfJump");
  EXPECT_EQ(receiver->taken, 1);
  EXPECT_FLOAT_EQ(receiver->speed, 1.5f);
  EXPECT_TRUE(log().Contains("SendMessage BeginOfJump has no receiver!"));
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(LifecycleTest, PauseAndFocusReachOnlyAwakeComponentsOnActiveObjects) {
  GameObject* live = GameObject::Create("Live");
  live->AddComponent<Tracer>();
  GameObject* disabled = GameObject::Create("Disabled");
  // AddComponent wakes the component before it is disabled, so it is awake but off and still
  // receives pause and resume.
  disabled->AddComponent<Tracer>()->setEnabled(false);
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->AddComponent<Tracer>();
  Step();
  hidden->SetActive(false);
  GameObject* neverShown = GameObject::Create("NeverShown");
  // Switched off before the component is added, so that component never wakes. Hidden covers the
  // other case: awake, but on an inactive object.
  neverShown->SetActive(false);
  neverShown->AddComponent<Tracer>();
  TraceLog().clear();
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);
  EXPECT_THAT(TraceLog(), ElementsAre("Live.Pause", "Disabled.Pause", "Live.Resume", "Disabled.Resume"));
}

}  // namespace
