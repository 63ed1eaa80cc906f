#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "foundation/events/GameEvent.h"
#include "foundation/events/GameEventListener.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/values/StoredVariableManager.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/runtime/Application.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::LocalSettings;
using engine::cloud::CloudServices;
using Gate = QuorvaneGamesCloudPrefsInitializer;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

class StoredVariableManagerTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    LocalSettings::Open(dataDir() / LocalSettings::kFileName);
    CloudServices::localAuth()->SetSignedInUser({"wallet-user", "Player", true});
    event_ = engine::Assets::Add("WalletChanged", std::make_unique<GameEvent>());
    engine::GameObject* listenerObject = engine::GameObject::Create("Counter");
    // The object stays inactive until Event and both responses are set, so the listener becomes
    // active with its wiring complete.
    listenerObject->SetActive(false);
    auto* listener = listenerObject->AddComponent<GameEventListener>();
    listener->Event = event_;
    listener->ResponseWithIntParameter.AddPersistentListener([this](int v) { heard_.push_back("int " + std::to_string(v)); });
    // Tenths are kept and the rest is cut off, so 1.25 is heard as "float 12".
    listener->ResponseWithFloatParameter.AddPersistentListener(
        [this](float v) { heard_.push_back("float " + std::to_string(static_cast<int>(v * 10))); });
    listenerObject->SetActive(true);
    coins_ = Variable<IntVariable>("Coins", true, false);
    trophies_ = Variable<IntVariable>("Trophies", true, false);
    points_ = Variable<FloatVariable>("Points", false, true);
  }

  // Adds the variable as a named asset and hooks it to the shared event. The two flags choose
  // which form it raises: integer for coins and trophies, float for points.
  template <class T>
  T* Variable(const std::string& name, bool intForm, bool floatForm) {
    auto* variable = engine::Assets::Add(name, std::make_unique<T>());
    variable->gameEvent = event_;
    variable->intEvent = intForm;
    variable->floatEvent = floatForm;
    return variable;
  }

  StoredVariableManager* AddManager(bool saveOnPause = true) {
    object_ = engine::GameObject::Create("StoredVariableManager");
    auto* manager = object_->AddComponent<StoredVariableManager>();
    manager->saveOnPause = saveOnPause;
    // Variables and names pair up by index, so the null entry needs its empty name to keep
    // trophies_ at index 2 beside "Trophies".
    manager->intVariables = {coins_, nullptr, trophies_};
    manager->intPrefsNames = {"Coins", "", "Trophies"};
    manager->floatVariables = {points_};
    manager->floatPrefsNames = {"Points"};
    // points_ is in this list as well as in floatVariables, and the gate test expects its event
    // twice.
    manager->updateVariables = {points_};
    Step(1);
    return manager;
  }

  // The store's gate opening, as after a successful cloud load.
  void OpenGate() {
    Prefs::Initialize(true);
    Prefs::HoldUploads = false;
    // Set before the raise, so that a handler asking whether data is loaded already gets yes.
    Gate::dataLoaded = true;
    Gate::OnInitializedAndDataLoaded.Raise();
  }

  static void Pause() {
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
  }

  // Steps two frames so a pending upload can reach the database, then counts its writes. The count
  // runs from the start of the test, so an unchanged number means nothing new was sent.
  std::size_t Uploads() {
    Step(2);
    return CloudServices::localDatabase()->CountCalls("set");
  }

  GameEvent* event_ = nullptr;
  IntVariable* coins_ = nullptr;
  IntVariable* trophies_ = nullptr;
  FloatVariable* points_ = nullptr;
  engine::Ref<engine::GameObject> object_;
  std::vector<std::string> heard_;
};

TEST_F(StoredVariableManagerTest, ReadsOnlyOnceTheGateOpenedAndNeverSavesBefore) {
  LocalSettings::SetInt("Trophies", 30);
  LocalSettings::Save();
  coins_->valueInt = 7;
  StoredVariableManager* manager = AddManager();

  // Before the gate: nothing read, and a pause or a change saves nothing over the stored values.
  Pause();
  coins_->SetValue(8);
  EXPECT_TRUE(heard_ == std::vector<std::string>{"int 8"});
  EXPECT_EQ(LocalSettings::GetInt("Trophies"), 30);
  // HasKey tells a missing entry from a stored zero, which GetInt alone would not.
  EXPECT_FALSE(LocalSettings::HasKey("Coins"));
  heard_.clear();

  OpenGate();
  EXPECT_TRUE(manager->hasRead());
  EXPECT_EQ(coins_->Value(), 8);       // no stored value: unchanged, its event raised once
  EXPECT_EQ(trophies_->Value(), 30);   // the stored value, raised as the flags say
  EXPECT_EQ(heard_, (std::vector<std::string>{"int 8", "int 30", "float 0", "float 0"}));
  EXPECT_EQ(Uploads(), 0u);  // reading writes nothing
}

TEST_F(StoredVariableManagerTest, EveryChangeIsStoredAndUploadedAtOnce) {
  StoredVariableManager* manager = AddManager();
  OpenGate();
  trophies_->SetValue(12);
  // Durable at once: a kill now loses nothing.
  LocalSettings::Reopen();
  EXPECT_EQ(LocalSettings::GetInt("Trophies"), 12);
  EXPECT_EQ(Uploads(), 1u);
  auto copy = CloudServices::localDatabase()->ReadServerDocument("users/wallet-user/dataCollection/PlayerPrefsVariableManager");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->at("i#Trophies").AsInteger(), 12);
  EXPECT_FALSE(Prefs::IsUnsynced(StoredVariableManager::kDocument));

  // The same value again stores nothing and uploads nothing. A save stores what was never stored (the coins)
  // and uploads the document, as every save does.
  trophies_->SetValue(12);
  EXPECT_EQ(Uploads(), 1u);
  manager->SaveData();
  EXPECT_EQ(LocalSettings::GetInt("Coins"), 0);
  EXPECT_EQ(Uploads(), 2u);
  manager->SaveData();
  EXPECT_EQ(Uploads(), 3u);

  // SaveIntData(money) writes the first integer entry only.
  coins_->valueInt = 40;
  trophies_->valueInt = 50;
  manager->SaveIntData(StoredVariableManager::SaveIntType::money);
  EXPECT_EQ(LocalSettings::GetInt("Coins"), 40);
  EXPECT_EQ(LocalSettings::GetInt("Trophies"), 12);
}

TEST_F(StoredVariableManagerTest, SaveTriggersFollowTheFlags) {
  AddManager(/*saveOnPause=*/false);
  OpenGate();
  trophies_->valueInt = 5;  // set behind the hook's back
  Pause();
  EXPECT_FALSE(LocalSettings::HasKey("Trophies"));
  object_->SetActive(false);  // deactivated with saveOnQuit: saved and uploaded
  EXPECT_EQ(LocalSettings::GetInt("Trophies"), 5);
  EXPECT_FLOAT_EQ(LocalSettings::GetFloat("Points"), 0.f);
  // The integer and the float values go out together in one document write.
  EXPECT_EQ(Uploads(), 1u);
}

}  // namespace
