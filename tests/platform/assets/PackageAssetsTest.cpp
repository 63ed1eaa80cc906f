/*
 * Checks how a Package turns its manifest entries into textures, sprite sets and object templates,
 * and how long those objects live. Most tests open a package straight from zip bytes built in
 * memory, load objects by name and compare the results with the errors in the log. The others go
 * through a PackageService, which counts the loaded objects and releases those that no caller
 * holds. Objects are shared pointers, so what a test took stays usable after the package is
 * unloaded.
 */
#include <gtest/gtest.h>

#include "platform/assets/PackageService.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "tests/platform/assets/PackageTest.h"
#include "tests/platform/assets/ZipBuilder.h"
#include "tests/platform/net/LoopbackHttpServer.h"

namespace rackshot::testing {
namespace {

using namespace engine::assets;

// The image files in the test zip hold just the text png, so the texture sizes the tests expect
// can come only from the width and height given here.
const char* kManifest = R"({"objects": [
  {"name": "Skin", "type": "texture", "file": "skin.png", "width": 4, "height": 2},
  {"name": "Sheet", "type": "texture", "file": "sheet.png", "width": 4, "height": 4},
  {"name": "Icons", "type": "spriteSet", "file": "icons.json"},
  {"name": "Ball", "type": "objectTree", "file": "ball.json"},
  {"name": "Broken", "type": "objectTree", "file": "broken.json"},
  {"name": "Notes", "type": "data", "file": "notes.json"}
]})";

// Cut from the 4 by 4 Sheet. B ends at 2 + 2 = 4 and just fits, while Off would end at 3 + 2 = 5
// and is skipped. Of seven entries two are good, the first A and B.
const char* kIcons = R"({"texture": "Sheet", "pixelsPerUnit": 50, "sprites": [
  {"name": "A", "x": 0, "y": 0, "width": 2, "height": 2},
  {"name": "B", "x": 2, "y": 0, "width": 2, "height": 4, "pivot": [0, 1]},
  {"name": "Off", "x": 3, "y": 3, "width": 2, "height": 2},
  {"name": "A", "x": 0, "y": 2, "width": 1, "height": 1},
  {"x": 0, "y": 0, "width": 1, "height": 1},
  {"name": "Flat", "x": 0, "y": 0, "width": 0, "height": 1},
  {"name": "Text", "x": "0", "y": 0, "width": 1, "height": 1}
]})";

// The sprite set can be replaced on its own, so a test can break it while the rest of the package
// stays valid.
std::string AssetsPackage(const std::string& icons = kIcons) {
  return MakeZip({{"manifest.json", kManifest},
                  {"skin.png", "png"},
                  {"sheet.png", "png"},
                  {"icons.json", icons},
                  {"ball.json", R"({"name": "Ball", "children": [{"name": "Seam"}]})"},
                  {"broken.json", R"({"children": []})"},
                  {"notes.json", "{}"}});
}

class PackageAssetsTest : public PackageTest {
 protected:
  // Opens the bytes without a service, so no request, cache or frame step is involved.
  std::shared_ptr<Package> Open(const std::string& bytes = AssetsPackage()) {
    std::string error;
    auto package = Package::Open(bytes, PackagesConfig{}, "http://files.test/o/Thumbs%2Ficons?alt=media", &error);
    EXPECT_NE(package, nullptr) << error;
    return package;
  }
};

TEST_F(PackageAssetsTest, TexturesAreNamedAndSizedAndHandedOutOnce) {
  auto package = Open();
  auto skin = package->LoadTexture("Skin");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->name(), "Skin");
  EXPECT_EQ(skin->width(), 4);
  EXPECT_EQ(skin->height(), 2);
  // Compares pointers: a second load hands out the same texture, not an equal copy.
  EXPECT_EQ(package->LoadTexture("Skin"), skin);
  EXPECT_TRUE(log().errors().empty());

  // A name of another type and an unknown name both give null and log one error each, which makes
  // the two counted below.
  EXPECT_EQ(package->LoadTexture("Notes"), nullptr);  // a data object
  EXPECT_EQ(package->LoadTexture("Nothing"), nullptr);
  EXPECT_EQ(log().errors().size(), 2u);

  package->Unload();
  EXPECT_EQ(skin->width(), 4);  // taken before the unload: kept
  // After the unload even a name that loaded before gives null.
  EXPECT_EQ(package->LoadTexture("Skin"), nullptr);
}

