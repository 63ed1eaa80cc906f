// Rendering components written in object trees.

#include <gtest/gtest.h>

#include "platform/engine/objects/ObjectTree.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponentTypes.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
using nlohmann::json;

class RenderTreeTest : public rackshot::testing::EngineTest {
 protected:
  // Registers the rendering types before each test body, since the names in the JSON must be known
  // when a tree is instantiated.
  void SetUp() override {
    EngineTest::SetUp();
    RegisterRenderComponentTypes();
  }
};

TEST_F(RenderTreeTest, ARendererKeepsItsMaterialsThroughWriteAndRead) {
  // The tree uses each way to write a material: a hex colour, a colour as four numbers, and a bare
  // name.
  const auto tree = json::parse(R"({"name": "Ball", "components": [
      {"type": "MeshRenderer", "materials": [
          {"name": "Ball", "shader": "Standard", "color": "#FF8800"},
          {"name": "Seams", "shader": "Unlit/Color", "color": [0, 0, 0, 0.5]}]},
      {"type": "ParticleSystem", "loop": false, "duration": 1.5, "playOnAwake": false}],
    "children": [{"name": "Player", "components": [
      {"type": "SkinnedMeshRenderer", "materials": ["Jersey"], "enabled": false}]}]})");
  GameObject* ball = Instantiate(ObjectTree::ToTemplate(tree));
  ASSERT_NE(ball, nullptr);
  Step();
  EXPECT_TRUE(log().errors().empty());

  const auto& materials = ball->GetComponent<MeshRenderer>()->sharedMaterials();
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(materials[0]->name(), "Ball");
  // 88 in hex is 136, and a colour written without alpha is opaque.
  EXPECT_EQ(materials[0]->color(), Color(1.f, 136.f / 255.f, 0.f, 1.f));
  EXPECT_EQ(materials[1]->shaderName(), "Unlit/Color");
  EXPECT_FLOAT_EQ(materials[1]->color().a, 0.5f);
  auto* particles = ball->GetComponent<ParticleSystem>();
  EXPECT_FALSE(particles->loop());
  EXPECT_FLOAT_EQ(particles->duration(), 1.5f);
  EXPECT_FALSE(particles->isPlaying()) << "not played on awake";
  auto* skinned = ball->transform()->Find("Player")->gameObject()->GetComponent<SkinnedMeshRenderer>();
  ASSERT_EQ(skinned->sharedMaterials().size(), 1u);
  EXPECT_EQ(skinned->sharedMaterials()[0]->name(), "Jersey");
  // A material given only by name gets the Standard shader.
  EXPECT_EQ(skinned->sharedMaterials()[0]->shaderName(), "Standard");
  EXPECT_FALSE(skinned->enabled());

  const json written = ObjectTree::Write(*ball);
  const json& entry = written["components"][0];
  EXPECT_EQ(entry["type"], "MeshRenderer");
  // Colours are written with eight digits whatever form they were read in, so "#FF8800" comes back
  // as "#FF8800FF".
  EXPECT_EQ(entry["materials"][0], json::parse(R"({"name": "Ball", "shader": "Standard", "color": "#FF8800FF"})"));
  EXPECT_EQ(entry["materials"][1]["shader"], "Unlit/Color");
  // The alpha of 0.5 becomes 127.5 and is rounded to 128, hex 80.
  EXPECT_EQ(entry["materials"][1]["color"], "#00000080");
  EXPECT_EQ(written["children"][0]["components"][0]["materials"][0],
            json::parse(R"({"name": "Jersey", "shader": "Standard"})"))
      << "a material whose colour was never set writes none";
  EXPECT_EQ(written["children"][0]["components"][0]["enabled"], false);

  GameObject* again = Instantiate(ObjectTree::ToTemplate(written));
  Step();
  // Compares the written form, not the floats. The alpha read back is 128 / 255, about 0.502 and
  // not 0.5, but it is written as 80 again, so a second round trip changes nothing.
  EXPECT_EQ(ObjectTree::Write(*again), written);
  EXPECT_EQ(again->GetComponent<MeshRenderer>()->sharedMaterials()[1]->name(), "Seams");
}

TEST_F(RenderTreeTest, ACameraReadsItsProjectionAndWritesItsAspectOnlyWhenSet) {
  const auto tree = json::parse(R"({"name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.1, "farClipPlane": 300, "aspect": 0.5}]})");
  GameObject* object = Instantiate(ObjectTree::ToTemplate(tree));
  Step();
  auto* camera = object->GetComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(Camera::main(), camera);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 40.f);
  EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.1f);
  EXPECT_FLOAT_EQ(camera->farClipPlane(), 300.f);
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
  EXPECT_FALSE(camera->orthographic());
  // The aspect was set in the JSON, so it counts as the camera's own and is written.
  EXPECT_FLOAT_EQ(ObjectTree::Write(*object)["components"][0]["aspect"].get<float>(), 0.5f);

  // Returns the camera to the screen's aspect. Writing a number after this would fix the aspect
  // when the tree is read again.
  camera->ResetAspect();
  camera->setOrthographic(true);
  camera->setOrthographicSize(7.f);
  const json written = ObjectTree::Write(*object)["components"][0];
  EXPECT_FALSE(written.contains("aspect")) << "a camera that follows the screen keeps following it";
  EXPECT_EQ(written["orthographic"], true);
  EXPECT_FLOAT_EQ(written["orthographicSize"].get<float>(), 7.f);

  // Empties the log, so the error found below must come from the bad tree.
  log().Clear();
  // The material has a shader but no name. The renderer is left out and the error logged, while
  // the object itself is still created and can be asked for its components.
  GameObject* bad = Instantiate(ObjectTree::ToTemplate(json::parse(
      R"({"name": "Bad", "components": [{"type": "MeshRenderer", "materials": [{"shader": "Standard"}]}]})")));
  EXPECT_EQ(bad->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_TRUE(log().ContainsError("a material needs a name"));
}

}  // namespace
