/*
 * Builds characters, runtime items and line-ups in memory for the dressing tests. TestItems keeps
 * one runtime item per id, and both the fixture and OutfitBuilder draw on it, so an item a test
 * looks up is the same object that a line-up carries. A character item's template calls
 * BuildTestRig, and RigParts finds the renderers through the rig's holders. The fixture installs
 * the builder hook before its scene creates the collection and clears it before the base class is
 * torn down.
 */
#pragma once
// What the dressing tests share: a character template built in code (the rig component on its root, both
// shooters on its first child, the dressing points with their renderers), runtime items of every category with
// textures, line-ups of them, the collection on an object of a loaded scene and an item builder double that
// turns outfit strings into line-ups a few frames later.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "items/collection/CustomizationItemsCollection.h"
#include "items/collection/Invertory.h"
#include "items/collection/InvertoryList.h"
#include "items/dressing/CharacterSetUp.h"
#include "items/dressing/CustomizationPlayerHolder.h"
#include "items/runtime/IItemBuilder.h"
#include "items/runtime/ItemBall.h"
#include "items/runtime/ItemBooster.h"
#include "items/runtime/ItemCharacter.h"
#include "items/runtime/ItemShirt.h"
#include "items/runtime/ItemShorts.h"
#include "items/runtime/ItemSneakers.h"
#include "match/shooter/PlayerController.h"
#include "match/shooter/PlayerControllerCPU.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Template.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "tests/support/ServicesTest.h"

namespace rackshot::testing {

// The rig's renderers by point.
struct RigParts {
  CharacterSetUp* rig = nullptr;
  engine::GameObject* controllers = nullptr;  // the first child, with both shooters
  engine::SkinnedMeshRenderer* shirt = nullptr;
  engine::SkinnedMeshRenderer* shorts = nullptr;
  engine::SkinnedMeshRenderer* sneakers = nullptr;
  engine::MeshRenderer* ball = nullptr;
  engine::MeshRenderer* leftBall = nullptr;
  engine::MeshRenderer* rightBall = nullptr;

