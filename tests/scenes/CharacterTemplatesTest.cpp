// The character templates shipped as packages: one per character of the catalogue, each the tree the code's
// dressable rig writes (so code and content cannot drift apart), and each read back into a rig whose shooters
// and dressing points are wired as in the code's.
//
// After a deliberate change of the rig, RACKSHOT_WRITE_CHARACTER_TEMPLATES=1 on this test writes the packages
// again.

#include <gmock/gmock.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "items/dressing/CharacterSetUp.h"
#include "match/shooter/PlayerController.h"
#include "match/shooter/PlayerControllerCPU.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ObjectTree.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/objects/Template.h"
#include "platform/engine/runtime/Application.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "scenes/ComponentTypes.h"
#include "scenes/SceneCatalog.h"
#include "scenes/match/MatchCharacter.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Compares the character rigs built in code with the JSON files in the content folder, in both
// directions. The first test takes the template names from the catalogue, turns each rig into a
// tree through CodeTree and expects the manifest and tree file in that character's folder to be
// equal to it. The second starts from a file, instantiates it and follows the references between
// its objects. This path is relative; the tests join it to Application::contentPath().
const fs::path kCharacters = fs::path("packages") / "Customization/Android/Release/Prefabs/Characters";

// With exceptions off, a missing or malformed file gives a discarded value. That equals no
// manifest or tree, so the comparison fails for that one character and the loop goes on to the
// next.
json ReadJson(const fs::path& path) {
  std::ifstream file(path);
  return json::parse(file, nullptr, /*allow_exceptions=*/false);
}

// Used for folder names: a template called "Abc" is looked for in the folder "abc", while the file
// inside keeps its case as "Abc.json".
std::string Lower(std::string text) {
  // tolower is defined for values of unsigned char, and a plain char may be negative, hence the
  // cast on the way in.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The template names of the shipped catalogue's characters.
std::vector<std::string> CatalogueTemplates() {
  const json catalogue =
      ReadJson(engine::Application::contentPath() / "packages/Customization/Android/Release/customizationdata_v2/CustomizationData.json");
  std::vector<std::string> names;
  // at() throws on an absent key or an unreadable catalogue, so a changed layout stops the test
  // instead of giving a short list.
  for (const json& category : catalogue.at("customizationCategories")) {
    if (category.at("categoryName") != "Characters") continue;
    for (const json& item : category.at("customizationItems"))
      names.push_back(item.at("assetStrings").at("templateName").get<std::string>());
  }
  return names;
}

class CharacterTemplatesTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scenes::RegisterAll();
    // Trees refer to components by type, so the types are registered before any rig is written out
    // or read back.
    scenes::RegisterComponentTypes();
  }

  static json CodeTree(const std::string& name) {
    engine::GameObject* rig = scenes::BuildCharacterRig(nullptr, name);
    json tree = engine::ObjectTree::Write(*rig);
    // The tree no longer needs the rig. It is destroyed at once because the loop over the
    // characters steps no frames, and the rigs would otherwise pile up.
    engine::DestroyImmediate(rig);
    return tree;
  }
};

TEST_F(CharacterTemplatesTest, EveryCatalogueCharacterShipsTheCodesRigAsItsPackage) {
  const std::vector<std::string> names = CatalogueTemplates();
  // With no names the loop below would pass without comparing anything.
  ASSERT_FALSE(names.empty());
  // The variable's presence is what counts, whatever its value.
  const bool write = std::getenv("RACKSHOT_WRITE_CHARACTER_TEMPLATES") != nullptr;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const fs::path folder = engine::Application::contentPath() / kCharacters / Lower(name);
    // The innermost braces form one object and the pair around them a list, so "objects" is an
    // array with a single entry.
    const json manifest = {{"objects", {{{"name", name}, {"type", "objectTree"}, {"file", name + ".json"}}}}};
    const json tree = CodeTree(name);
    // Writing comes before the comparisons, so in this mode they read the new files back and show
    // that the writing worked.
    if (write) {
      fs::create_directories(folder);
      // The stream is a temporary and closes at the end of the statement, so the file is complete
      // when it is read below.
      std::ofstream(folder / "manifest.json") << manifest.dump(2) << "\n";
      std::ofstream(folder / (name + ".json")) << tree.dump(2) << "\n";
    }
    EXPECT_EQ(ReadJson(folder / "manifest.json"), manifest);
    EXPECT_EQ(ReadJson(folder / (name + ".json")), tree) << "the rig changed: write the templates again";
  }
}

