// The step engine: where a scene's chain resumes for each checkpoint, the delayed entry, advancing, and a
// step's save once per scene load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/settings/LocalSettings.h"
#include "tests/tutorial/TutorialSceneTest.h"

namespace {

using engine::LocalSettings;

// The static checkpoint is set before a scene loads, because the controller goes by it in its
// start frame to pick the step to enter.
class TutorialPhaseTest : public rackshot::testing::TutorialSceneTest {
 protected:
  // Both scenes' chains in one: each saving step is a direct child of the controller with a next step.
  TutorialController* LoadChain() {
    // AddStep links the step given last to the new one through nextPhase, so the order of these
    // lines is the chain, from Pick to Done. No step saves GAMEPLAY_FINISHED (2), which the resume
    // table below relies on.
    return LoadTutorialScene([this](TutorialController* c) {
      TutorialPhase* pick = Saving(AddStep(c, "Pick"), TutorialCheckpoint::PLAYER_SELECTED);
      TutorialPhase* drill = AddStep(c, "Drill", pick);
      TutorialPhase* drilled = Saving(AddStep(c, "DrillDone", drill), TutorialCheckpoint::INITIAL_SHOTS_DONE);
      TutorialPhase* match = AddStep(c, "Match", drilled);
      TutorialPhase* opened = Saving(AddStep(c, "PackOpened", match), TutorialCheckpoint::OPENED_LOOTBOX);
      TutorialPhase* gear = AddStep(c, "Gear", opened);
      TutorialPhase* geared = Saving(AddStep(c, "GearDone", gear), TutorialCheckpoint::EQUIP_AND_UPGRADE_DONE);
      TutorialPhase* back = AddStep(c, "BackHome", geared);
      TutorialPhase* named = Saving(AddStep(c, "Name", back), TutorialCheckpoint::NAME_ENTERED);
      TutorialPhase* play = AddStep(c, "Play", named);
      Saving(AddStep(c, "Done", play), TutorialCheckpoint::COMPLETED);
      c->initialPhase = pick;
      // Both callbacks write to the journal, which shows their place in the order: before the
      // resumed step's own entry.
      c->setupPlayersOnLoadFromCheckpoint = [this] { journal.push_back("players placed"); };
      c->disablePlayersOnStart = [this] { journal.push_back("players hidden"); };
    });
  }

  static TutorialPhase* Saving(TutorialPhase* step, TutorialCheckpoint checkpoint) {
    step->checkpointToSave = true;
    step->tutorialCheckpoint = checkpoint;
    return step;
  }
};

TEST_F(TutorialPhaseTest, AStartResumesJustAfterTheStepThatSavedTheCheckpoint) {
  // The numbers are the enum's values and do not follow the chain: 7 is saved by Pick, the first
  // step, and 1 by DrillDone. A resume finds the step that saved the value and enters its
  // nextPhase, so 1 leads to Match. Value 2 has no saving step here and starts at Pick again; 6 is
  // the finished tutorial and removes the controller; 42 enters nothing, without an error.
  const struct {
    int checkpoint;
    std::vector<std::string> journal;
    std::vector<std::string> events;
    bool removed;
  } cases[] = {
      {0, {"Pick"}, {"qv_tutorial_start"}, false},
      {7, {"players placed", "Drill"}, {}, false},
      {1, {"players placed", "players hidden", "Match"}, {}, false},
      {2, {"Pick"}, {"qv_tutorial_pack_get"}, false},
      {3, {"Gear"}, {}, false},
      {4, {"Name"}, {}, false},  // two steps after the save: the one right after it belongs to that session
      {5, {"Play"}, {}, false},
      {6, {}, {}, true},
      {42, {}, {}, false},
  };
  for (const auto& c : cases) {
    TutorialController::tutorialCheckpoint = static_cast<TutorialCheckpoint>(c.checkpoint);
    journal.clear();
    services().analytics().ClearRecords();
    log().Clear();
    // A Ref, because checkpoint 6 destroys the controller and a raw pointer could not tell.
    engine::Ref<TutorialController> controller = LoadChain();
    Step(1);  // the controller's start
    // Compared in the start frame, before a step's delayed calls add their " later" entries.
    EXPECT_EQ(journal, c.journal) << c.checkpoint;
    EXPECT_EQ(EventNames(), c.events) << c.checkpoint;
    Step(1);  // removals happen at the end of a frame
    EXPECT_EQ(!controller, c.removed) << c.checkpoint;
    EXPECT_EQ(engine::GameObject::Find("TutorialCanvas/TutorialMessage") == nullptr &&
                  engine::GameObject::Find("TutorialCanvas/TapToContinue") == nullptr,
              c.removed)
        << c.checkpoint;
    EXPECT_TRUE(log().errors().empty()) << c.checkpoint;
  }
}

TEST_F(TutorialPhaseTest, ACheckpointWithoutItsSavingStepInTheSceneEntersNothing) {
  // Unlike 2 in the table above, this value does not fall back to initialPhase: no step is found
  // that saves it, an error is logged and currentPhase stays null.
  TutorialController::tutorialCheckpoint = TutorialCheckpoint::OPENED_LOOTBOX;
  TutorialController* controller = LoadTutorialScene([this](TutorialController* c) { c->initialPhase = AddStep(c, "Only"); });
  Step(1);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(controller->currentPhase.get(), nullptr);
  EXPECT_TRUE(log().ContainsError("No tutorial step to enter at checkpoint 3"));
}

TEST_F(TutorialPhaseTest, AStepRunsItsImmediateCallsInOrderThenItsDelayedOnesAfterItsDelay) {
  TutorialController::tutorialCheckpoint = TutorialCheckpoint::NONE;
  LoadTutorialScene([this](TutorialController* c) {
    TutorialPhase* first = AddStep(c, "First");
    // AddStep has put the journal call first, so this one is second in the list.
    first->OnEnterPhaseImmediately.push_back([this] { journal.push_back("second call"); });
    first->delayBeforeEnter = 0.5f;
    c->initialPhase = first;
  });
  Step(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"First", "second call"}));
  // 0.45 s is short of the 0.5 s delay; the further 0.1 s brings it to 0.55 s, past it.
  RunFor(0.45);
  EXPECT_EQ(journal.size(), 2u);
  RunFor(0.1);
  EXPECT_EQ(journal.back(), "First later");
}