  // Follows the holders of CharacterSetUp, so call it while each of them is still set; a test that
  // clears a holder does so afterwards. The results are plain pointers and hold only as long as
  // the character lives.
  static RigParts Of(engine::GameObject& character) {
    RigParts parts;
    parts.rig = character.GetComponent<CharacterSetUp>();
    parts.controllers = character.transform()->GetChild(0)->gameObject();
    parts.shirt = parts.rig->shirtHolder->GetComponent<engine::SkinnedMeshRenderer>();
    parts.shorts = parts.rig->shortsHolder->GetComponent<engine::SkinnedMeshRenderer>();
    parts.sneakers = parts.rig->sneakersHolder->GetComponent<engine::SkinnedMeshRenderer>();
    parts.ball = parts.rig->ballHolder->GetComponent<engine::MeshRenderer>();
    // A hand holder has no renderer of its own, unlike ballHolder: the mesh is its child.
    parts.leftBall = parts.rig->leftBallHolder->GetChild(0)->GetComponent<engine::MeshRenderer>();
    parts.rightBall = parts.rig->rightBallHolder->GetChild(0)->GetComponent<engine::MeshRenderer>();
    return parts;
  }
  // The main texture of a renderer's first shared material, by name ("" for none).
  static std::string Look(const engine::Renderer& renderer, std::size_t slot = 0) {
    const auto& material = renderer.sharedMaterials().at(slot);
    return material->mainTexture() ? material->mainTexture()->name() : "";
  }
};

inline engine::GameObject* BuildTestRig(engine::Transform* parent, const std::string& name) {
  using engine::GameObject;
  GameObject* root = GameObject::Create(name, parent);
  auto* rig = root->AddComponent<CharacterSetUp>();
  // Created before the other children so that it is child 0, where RigParts::Of looks for it.
  GameObject* controllers = GameObject::Create("Controllers", root->transform());
  rig->animator = controllers->AddComponent<engine::anim::Animator>();
  rig->gameplayAnimator = engine::anim::AnimatorController::Load("CharacterGameplay");
  rig->cinematicAnimator = engine::anim::AnimatorController::Load("CharacterCinematic");
  rig->mainMenuAnimator = engine::anim::AnimatorController::Load("CharacterMainMenu");
  rig->animator->setRuntimeAnimatorController(rig->gameplayAnimator);
  controllers->AddComponent<PlayerController>();
  controllers->AddComponent<PlayerControllerCPU>();
  const auto mesh = [root](const char* point, std::vector<const char*> materials, bool skinned,
                           engine::Transform* under = nullptr) {
    GameObject* object = GameObject::Create(point, under ? under : root->transform());
    std::vector<std::shared_ptr<engine::Material>> slots;
    for (const char* material : materials) slots.push_back(engine::Material::Create(material));
    // The cast gives both branches one type; pointers to the two renderer classes do not convert
    // to each other.
    engine::Renderer* renderer = skinned ? static_cast<engine::Renderer*>(object->AddComponent<engine::SkinnedMeshRenderer>())
                                         : object->AddComponent<engine::MeshRenderer>();
    renderer->setSharedMaterials(std::move(slots));
    return object->transform();
  };
  rig->shirtHolder = mesh("Shirt", {"Shirt", "Trim"}, true);
  rig->shortsHolder = mesh("Shorts", {"Shorts"}, true);
  rig->sneakersHolder = mesh("Sneakers", {"Sneakers"}, true);
  rig->ballHolder = mesh("Ball", {"Ball"}, false);
  rig->leftBallHolder = GameObject::Create("LeftBall", root->transform())->transform();
  rig->rightBallHolder = GameObject::Create("RightBall", root->transform())->transform();
  // Each hand ball starts with a material of its own, so if the two later share one, Initialize
  // did it.
  mesh("Ball", {"HandBall"}, false, rig->leftBallHolder.get());
  mesh("Ball", {"HandBall"}, false, rig->rightBallHolder.get());
  // The ball as it looks before any item.
  rig->ballHolder->GetComponent<engine::MeshRenderer>()->sharedMaterial()->setMainTexture(
      engine::Texture2D::Create("PlainBall", 2, 2));
  return root;
}

// Runtime items of every category: "<Category>#<id>", with a texture "<Category><id>" (none for boosters),
// and characters carrying a template of the test rig named "Body<id>" (none for the ids in noTemplate).
class TestItems {
 public:
  // Full ids such as "Characters#2". Make reads the set once per item, so an id must be added
  // before its first Get.
  std::set<std::string> noTemplate;

  // The reference points into the map, so assigning to it fills the cache. If Make throws, the
  // entry stays null and the next Get tries again.
  std::shared_ptr<ItemBase> Get(const std::string& itemID) {
    std::shared_ptr<ItemBase>& item = items_[itemID];
    if (!item) item = Make(itemID);
    return item;
  }
  // The line-up is new on each call but its items are shared, so a listener set on Get(id) also
  // hears the item applied through a line-up.
  std::shared_ptr<Invertory> LineUp(const std::string& name, const std::vector<std::string>& ids) {
    auto lineUp = std::make_shared<Invertory>(name);
    for (const std::string& id : ids) lineUp->equippedItems.push_back(Get(id));
    return lineUp;
  }

 private:
  // "Shorts#12" splits at the '#' into category "Shorts" and id 12, and its texture is named
  // "Shorts12". A bare "Shorts" throws: find gives npos, npos + 1 wraps to 0, and stoi is handed
  // the whole text, which does not start with a number.
  std::shared_ptr<ItemBase> Make(const std::string& itemID) {
    const auto hash = itemID.find('#');
    const std::string category = itemID.substr(0, hash);
    const int id = std::stoi(itemID.substr(hash + 1));
    ItemBaseBuilder builder;
    builder.itemData = std::make_shared<CustomizationItem>();
    builder.itemData->itemCategory = *ParseCategoryName(category);
    builder.itemData->id = id;
    if (category != "Boosters" && category != "Characters")
      builder.mainTexture = engine::Texture2D::Create(category + std::to_string(id), 2, 2);
    if (category == "Characters" && !noTemplate.contains(itemID)) {
      const std::string body = "Body" + std::to_string(id);
      // The name is captured by value because the template builds its rig after Make has returned.
      builder.itemTemplate = engine::Template(body, [body](engine::Transform* parent) { return BuildTestRig(parent, body); });
    }
    switch (builder.itemData->itemCategory) {
      case CategoryName::Balls: return std::make_shared<ItemBall>(builder);
      case CategoryName::Shirts: return std::make_shared<ItemShirt>(builder);
      case CategoryName::Shorts: return std::make_shared<ItemShorts>(builder);
      case CategoryName::Sneakers: return std::make_shared<ItemSneakers>(builder);
      case CategoryName::Boosters: return std::make_shared<ItemBooster>(builder);
      default: return std::make_shared<ItemCharacter>(builder);
    }
  }

