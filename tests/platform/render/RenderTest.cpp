/*
 * Pins down how materials, colours, cameras, sprites and particle effects behave through their
 * public calls. In the material tests the order of calls matters, because reading a renderer's own
 * material changes the renderer: the copy takes the shared one's place. Pointers are compared to
 * tell a copy from the original, and properties to show what the copy carried over. The camera and
 * particle tests then change the screen size, the clock and the active state, and check that the
 * components follow.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/ColorUtility.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "tests/support/EngineTest.h"

namespace {

using rackshot::testing::EngineTest;
using namespace engine;

class RenderTest : public EngineTest {};

TEST_F(RenderTest, OwnMaterialIsCopiedOnFirstAccessAndThenShared) {
  auto ballLook = Material::Create("Ball", "Standard");
  auto leather = Texture2D::Create("Leather", 256, 256);
  ballLook->setMainTexture(leather);
  ballLook->SetColor("_Color", Color::red());

  auto* first = GameObject::Create("First")->AddComponent<MeshRenderer>();
  auto* second = GameObject::Create("Second")->AddComponent<MeshRenderer>();
  first->setSharedMaterial(ballLook);
  second->setSharedMaterial(ballLook);

  // A change to the shared material reaches every renderer that shares it.
  auto skin = Texture2D::Create("Skin", 128, 128);
  // Reading the shared material makes no copy, so this edits ballLook itself. It must come before
  // any read of material(), which would give the renderer its own.
  second->sharedMaterial()->setMainTexture(skin);
  EXPECT_EQ(first->sharedMaterial()->mainTexture(), skin);

  // The first read of the own material makes a copy that becomes the renderer's shared material.
  auto own = first->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, ballLook);
  EXPECT_EQ(own->name(), "Ball (Instance)");
  EXPECT_EQ(own->mainTexture(), skin);
  EXPECT_EQ(own->GetColor("_Color"), Color::red());
  EXPECT_EQ(first->sharedMaterial(), own);
  EXPECT_EQ(first->material(), own) << "a second read gives the same copy";

  // Clearing the texture in the copy shows that the two hold separate properties and not one
  // shared set.
  own->setMainTexture(nullptr);
  EXPECT_EQ(ballLook->mainTexture(), skin) << "the copy is independent of the original";
  EXPECT_EQ(second->sharedMaterial(), ballLook);

  // Assigning a shared material ends the ownership: the next read copies the new one.
  auto other = Material::Create("Other");
  first->setSharedMaterial(other);
  // Ownership is asked for by material slot; 0 is the first.
  EXPECT_FALSE(first->OwnsMaterial(0));
  EXPECT_NE(first->material(), other);
  // The suffix "(Instance)" goes to the copy and leaves the original's name alone.
  EXPECT_EQ(other->name(), "Other");
}

TEST_F(RenderTest, MaterialsCopiesEverySlotOnce) {
  auto shirt = Material::Create("Shirt");
  auto body = Material::Create("Body");
  auto* renderer = GameObject::Create("Rig")->AddComponent<SkinnedMeshRenderer>();
  renderer->setSharedMaterials({shirt, body});

  // One call copies both slots, and the copies replace the shared materials in the same order.
  auto own = renderer->materials();
  ASSERT_EQ(own.size(), 2u);
  own[0]->setMainTexture(Texture2D::Create("Stripes", 64, 64));
  EXPECT_EQ(shirt->mainTexture(), nullptr);
  EXPECT_EQ(renderer->sharedMaterials()[0], own[0]);
  EXPECT_EQ(renderer->sharedMaterials()[1], own[1]);
  // The calls after the first hand out the same copies, and material() is the copy in slot 0.
  EXPECT_EQ(renderer->materials()[1], own[1]);
  EXPECT_EQ(renderer->material(), own[0]);

  auto* bare = GameObject::Create("Bare")->AddComponent<MeshRenderer>();
  // With no material there is nothing to copy: the result is null and the list stays empty.
  EXPECT_EQ(bare->material(), nullptr);
  EXPECT_TRUE(bare->materials().empty());
}

TEST_F(RenderTest, MaterialCopyKeepsPropertiesAndShaderFindIsStable) {
  auto source = Material::Create("Net", "Transparent/Bumped Diffuse");
  source->SetFloat("_Glossiness", 0.5f);
  auto copy = Material::Copy(*source);
  // A direct copy keeps the plain name, unlike the copy a renderer makes for itself.
  EXPECT_EQ(copy->name(), "Net");
  // The pointers are equal because looking up the same shader name gives the same object again.
  EXPECT_EQ(copy->shader(), Shader::Find("Transparent/Bumped Diffuse"));
  EXPECT_FLOAT_EQ(copy->GetFloat("_Glossiness"), 0.5f);
  EXPECT_EQ(copy->color(), Color::white()) << "an unset colour reads white";
  copy->setShader(Shader::Find("Standard"));
  EXPECT_EQ(source->shaderName(), "Transparent/Bumped Diffuse");
  EXPECT_EQ(Shader::Find(""), nullptr);
}

TEST_F(RenderTest, ParsesHtmlColours) {
  struct Case {
    const char* text;
    bool ok;
    Color expected;
  };
  // Short forms double each digit, so the 8 in "#0F08" becomes 0x88 = 136, while 80 in the long
  // form is 128. Five digits fit no form, G is not a hex digit, and hex without the # is read as a
  // name and refused.
  const Case cases[] = {
      {"#FF0000", true, {1, 0, 0, 1}},
      {"#00ff0080", true, {0, 1, 0, 128 / 255.f}},
      {"#F0F", true, {1, 0, 1, 1}},
      {"#0F08", true, {0, 1, 0, 136 / 255.f}},
      {"Orange", true, {1, 165 / 255.f, 0, 1}},
      {"darkblue", true, {0, 0, 160 / 255.f, 1}},
      {"grey", true, {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
      {"#12345", false, {}},
      {"#GG0000", false, {}},
      {"FF0000", false, {}},
      {"chartreuse", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    // White is the value to keep: after a failed parse the colour must still be what the caller
    // put in.
    Color color = Color::white();
    EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, color), c.ok) << c.text;
    const Color expected = c.ok ? c.expected : Color::white();
    EXPECT_NEAR(color.r, expected.r, 1e-6) << c.text;
    EXPECT_NEAR(color.g, expected.g, 1e-6) << c.text;
    EXPECT_NEAR(color.b, expected.b, 1e-6) << c.text;
    EXPECT_NEAR(color.a, expected.a, 1e-6) << c.text;
  }
  // 0.5 * 255 is 127.5, which is rounded up to 128, or 80 in hex.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1, 0.5f, 0, 1)), "FF8000FF");
}

TEST_F(RenderTest, MainCameraFollowsTagAndScreenAspect) {
  auto* object = GameObject::Create("Main Camera");
  auto* camera = object->AddComponent<Camera>();
  // An enabled camera is not enough; the main camera is found by its tag, and setting the tag
  // takes effect without a frame in between.
  EXPECT_EQ(Camera::main(), nullptr);
  object->setTag("MainCamera");
  EXPECT_EQ(Camera::main(), camera);
  EXPECT_FLOAT_EQ(camera->aspect(), 1080.f / 1920.f);
  Screen::SetResolution(1920, 1080);
  EXPECT_FLOAT_EQ(camera->aspect(), 1920.f / 1080.f);
  // A set aspect wins over the screen's until ResetAspect is called.
  camera->setAspect(1.5f);
  EXPECT_FLOAT_EQ(camera->aspect(), 1.5f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.f);

  // A point straight ahead lands in the middle of the screen, and back again.
  camera->ResetAspect();
  const Vector3 screen = camera->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(screen.x, 960.f, 1e-3);
  EXPECT_NEAR(screen.y, 540.f, 1e-3);
  // A point on the right edge at depth 10 goes to the world and back. The tolerance is wider
  // because two conversions add up their rounding.
  const Vector3 world = camera->ScreenToWorldPoint({1920, 540, 10});
  EXPECT_NEAR(camera->WorldToScreenPoint(world).x, 1920.f, 1e-2);
  camera->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, SpriteCoversTextureRect) {
  auto texture = Texture2D::Create("Thumb", 512, 256);
  auto sprite = Sprite::Create(texture, Rect(0, 0, 512, 256), {0, 0});
  EXPECT_EQ(sprite->texture()->width(), 512);
  EXPECT_EQ(sprite->rect().size(), Vector2(512, 256));
  EXPECT_EQ(sprite->pivot(), Vector2(0, 0));
  // Create was given no name, so the sprite took its texture's.
  EXPECT_EQ(sprite->name(), "Thumb");
}

TEST_F(RenderTest, ParticleSystemsPlayStopAndRunOut) {
  auto* root = GameObject::Create("Fire");
  auto* fire = root->AddComponent<ParticleSystem>();
  fire->setPlayOnAwake(false);
  fire->setLoop(false);
  fire->setDuration(0.5f);
  // Left at its defaults, which loop, so it outlives the non-looping parent below.
  auto* sparks = GameObject::Create("Sparks", root->transform())->AddComponent<ParticleSystem>();
  // Added to an active object, both started playing at once; configure them from a stop.
  fire->Stop();
  Step();
  EXPECT_TRUE(fire->isStopped());

  fire->Play();
  EXPECT_TRUE(fire->isPlaying());
  EXPECT_TRUE(sparks->isPlaying()) << "children play too";
  // Slightly more than the duration of 0.5 s, so the end falls inside the run.
  RunFor(0.55);
  EXPECT_TRUE(fire->isStopped()) << "a non-looping effect ends after its duration";
  EXPECT_TRUE(sparks->isPlaying()) << "a looping one goes on";
  // Passing false leaves children out, here and in the Play call below.
  sparks->Stop(false);
  EXPECT_TRUE(sparks->isStopped());

  fire->Play(false);
  root->SetActive(false);
  EXPECT_FALSE(fire->isPlaying()) << "hiding the object stops the effect";
}

}  // namespace