TEST_F(PackageAssetsTest, SpriteSetsCutTheirTextureAndSkipBadSprites) {
  auto package = Open();
  const SpriteSet sprites = package->LoadSpriteSet("Icons");
  ASSERT_EQ(sprites.size(), 2u);
  const auto& a = *sprites.at("A");
  const auto& b = *sprites.at("B");
  EXPECT_EQ(a.name(), "A");
  EXPECT_EQ(a.rect(), engine::Rect(0, 0, 2, 2));
  // A has no pivot of its own and gets the centre; B's own [0, 1] replaces that default.
  EXPECT_EQ(a.normalizedPivot(), engine::Vector2(0.5f, 0.5f));
  EXPECT_EQ(b.rect(), engine::Rect(2, 0, 2, 4));
  EXPECT_EQ(b.normalizedPivot(), engine::Vector2(0.f, 1.f));
  EXPECT_FLOAT_EQ(b.pixelsPerUnit(), 50.f);
  // Both over the package's one texture object, and the same sprites again.
  EXPECT_EQ(a.texture(), package->LoadTexture("Sheet"));
  EXPECT_EQ(b.texture(), a.texture());
  // The second load returns the sprites already cut and doesn't log the bad entries again, so the
  // error count below stays at five.
  EXPECT_EQ(package->LoadSpriteSet("Icons").at("A"), sprites.at("A"));
  // Off the texture, a second "A", no name, no width, a text for a number.
  EXPECT_EQ(log().errors().size(), 5u);

  struct Case {
    const char* icons;
    const char* error;
  };
  // Here the fault lies in the set itself, so the whole set comes back empty, whereas a bad sprite
  // costs only that sprite. A pivot of 2 lies outside the texture's 0 to 1 range, and a
  // pixelsPerUnit of 0 shares its message.
  for (const Case& c : {Case{R"({"texture": "Nothing", "sprites": []})", "names no texture of the package"},
                        Case{R"({"texture": "Notes", "sprites": []})", "names no texture of the package"},
                        Case{R"({"sprites": []})", "needs a \"texture\" name"},
                        Case{R"([1, 2])", "needs a \"texture\" name"},
                        Case{R"({"texture": "Sheet", "sprites": [], "pivot": [2, 0]})", "bad \"pivot\""},
                        Case{R"({"texture": "Sheet", "sprites": [], "pixelsPerUnit": 0})", "bad \"pivot\""}}) {
    // Cleared on each pass, so that a message left by an earlier case can't satisfy this one.
    log().Clear();
    EXPECT_TRUE(Open(AssetsPackage(c.icons))->LoadSpriteSet("Icons").empty()) << c.icons;
    EXPECT_TRUE(log().ContainsError(c.error)) << c.icons;
  }
  EXPECT_TRUE(package->LoadSpriteSet("Skin").empty());  // a texture, not a sprite set
}

TEST_F(PackageAssetsTest, TheSamplePackagesSpritesLoadFromTheBuild) {
  // Without a package folder argument the embedded store serves the build's own packages, where
  // Sample is found.
  PackageService service({}, cacheFolder);
  const auto sample = Load(service, service.FileStoreAddressOf("Sample"));
  ASSERT_EQ(sample.kind, PackageResultKind::Success) << sample.error;
  const SpriteSet sprites = sample.package->LoadSpriteSet("SampleSprites");
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites.at("Right")->rect(), engine::Rect(1, 0, 1, 2));
  EXPECT_EQ(sprites.at("Left")->texture()->name(), "SampleTexture");
}

TEST_F(PackageAssetsTest, TemplatesBuildTheirTreeAfterTheUnload) {
  auto package = Open();
  auto ball = package->LoadTemplate("Ball");
  // The template is held by value and needs nothing more from the package, so the tree can still
  // be built after the unload.
  ASSERT_TRUE(ball.has_value());
  package->Unload();
  engine::GameObject* built = engine::Instantiate(*ball);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->name(), "Ball");
  ASSERT_EQ(built->transform()->childCount(), 1);
  EXPECT_EQ(built->transform()->GetChild(0)->gameObject()->name(), "Seam");

  auto again = Open();
  // The file is valid JSON but its root has no name, so the optional stays empty and an error is
  // logged.
  EXPECT_FALSE(again->LoadTemplate("Broken").has_value());
  EXPECT_TRUE(log().ContainsError("object tree \"Broken\" builds no template"));
  EXPECT_FALSE(again->LoadTemplate("Skin").has_value());
}

TEST_F(PackageAssetsTest, ReleasingUnusedAssetsKeepsWhatCallersHold) {
  LoopbackHttpServer server;
  server.Add("/icons", {200, AssetsPackage(), false});
  PackageService service({}, cacheFolder);
  auto package = Load(service, server.Url("/icons")).package;
  ASSERT_NE(package, nullptr);
  // Loading a package makes none of its objects; they are made and counted when first asked for.
  EXPECT_EQ(service.LoadedAssetCount(), 0u);

  auto skin = package->LoadTexture("Skin");
  SpriteSet sprites = package->LoadSpriteSet("Icons");
  EXPECT_EQ(service.LoadedAssetCount(), 4u);  // Skin, Sheet, A and B
  // Nothing goes while the test holds skin and the sprites. Sheet is held only through the sprites
  // cut from it.
  EXPECT_EQ(service.ReleaseUnusedAssets(), 0u);

  skin.reset();
  // Only Skin lost its last outside holder, so the count falls from 4 to 3.
  EXPECT_EQ(service.ReleaseUnusedAssets(), 1u);
  EXPECT_EQ(service.LoadedAssetCount(), 3u);
  // One sprite still held keeps its whole set and the texture under it.
  auto kept = sprites.at("B");
  sprites.clear();
  EXPECT_EQ(service.ReleaseUnusedAssets(), 0u);
  kept.reset();
  // With B let go too, Sheet, A and B are released together: 3 objects, leaving 0.
  EXPECT_EQ(service.ReleaseUnusedAssets(), 3u);
  EXPECT_EQ(service.LoadedAssetCount(), 0u);

  // Released objects are made again on the next call; an unload drops what the package kept.
  auto again = package->LoadTexture("Skin");
  EXPECT_EQ(again->width(), 4);
  EXPECT_EQ(service.LoadedAssetCount(), 1u);
  service.Unload(package);
  EXPECT_EQ(service.LoadedAssetCount(), 0u);
  // The service counts nothing any more, but the caller's pointer keeps the texture alive.
  EXPECT_EQ(again->name(), "Skin");
}

}  // namespace
}  // namespace rackshot::testing