// Read back, the shipped tree is a rig like the code's: both shooters on the first child with their hand targets
// and elbows, every dressing point with its renderer, the animator and the three animation sets.
TEST_F(CharacterTemplatesTest, AShippedTemplateReadsBackIntoAWiredRig) {
  const std::string name = CatalogueTemplates().front();
  const json tree = ReadJson(engine::Application::contentPath() / kCharacters / Lower(name) / (name + ".json"));
  const engine::Template shipped = engine::ObjectTree::ToTemplate(tree);
  ASSERT_TRUE(shipped);
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  engine::GameObject* character = engine::Instantiate(shipped, holder->transform());
  ASSERT_NE(character, nullptr);
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
  EXPECT_EQ(character->name(), name);

  engine::Transform* first = character->transform()->GetChild(0);
  // A failed ASSERT returns from the lambda alone, so if one shooter is missing the other is still
  // checked.
  const auto checkShooter = [first](const ShooterBase* shooter) {
    ASSERT_NE(shooter, nullptr);
    // The targets cross over: the left hand's hangs under the right-handed ball spot, and the
    // right hand's under the left-handed one.
    EXPECT_EQ(shooter->IKTargetBallForLeftHand.get(), first->Find("RightHandedBallSpot/IKTargetBallForLeftHand")->gameObject());
    EXPECT_EQ(shooter->IKTargetBallForRightHand.get(), first->Find("LeftHandedBallSpot/IKTargetBallForRightHand")->gameObject());
    EXPECT_EQ(shooter->leftElbow.get(), first->Find("LeftElbow")->gameObject());
    EXPECT_EQ(shooter->rightElbow.get(), first->Find("RightElbow")->gameObject());
  };
  checkShooter(first->GetComponent<PlayerController>());
  checkShooter(first->GetComponent<PlayerControllerCPU>());

  const auto* rig = character->GetComponent<CharacterSetUp>();
  ASSERT_NE(rig, nullptr);
  for (const auto* point : {&rig->shirtHolder, &rig->shortsHolder, &rig->sneakersHolder})
    EXPECT_NE(rig->SkinnedRendererOf(*point, "point"), nullptr);
  EXPECT_EQ(rig->shirtHolder->GetComponent<engine::SkinnedMeshRenderer>()->sharedMaterials().size(), 2u);
  EXPECT_NE(rig->BallRendererOf(rig->ballHolder, "ballHolder"), nullptr);
  EXPECT_NE(rig->HandBallRendererOf(rig->leftBallHolder, "leftBallHolder"), nullptr);
  EXPECT_NE(rig->HandBallRendererOf(rig->rightBallHolder, "rightBallHolder"), nullptr);
  // For these six the reference alone is checked; for the holders above, the renderer is fetched
  // as well.
  for (const auto* point : {&rig->beardHolder, &rig->hairHolder, &rig->armGearHolder, &rig->headwearHolder,
                            &rig->chainHolder, &rig->guardsHolder})
    EXPECT_TRUE(*point);
  // The animator sits on the first child, beside the shooters, while CharacterSetUp sits on the
  // character itself.
  EXPECT_EQ(rig->animator.get(), first->GetComponent<engine::anim::Animator>());
  EXPECT_EQ(rig->gameplayAnimator->name(), scenes::kCharacterGameplayController);
  EXPECT_EQ(rig->cinematicAnimator->name(), scenes::kCharacterCinematicController);
  EXPECT_EQ(rig->mainMenuAnimator->name(), scenes::kCharacterMainMenuController);
  // Checked again to catch errors logged by the lookups since the check after Instantiate.
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
}

}  // namespace
