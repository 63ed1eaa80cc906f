// JSON object trees: building, validation and the round trip through instantiation.

#include <gmock/gmock.h>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/ObjectTree.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using nlohmann::json;

// Turns JSON trees into live objects and back. The fixture registers a reader and a writer for
// Zone, ToTemplate makes a template from the tree, Instantiate builds and wakes the objects, and
// Write produces JSON again. Zone notes in Awake whether its target was already set, which shows
// that deferred references are resolved before waking. Further tests cover malformed trees, bad
// components and a scene built from trees.
class Zone : public engine::Behaviour {
 public:
  void Awake() override { awakeWithTarget = static_cast<bool>(target); }
  float radius = 0.f;
  engine::Ref<GameObject> target;
  bool awakeWithTarget = false;
};

class ObjectTreeTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::ComponentRegistry::Register(
        "Zone",
        [](GameObject& object, const json& fields, engine::ObjectTreeContext& context) -> engine::Component* {
          auto* zone = object.AddComponent<Zone>();
          // A missing radius falls back to 0, but one of another type makes value() throw. The
          // component has already been added by then, so it has to come off again for the object
          // to end up without a Zone.
          zone->radius = fields.value("radius", 0.f);
          if (fields.contains("target")) {
            const std::string path = fields["target"].get<std::string>();
            // The target is a descendant that may not exist yet while this component is read, so
            // the look-up waits. The path is copied into the lambda, but context is held by
            // reference and must live until the deferred calls have run.
            context.Defer([zone, path, &context] { zone->target = context.Find(path); });
          }
          return zone;
        },
        [](const engine::Component& component) -> json {
          const auto* zone = dynamic_cast<const Zone*>(&component);
          // Gives a JSON null when the component is not a Zone.
          if (!zone) return nullptr;
          return {{"radius", zone->radius}};
        });
  }

  const json tree = json::parse(R"({
    "name": "Hoop", "tag": "Goal", "layer": 3,
    "transform": {"position": [0, 3, 10], "rotation": [0, 0, 0], "scale": [2, 2, 2]},
    "components": [{"type": "Zone", "radius": 0.25, "target": "Rim/Net"}],
    "children": [
      {"name": "Rim", "children": [{"name": "Net", "active": false}]},
      {"name": "Board"}
    ]})");
};

TEST_F(ObjectTreeTest, InstantiatesWithFieldsReferencesAndLifecycle) {
  engine::Template hoop = engine::ObjectTree::ToTemplate(tree);
  ASSERT_TRUE(hoop);
  GameObject* copy = engine::Instantiate(hoop);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->tag(), "Goal");
  EXPECT_EQ(copy->layer(), 3);
  EXPECT_FLOAT_EQ(copy->transform()->position().z, 10.f);
  auto* zone = copy->GetComponent<Zone>();
  ASSERT_NE(zone, nullptr);
  EXPECT_FLOAT_EQ(zone->radius, 0.25f);
  EXPECT_TRUE(zone->awakeWithTarget) << "references resolve before Awake";
  EXPECT_EQ(zone->target.get(), copy->transform()->Find("Rim/Net")->gameObject());
  EXPECT_FALSE(zone->target->activeSelf());
  // Rim has no transform of its own in the tree, so it keeps scale 1 and takes the factor 2 from
  // Hoop.
  EXPECT_FLOAT_EQ(copy->transform()->Find("Rim")->lossyScale().x, 2.f);
}

TEST_F(ObjectTreeTest, WritesBackWhatItRead) {
  GameObject* copy = engine::Instantiate(engine::ObjectTree::ToTemplate(tree));
  json written = engine::ObjectTree::Write(*copy);
  json expected = tree;
  expected["components"][0].erase("target");  // the writer does not keep references
  // Children gain their default pose when written.
  const json identity = {{"position", {0.f, 0.f, 0.f}}, {"rotation", {0.f, 0.f, 0.f}}, {"scale", {1.f, 1.f, 1.f}}};
  expected["children"][0]["transform"] = identity;
  expected["children"][0]["children"][0]["transform"] = identity;
  expected["children"][1]["transform"] = identity;
  // The comparison is exact. It holds because numbers such as 0.25 and 10 have exact float forms,
  // and the JSON library compares whole and floating numbers by value, so 3 equals 3.0.
  EXPECT_EQ(written, expected) << written.dump(2);
}

TEST_F(ObjectTreeTest, RejectsMalformedTreesAndSkipsUnknownComponents) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {R"({"tag": "x"})", "\"name\" must be a text"},
      {R"({"name": "A", "transform": {"position": [1, 2]}})", "transform position must be an array of three numbers"},
      {R"({"name": "A", "children": [{"name": 5}]})", "\"name\" must be a text"},
      {R"({"name": "A", "components": [{"radius": 1}]})", "every component needs a \"type\" text"},
      {R"({"name": "A", "active": "yes"})", "\"active\" must be true or false"},
  };
  for (const Case& c : cases) {
    auto problem = engine::ObjectTree::Validate(json::parse(c.text));
    ASSERT_TRUE(problem) << c.text;
    EXPECT_THAT(*problem, ::testing::HasSubstr(c.problem));
    // The same text that Validate objects to must also give an empty template, so a malformed tree
    // cannot be instantiated.
    EXPECT_FALSE(engine::ObjectTree::ToTemplate(json::parse(c.text)));
  }

  // An unknown type and a bad field do not reject the tree. They come up while the object is being
  // built, are logged as errors and cost only the component concerned; B itself is still made.
  GameObject* built = engine::Instantiate(engine::ObjectTree::ToTemplate(
      json::parse(R"({"name": "B", "components": [{"type": "Launcher"}, {"type": "Zone", "radius": "wide"}]})")));
  ASSERT_NE(built, nullptr);
  EXPECT_TRUE(log().ContainsError("Object tree: unknown component type 'Launcher' on 'B'"));
  EXPECT_TRUE(log().ContainsError("Object tree: bad fields for 'Zone' on 'B'"));
  EXPECT_EQ(built->GetComponent<Zone>(), nullptr) << "a component whose fields are bad is left out";
}

TEST_F(ObjectTreeTest, BuildsAPackageScene) {
  engine::SceneManager::RegisterScene(
      "TreeScene", engine::ObjectTree::ToSceneBuilder(json{{"name", "TreeScene"}, {"objects", json::array({tree, {{"name", "Light"}}})}}));
  engine::SceneManager::LoadScene("TreeScene");
  Step();
  // Hoop and Light are the roots; Rim, Net and Board hang below Hoop and are not counted.
  EXPECT_EQ(engine::SceneManager::GetActiveScene().rootCount(), 2);
  EXPECT_NE(GameObject::Find("Hoop/Board"), nullptr);
  EXPECT_TRUE(GameObject::Find("Hoop")->GetComponent<Zone>()->awakeWithTarget);
}

}  // namespace
