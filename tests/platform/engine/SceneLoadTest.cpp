// Background scene loads: progress over frames, held activation, queueing, and plain loads that win.

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

namespace {

using engine::AsyncOperation;
using engine::SceneManager;
using ::testing::ElementsAre;

class SceneLoadTest : public rackshot::testing::EngineTest {
 protected:
  // Registers a scene that counts its builds.
  void Register(const std::string& name) {
    // The builder runs when the scene is activated, not when it is registered, and writes to the
    // fixture through this.
    SceneManager::RegisterScene(name, [this, name] {
      ++builds[name];
      order.push_back(name);
    });
  }
  int frames() { return engine().config().sceneLoadFrames; }

  std::map<std::string, int> builds;
  std::vector<std::string> order;
};

TEST_F(SceneLoadTest, ProgressRisesOverFramesAndTheSceneBuildsOnce) {
  Register("Far");
  auto operation = SceneManager::LoadSceneAsync("Far");
  std::vector<float> seen{operation->progress()};
  // The limit of 100 samples keeps a load that never finishes from hanging the test.
  while (!operation->isDone() && seen.size() < 100) {
    Step();
    seen.push_back(operation->progress());
    if (!operation->isDone()) {
      EXPECT_EQ(builds["Far"], 0) << "built before activation";
    }
  }
  ASSERT_TRUE(operation->isDone());
  EXPECT_FALSE(operation->dropped());
  // The first sample was taken before any frame, so the number of frames stepped is one less than
  // the number of samples.
  EXPECT_EQ(static_cast<int>(seen.size()) - 1, frames());
  EXPECT_EQ(seen.front(), 0.f);
  EXPECT_EQ(seen.back(), 1.f);
  // Leaves out the first and last samples, which are exactly 0 and 1; those between must rise
  // strictly and stay below 0.9.
  for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
    EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_GT(seen[i], 0.f);
    EXPECT_LT(seen[i], 0.9f);
  }
  EXPECT_EQ(SceneManager::activeSceneName(), "Far");
  // Runs on for longer than a whole load, so a second build would show up.
  Step(frames() + 2);
  EXPECT_EQ(builds["Far"], 1);
}

TEST_F(SceneLoadTest, BackgroundLoadsActivateOneAfterAnotherInTheOrderAsked) {
  Register("First");
  Register("Second");
  auto first = SceneManager::LoadSceneAsync("First");
  auto second = SceneManager::LoadSceneAsync("Second");
  // Enough frames for one load only. The second starts from 0 after that and needs as many again.
  Step(frames());
  EXPECT_TRUE(first->isDone());
  EXPECT_EQ(second->progress(), 0.f) << "the second waits for the first";
  Step(frames());
  EXPECT_TRUE(second->isDone());
  EXPECT_THAT(order, ElementsAre("First", "Second"));
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");
}

// A plain load asked while a background load runs or is held takes effect at the frame's end; the background
// load ends dropped and its scene is never built.
TEST_F(SceneLoadTest, APlainLoadWinsOverARunningBackgroundLoad) {
  struct Case {
    const char* what;
    bool hold;
    int framesBefore;
  };
  for (const Case& c : {Case{"mid-way", false, 3}, Case{"held at 0.9", true, 15}, Case{"same frame", false, 0}}) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so the counts of the case before must go.
    builds.clear();
    Register("Background");
    Register("Plain");
    auto background = SceneManager::LoadSceneAsync("Background");
    background->setAllowSceneActivation(!c.hold);
    Step(c.framesBefore);
    const float progressBefore = background->progress();
    SceneManager::LoadScene("Plain");
    // The background load is marked done and dropped inside the LoadScene call, before the frame
    // in which the plain scene takes over.
    EXPECT_TRUE(background->isDone());
    EXPECT_TRUE(background->dropped());
    Step();
    EXPECT_EQ(SceneManager::activeSceneName(), "Plain");
    // Allowing activation after the drop must not revive the load: its scene stays unbuilt and its
    // progress stays where it stopped, even after enough frames for a full load.
    background->setAllowSceneActivation(true);
    Step(frames() + 2);
    EXPECT_EQ(builds["Background"], 0);
    EXPECT_EQ(builds["Plain"], 1);
    EXPECT_EQ(background->progress(), progressBefore);
  }
}

TEST_F(SceneLoadTest, ABackgroundLoadAskedAfterAPlainOneFollowsIt) {
  Register("Plain");
  Register("Background");
  SceneManager::LoadScene("Plain");
  auto background = SceneManager::LoadSceneAsync("Background");
  // One frame is enough for the plain load. The background load, asked later, is kept rather than
  // dropped and gets its own frames afterwards.
  Step();
  EXPECT_EQ(SceneManager::activeSceneName(), "Plain");
  EXPECT_FALSE(background->dropped());
  ASSERT_TRUE(RunUntil([&] { return background->isDone(); }, frames() + 1));
  EXPECT_EQ(SceneManager::activeSceneName(), "Background");
}

TEST_F(SceneLoadTest, QuittingDropsALoadThatIsStillPending) {
  Register("Never");
  auto operation = SceneManager::LoadSceneAsync("Never");
  Step(2);
  // Shutting down settles the operation as dropped, so whoever still holds it can tell that the
  // scene will not come.
  engine().Shutdown();
  EXPECT_TRUE(operation->dropped());
  EXPECT_EQ(builds["Never"], 0);
}

}  // namespace
