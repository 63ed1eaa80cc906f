// The holders that spawn a dressed character: the four kinds (match or menu, player or opponent) and which
// controller, animation set and hand balls each leaves, the opponent's outfit built over a few frames, the
// failed spawns and the finish callback.

#include <gmock/gmock.h>

#include "match/shooter/PlayerControllerUI.h"
#include "match/shooter/PlayerControllerUICPU.h"
#include "platform/engine/objects/Objects.h"
#include "tests/items/dressing/DressingFixture.h"

namespace rackshot::testing {
namespace {

class CustomizationPlayerHolderTest : public DressingFixture {
 protected:
  // A holder object with the side's bars component (match holders start their shooter through it), then the
  // holder component, which acts as it is created.
  CustomizationPlayerHolder* Holder(bool cpu, bool menu, std::function<void()> finish = {}) {
    engine::GameObject* object = engine::GameObject::Create(cpu ? "CPUHolder" : "PlayerHolder");
    if (!menu && cpu) object->AddComponent<PlayerControllerUICPU>();
    if (!menu && !cpu) object->AddComponent<PlayerControllerUI>();
    return object->AddComponent<CustomizationPlayerHolder>(cpu, menu, std::move(finish));
  }
  static std::string AnimationSet(const RigParts& rig) {
    return rig.rig->animator->runtimeAnimatorController()->name();
  }
};

struct HolderCase {
  bool cpu, menu;
  const char* survivor;  // the controller left on the spawned character's first child
  const char* animationSet;
  bool handBallsShown;
  bool lobbyTold;  // the home screen heard that the opponent exists
};

TEST_F(CustomizationPlayerHolderTest, EachKindOfHolderKeepsItsControllerItsAnimationSetAndItsHandBalls) {
  const HolderCase cases[] = {
      {false, false, "PlayerController", "CharacterGameplay", false, false},
      {true, false, "PlayerControllerCPU", "CharacterGameplay", false, false},
      {false, true, "", "CharacterMainMenu", true, false},
      {true, true, "", "CharacterCinematic", true, true},
  };
  for (const HolderCase& c : cases) {
    SCOPED_TRACE(std::string(c.cpu ? "opponent" : "player") + (c.menu ? " in a menu" : " in a match"));
    Wear({"Balls#0", "Shirts#0", "Shorts#0", "Characters#0"});
    collection_->cpuData = items_.LineUp("Rival", {"Balls#1", "Shirts#1", "Shorts#1", "Characters#1"});
    int told = 0;
    CustomizationPlayerHolder::cpuPlayerInstantiated = [&told] { ++told; };
    int finished = 0;
    CustomizationPlayerHolder* holder = Holder(c.cpu, c.menu, [&finished] { ++finished; });
    if (c.menu) {
      EXPECT_EQ(holder->Character(), nullptr) << "menu holders wait for a call";
      if (c.cpu) holder->SetupCpuVisualOnVsMenu("Balls#1!Characters#1");
      else holder->SpawnPlayer();
    }
    ASSERT_NE(holder->Character(), nullptr);
    EXPECT_EQ(finished, 1);
    RigParts rig = RigParts::Of(*holder->Character());
    EXPECT_EQ(holder->Character()->name(), c.cpu ? "Body1" : "Body0");
    auto* player = rig.controllers->GetComponent<PlayerController>();
    auto* opponent = rig.controllers->GetComponent<PlayerControllerCPU>();
    EXPECT_EQ(player != nullptr, std::string(c.survivor) == "PlayerController");
    EXPECT_EQ(opponent != nullptr, std::string(c.survivor) == "PlayerControllerCPU");
    if (player) {
      EXPECT_TRUE(player->enabled());
      EXPECT_EQ(holder->GetComponent<PlayerControllerUI>()->playerController.get(), player) << "started";
    }
    if (opponent) {
      EXPECT_TRUE(opponent->enabled());
      EXPECT_EQ(holder->GetComponent<PlayerControllerUICPU>()->playerController.get(), opponent) << "started";
    }
    EXPECT_EQ(AnimationSet(rig), c.animationSet);
    EXPECT_EQ(rig.rig->leftBallHolder->gameObject()->activeSelf(), c.handBallsShown);
    EXPECT_EQ(rig.rig->rightBallHolder->gameObject()->activeSelf(), c.handBallsShown);
    EXPECT_EQ(told, c.lobbyTold ? 1 : 0);
    // Dressed in the side's line-up.
    EXPECT_EQ(RigParts::Look(*rig.shirt), c.cpu ? "Shirts1" : "Shirts0");
    EXPECT_EQ(RigParts::Look(*rig.ball), c.cpu ? "Balls1" : "Balls0");
    engine::DestroyImmediate(holder->gameObject());
  }
}

// Without a cached opponent line-up the match's opponent holder asks for a built-in outfit and spawns the
// opponent dressed in it when the build answers, frames later; the line-up is kept as the opponent's.
TEST_F(CustomizationPlayerHolderTest, TheMatchOpponentWithoutACachedLineUpIsDressedInABuiltInOutfitWhenItIsBuilt) {
  CustomizationPlayerHolder* holder = Holder(true, false);
  EXPECT_EQ(holder->Character(), nullptr);
  ASSERT_EQ(builder_.requests.size(), 1u);
  EXPECT_EQ(builder_.requests[0], builder_.outfits[0]);
  ASSERT_TRUE(RunUntil([&] { return holder->Character() != nullptr; }, 20));
  RigParts rig = RigParts::Of(*holder->Character());
  EXPECT_EQ(RigParts::Look(*rig.shorts), "Shorts1");
  ASSERT_NE(collection_->cpuData, nullptr);
  EXPECT_EQ(collection_->cpuData->InvertoryName(), builder_.outfits[0]);
  EXPECT_NE(rig.controllers->GetComponent<PlayerControllerCPU>(), nullptr);
}

// The versus lobby's opponent dressed from one outfit string, then (the cache cleared for the next opponent)
// from another and back: each spawn replaces the character and shows exactly that outfit.
TEST_F(CustomizationPlayerHolderTest, TheLobbyOpponentIsDressedFromAnOutfitStringAndBack) {
  CustomizationPlayerHolder* holder = Holder(true, true);
  const auto dress = [&](const std::string& outfit) {
    collection_->CheckToClearCPUData(outfit);
    holder->SetupCpuVisualOnVsMenu(outfit);
    EXPECT_TRUE(log().Contains("CustomizationPlayerHolder SetupCpuVisualOnVsMenu CPUHolder: " + outfit));
    EXPECT_TRUE(RunUntil([&] { return collection_->cpuData && collection_->cpuData->InvertoryName() == outfit; }, 20));
    EXPECT_EQ(holder->transform()->childCount(), 1);
    return RigParts::Of(*holder->Character());
  };
  const std::string first = "Balls#0!Shirts#0!Shorts#0!Sneakers#0!Characters#0";
  const std::string second = "Balls#1!Shirts#1!Shorts#1!Sneakers#1!Characters#1";
  for (const std::string& outfit : {first, second, first}) {
    SCOPED_TRACE(outfit);
    RigParts rig = dress(outfit);
    const char id = outfit[6];
    EXPECT_EQ(holder->Character()->name(), std::string("Body") + id);
    EXPECT_EQ(RigParts::Look(*rig.ball), std::string("Balls") + id);
    EXPECT_EQ(RigParts::Look(*rig.shirt), std::string("Shirts") + id);
    EXPECT_EQ(RigParts::Look(*rig.shorts), std::string("Shorts") + id);
    EXPECT_EQ(RigParts::Look(*rig.sneakers), std::string("Sneakers") + id);
  }
  // Only the lobby's opponent holder takes an outfit.
  CustomizationPlayerHolder* player = Holder(false, true);
  player->SetupCpuVisualOnVsMenu(first);
  Step(10);
  EXPECT_EQ(player->Character(), nullptr);
}

TEST_F(CustomizationPlayerHolderTest, AnOutfitThatArrivesAfterItsHolderIsGoneIsDropped) {
  CustomizationPlayerHolder* holder = Holder(true, true);
  holder->SetupCpuVisualOnVsMenu("Balls#1!Characters#1");
  engine::Destroy(holder->gameObject());
  Step(10);
  EXPECT_EQ(engine::FindObjectOfType<CharacterSetUp>(), nullptr);
  // The line-up is still the opponent's, for the next holder that asks.
  ASSERT_NE(collection_->cpuData, nullptr);
  EXPECT_EQ(collection_->cpuData->InvertoryName(), "Balls#1!Characters#1");
}

// A spawn that cannot happen is an error line and still finishes, so a screen waiting for it is never stuck: a
// line-up without a character keeps the character shown; a character without a template has removed it.
TEST_F(CustomizationPlayerHolderTest, AFailedSpawnSaysWhyAndStillFinishes) {
  items_.noTemplate = {"Characters#1"};
  Wear({"Balls#0", "Characters#0"});
  int finished = 0;
  CustomizationPlayerHolder* holder = Holder(false, true);
  holder->SwitchPlayer([&finished] { ++finished; });
  ASSERT_NE(holder->Character(), nullptr);

  Wear({"Balls#1"});
  holder->SpawnPlayer();
  EXPECT_TRUE(log().ContainsError("CustomizationPlayerHolder PlayerHolder: the line-up has no character; nothing is spawned"));
  EXPECT_EQ(holder->Character()->name(), "Body0");

  Wear({"Balls#1", "Characters#1"});
  holder->SpawnPlayer();
  EXPECT_TRUE(log().ContainsError("ItemCharacter Characters#1: no template; nothing is spawned under PlayerHolder"));
  EXPECT_EQ(holder->transform()->childCount(), 0);
  // The finish kept by SwitchPlayer ran after the spawn and after both failures.
  EXPECT_EQ(finished, 3);
}

}  // namespace
}  // namespace rackshot::testing
