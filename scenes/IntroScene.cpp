#include "scenes/IntroScene.h"

#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "foundation/cloud/QuorvaneGamesCloudInitialization.h"
#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/core/DefaultValues.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/events/GameEvent.h"
#include "foundation/values/IntVariable.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Objects.h"
#include "platform/render/Camera.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneData.h"
#include "store/ads/AdsManager.h"

namespace scenes {

namespace {

// The in-app remote defaults; entries of the wrong shape are skipped with an error line.
void SetRemoteDefaults(QuorvaneGamesCloudRemoteConfig& remote, const nlohmann::json& values) {
  auto entries = [](const nlohmann::json& list, const char* name) {
    auto found = list.find(name);
    return found != list.end() && found->is_array() ? *found : nlohmann::json::array();
  };
  for (const auto& entry : entries(values, "defaultStringValues")) {
    if (entry.is_object() && entry.value("key", nlohmann::json()).is_string() &&
        entry.value("value", nlohmann::json()).is_string())
      remote.defaultStringValues.push_back({entry["key"].get<std::string>(), entry["value"].get<std::string>()});
    else
      engine::Debug::LogError("IntroScene: skipped a remote text default that is not {key, value} texts: " + entry.dump());
  }
  for (const auto& entry : entries(values, "defaultIntValues")) {
    if (entry.is_object() && entry.value("key", nlohmann::json()).is_string() &&
        entry.value("value", nlohmann::json()).is_number_integer())
      remote.defaultIntValues.push_back({entry["key"].get<std::string>(), entry["value"].get<int>()});
    else
      engine::Debug::LogError("IntroScene: skipped a remote int default that is not {key, int value}: " + entry.dump());
  }
}

template <class T>
void LoadAssets(const nlohmann::json& assets, const char* type) {
  auto names = assets.find(type);
  if (names == assets.end() || !names->is_array()) return;
  for (const auto& name : *names) {
    if (name.is_string())
      engine::Assets::Get<T>(name.get<std::string>());
    else
      engine::Debug::LogError(std::string("IntroScene: skipped an asset name that is not a text: ") + name.dump());
  }
}

}  // namespace

void BuildIntroScene() {
  const SceneData data(kIntroScene);

  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->setTag("MainCamera");
  camera->AddComponent<engine::Camera>();

  // The cloud start-up lives for the whole run: its answers may arrive after later scenes loaded.
  engine::GameObject* cloud = engine::GameObject::Create("CloudManager");
  cloud->AddComponent<QuorvaneGamesCloudInitialization>();
  cloud->AddComponent<QuorvaneGamesCloudAuthentication>();
  SetRemoteDefaults(*cloud->AddComponent<QuorvaneGamesCloudRemoteConfig>(), data.Section("QuorvaneGamesCloudRemoteConfig"));
  cloud->AddComponent<QuorvaneGamesCloudPrefsInitializer>();
  engine::DontDestroyOnLoad(cloud);

  engine::GameObject::Create("GlobalVariables")->AddComponent<GlobalVariables>();
  engine::GameObject::Create("AdsManager")->AddComponent<Zorvatti::Ads::AdsManager>();
  GlobalVariables::packAdditionalItemVideoAvailable = [] {
    auto* ads = Zorvatti::Ads::AdsManager::Instance();
    return ads && ads->IsRewardVideoAvailable(Zorvatti::Ads::RewardVideoPlacement::PackAdditionalItem);
  };

  // The assets the scene refers to (the wallet, the tuning values), loaded once for the whole run.
  LoadAssets<IntVariable>(data.Section("assets"), "IntVariable");
  LoadAssets<DefaultValues>(data.Section("assets"), "DefaultValues");
}

}  // namespace scenes