  std::map<std::string, std::shared_ptr<ItemBase>> items_;
};

// Runs the builds' routines.
class BuildHost : public engine::Behaviour {};

// Outfit strings ('!' between ids) become line-ups of the test items framesPerBuild frames after the request.
class OutfitBuilder : public IItemBuilder {
 public:
  explicit OutfitBuilder(TestItems& items) : items_(items) {}
  int framesPerBuild = 3;
  std::vector<std::string> outfits = {"Balls#1!Shirts#1!Shorts#1!Sneakers#1!Boosters#1!Characters#1"};
  std::vector<std::string> requests;

  // Waits one frame whatever framesPerBuild says and has no failure path, so the record must not
  // be null.
  engine::Routine GenerateItemFromBundles(ItemCallback ok, std::function<void()>, std::shared_ptr<CustomizationItem> record,
                                          bool, bool) override {
    co_await engine::NextFrame{};
    if (ok) ok(items_.Get(record->ItemID()));
  }
  void GetSetUpDataFromString(InvertoryCallback result, const std::string& outfit) override {
    requests.push_back(outfit);
    // Each request gets its own host object and routine, so several builds can run side by side,
    // each counting its own frames.
    engine::GameObject::Create("Build")->AddComponent<BuildHost>()->StartCoroutine(Build(std::move(result), outfit));
  }
  bool LastOpponentCompareAndClear(const std::string&) override { return false; }
  const std::vector<std::string>& CpuSetUpDataStrings() const override { return outfits; }

 private:
  // Both parameters are taken by value: the routine goes on after the request has returned, when a
  // reference to its string could be dangling.
  engine::Routine Build(InvertoryCallback result, std::string outfit) {
    for (int frame = 0; frame < framesPerBuild; ++frame) co_await engine::NextFrame{};
    std::vector<std::string> ids;
    // For "Balls#1!Shirts#1", 16 characters long, the first pass cuts at 7 and moves start to 8;
    // the second finds no '!', so min gives 16, and start becomes 17 and ends the loop. As the
    // test is <=, an empty outfit or a trailing '!' yields an empty id, on which stoi throws.
    for (std::size_t start = 0; start <= outfit.size();) {
      const std::size_t end = std::min(outfit.find('!', start), outfit.size());
      ids.push_back(outfit.substr(start, end - start));
      start = end + 1;
    }
    if (result) result(items_.LineUp(outfit, ids));
  }

  TestItems& items_;
};

class DressingFixture : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The hook is static and captures this fixture, so TearDown has to clear it.
    CustomizationItemsCollection::itemBuilder = [this] { return &builder_; };
    LoadScene("Dressing", [this] {
      collection_ = engine::GameObject::Create("Items")->AddComponent<CustomizationItemsCollection>();
    });
    Step(2);
    ASSERT_NE(collection_, nullptr);
  }
  void TearDown() override {
    CustomizationItemsCollection::itemBuilder = nullptr;
    ServicesTest::TearDown();
  }

  // Makes the line-up the player's current one.
  void Wear(const std::vector<std::string>& ids) {
    auto list = std::make_shared<InvertoryList>();
    list->invertories.push_back(*items_.LineUp("Default", ids));
    CustomizationItemsCollection::characterSetUpData = std::move(list);
  }

  TestItems items_;
  // Declared after items_, to which it keeps a reference: members are built in this order and
  // destroyed in reverse.
  OutfitBuilder builder_{items_};
  CustomizationItemsCollection* collection_ = nullptr;
};

// All ids are 0 while the builder's default outfit uses 1, so the two differ in every category.
inline const std::vector<std::string> kOutfitA = {"Balls#0", "Shirts#0", "Shorts#0", "Sneakers#0", "Boosters#0",
                                                  "Characters#0"};

}  // namespace rackshot::testing
