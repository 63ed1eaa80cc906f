// The frame-rate benchmark: its quality classes, and a whole run from the measure to the home scene.

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/engine/Core.h"
#include "platform/engine/runtime/FpsMonitor.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "shell/scenes/OptimizationTest.h"
#include "shell/scenes/SceneController.h"
#include "tests/shell/scenes/FlowTestScene.h"
#include "tests/support/ServicesTest.h"

namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::StartsWith;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

// Used both to open the player store and to build the document path, so that the cloud check reads
// the same player's data.
constexpr const char* kUser = "benchmark-player";

TEST(OptimizationTestClasses, TheFlooredAverageDecidesTheClass) {
  // The rows on each side of a limit show the rounding: 46.009 is treated as 46.00 and stays in
  // class 1, while 46.01 is already class 2. The same holds at 53, where 53.009 stays in class 2
  // and 53.01 reaches class 3.
  const struct {
    double average;
    int qualityClass;
  } cases[] = {{0.0, 1}, {46.0, 1}, {46.009, 1}, {46.01, 2}, {53.0, 2}, {53.009, 2}, {53.01, 3}, {120.0, 3}};
  for (const auto& c : cases) EXPECT_EQ(OptimizationTest::QualityClassFor(c.average), c.qualityClass) << c.average;
}

class OptimizationRunTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore(kUser);
  }
  std::optional<std::int64_t> CloudOptimizationID() {
    auto& database = *engine::cloud::CloudServices::localDatabase();
    // The worker is waited for twice with three frames between, so that work those frames hand to
    // it is also finished before the server's copy is read.
    database.WaitForWorker();
    Step(3);
    database.WaitForWorker();
    auto fields = database.ReadServerDocument(std::string("users/") + kUser + "/dataCollection/global");
    // A missing document and a missing field both give an empty result, which fails the comparison
    // with 2 instead of passing as some default number.
    if (!fields) return std::nullopt;
    auto found = fields->find("i#OptimizationID");
    return found == fields->end() ? std::nullopt : found->second.AsInteger();
  }
};

TEST_F(OptimizationRunTest, ItMeasuresStoresTheClassAndGoesHome) {
  // An empty builder is enough: the run only needs a home scene that can be loaded and become
  // active.
  engine::SceneManager::RegisterScene(SceneController::kHomeScene, [] {});
  flowtest::Switcher switcher;
  engine::Ref<OptimizationTest> benchmark;
  engine::Ref<engine::GameObject> monitor;
  engine::Ref<engine::ui::Image> bar;
  engine::Ref<engine::ui::Text> result, current;
  LoadScene("OptimizationTest", [&] {
    switcher.Build();
    monitor = engine::GameObject::Create("FpsMonitor");
    // A fixed reading of 50 makes the average independent of the test's own frame rate. It lies
    // above 46 and below 53, so the expected class is 2, shown as MEDIUM.
    monitor->AddComponent<engine::FpsMonitor>()->HoldAt(50.f);
    engine::GameObject* ui = engine::GameObject::Create("Benchmark");
    bar = ui->AddComponent<engine::ui::Image>();
    result = engine::GameObject::Create("Result", ui->transform())->AddComponent<engine::ui::Text>();
    // The label has text beforehand because the benchmark appends its result to it, giving
    // "Result: 50 fps - MEDIUM".
    result->setText("Result: ");
    current = engine::GameObject::Create("Current", ui->transform())->AddComponent<engine::ui::Text>();
    benchmark = ui->AddComponent<OptimizationTest>();
    benchmark->fpsMonitor = monitor.get();
    benchmark->progressBar = bar.get();
    benchmark->resultText = result.get();
    benchmark->currentFPS = current.get();
  });
  Step(2);
  switcher.controller->CustomizationInitFinished(true);
  // Unheld, a monitor reads the frame time: 60 frames a second here.
  EXPECT_FLOAT_EQ(engine::GameObject::Create("Free")->AddComponent<engine::FpsMonitor>()->CurrentFps(), 60.f);

  // Stops a tenth of a second short of the start delay to show that measuring has not begun early.
  RunFor(OptimizationTest::kStartMeasureSeconds - 0.1);
  EXPECT_EQ(benchmark->measureState, 0);
  // State 2 marks the end of the measure. At 60 frames a second 700 frames are about 11.7 seconds,
  // which leaves room above the logged 8.3.
  ASSERT_TRUE(RunUntil([&] { return benchmark->measureState == 2; }, 700));
  const double summaryAt = engine::Time::time();
  double homeAt = -1.0;
  // Subscribed after the benchmark scene has loaded, so only later loads set the time. Without
  // one, homeAt stays at -1 and the final check fails.
  auto loaded = engine::SceneManager::sceneLoaded.Subscribe([&](const std::string&) { homeAt = engine::Time::time(); });
  EXPECT_EQ(benchmark->frameCounter, benchmark->maxFrames);
  EXPECT_THAT(benchmark->fpsValues, Each(50.f));
  EXPECT_EQ(bar->fillAmount(), 1.f);
  EXPECT_EQ(current->text(), "50");
  EXPECT_EQ(result->text(), "Result: 50 fps - MEDIUM");
  EXPECT_THAT(log().texts(engine::LogType::Log), Contains(StartsWith("<color=orange>TOTAL MEASURE TIME: 8.3")));
  EXPECT_THAT(log().texts(engine::LogType::Log), Contains("<color=aqua>AVERAGE FPS: 50</color>"));
  // The benchmark removes the monitor when it is done; after one more frame the object is gone and
  // the reference reads null.
  Step(1);
  EXPECT_EQ(monitor.get(), nullptr);

  // The class has to arrive in three places: the global variable, the local preferences and the
  // player's cloud document.
  EXPECT_EQ(GlobalVariables::optimizationID, 2);
  EXPECT_EQ(Prefs::GetInt("OptimizationID"), 2);
  EXPECT_EQ(CloudOptimizationID(), 2);

  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::activeSceneName() == SceneController::kHomeScene; }, 120));
  // A load can only happen on a frame, so the delay may be off by one frame; the tiny extra term
  // absorbs rounding.
  EXPECT_NEAR(homeAt - summaryAt, OptimizationTest::kLoadHomeSeconds, 1.0 / 60.0 + 1e-6);
}

}  // namespace