TEST_F(TutorialPhaseTest, AdvancingSavesTheStepLeftOncePerSceneLoadWhateverItsValue) {
  OpenPlayerStore("player-1");
  TutorialController::tutorialCheckpoint = TutorialCheckpoint::NONE;
  const auto load = [this] {
    // A loop: Result leads to Replay, whose alternative leads back, so Result can be left twice in
    // one scene load.
    return LoadTutorialScene([this](TutorialController* c) {
      TutorialPhase* result = AddStep(c, "Result");
      result->checkpointToSave = true;
      result->tutorialCheckpoint = TutorialCheckpoint::GAMEPLAY_FINISHED;
      TutorialPhase* replay = AddStep(c, "Replay", result);
      replay->nextPhaseAlternative = result;
      c->initialPhase = result;
    });
  };
  TutorialController* controller = load();
  Step(1);
  controller->GoToNextPhase();
  EXPECT_EQ(TutorialController::tutorialCheckpoint, TutorialCheckpoint::GAMEPLAY_FINISHED);
  EXPECT_EQ(LocalSettings::GetInt("TutorialCheckpoint", -1), 2);
  EXPECT_EQ(controller->currentPhase->gameObject()->name(), "Replay");

  // Passed again in the same scene load (the alternative branch leads back to it): only the log line.
  TutorialController::SaveTutorialCheckpoint(TutorialCheckpoint::OPENED_LOOTBOX);
  // The direct save above put 3 in the store. If leaving Result again saved as well, the store
  // would show 2 instead.
  controller->GoToNextPhaseAlternative();
  EXPECT_EQ(controller->currentPhase->gameObject()->name(), "Result");
  controller->GoToNextPhase();
  EXPECT_TRUE(log().Contains("NE MOZE VEC SAM SNIMIO"));
  EXPECT_EQ(LocalSettings::GetInt("TutorialCheckpoint", -1), 3);

  // A new scene load saves again, even a lower value than the stored one.
  TutorialController::tutorialCheckpoint = TutorialCheckpoint::NONE;
  // The checkpoint is back at NONE because no step here saves 3, and with that value the
  // controller would enter nothing.
  controller = load();
  Step(1);
  controller->GoToNextPhase();
  EXPECT_EQ(LocalSettings::GetInt("TutorialCheckpoint", -1), 2);
}

}  // namespace
