#include "scenes/IntroScene.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/AttributionSDKHelper.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/analytics/SocialNetworkManager.h"
#include "foundation/audio/SoundDataUniversal.h"
#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "foundation/cloud/QuorvaneGamesCloudInitialization.h"
#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/core/DefaultValues.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/events/GameEvent.h"
#include "foundation/localisation/GlobalLocalisationManager.h"
#include "foundation/localisation/Languages.h"
#include "foundation/logging/QuorvaneGamesCrashReporting.h"
#include "foundation/time/QuorvaneGamesTimeManager.h"
#include "foundation/values/IntVariable.h"
#include "foundation/values/StoredVariableManager.h"
#include "items/thumbs/ThumbsManager.h"
#include "platform/assets/PackageService.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "scenes/ConnectionWiring.h"
#include "scenes/InvitationWiring.h"
#include "scenes/ItemsStartup.h"
#include "scenes/NotificationsWiring.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneData.h"
#include "scenes/StorePromptsWiring.h"
#include "scenes/UiBuilder.h"
#include "shell/scenes/IntroScene.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/TipsData.h"
#include "shell/scenes/TransitionAnimEvents.h"
#include "shell/scenes/TransitionTips.h"
#include "store/ads/AdsManager.h"
#include "tutorial/TutorialController.h"

namespace scenes {

namespace {

constexpr const char* kTransitionController = "SceneTransition";
constexpr const char* kTipsAsset = "TipsData";
constexpr int kTransitionSortingOrder = 100;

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

// The names of a list of texts; entries that are not texts are skipped with an error line.
std::vector<std::string> Names(const nlohmann::json& section, const char* list) {
  std::vector<std::string> names;
  if (!section.is_object()) return names;
  auto found = section.find(list);
  if (found == section.end()) return names;
  if (!found->is_array()) {
    engine::Debug::LogError(std::string("IntroScene: \"") + list + "\" must be a list of texts");
    return names;
  }
  for (const auto& name : *found) {
    if (name.is_string())
      names.push_back(name.get<std::string>());
    else
      engine::Debug::LogError(std::string("IntroScene: skipped an entry of \"") + list + "\" that is not a text: " + name.dump());
  }
  return names;
}

template <class T>
std::vector<engine::Ref<T>> AssetList(const nlohmann::json& section, const char* list) {
  std::vector<engine::Ref<T>> assets;
  for (const std::string& name : Names(section, list)) assets.emplace_back(engine::Assets::Get<T>(name));
  return assets;
}

// The wallet and the season points, kept in the store for the whole run: one manager, read once the store's
// gate has opened, saving every change.
void BuildStoredVariables(const nlohmann::json& values) {
  engine::GameObject* object = engine::GameObject::Create("StoredVariableManager");
  auto* manager = object->AddComponent<StoredVariableManager>();
  auto flag = [&values](const char* name) {
    auto found = values.is_object() ? values.find(name) : values.end();
    if (found == values.end()) return true;
    if (found->is_boolean()) return found->get<bool>();
    engine::Debug::LogError(std::string("IntroScene: \"") + name + "\" must be true or false; it stays on");
    return true;
  };
  manager->saveOnPause = flag("saveOnPause");
  manager->saveOnQuit = flag("saveOnQuit");
  manager->intVariables = AssetList<IntVariable>(values, "intVariables");
  manager->intPrefsNames = Names(values, "intPrefsNames");
  manager->floatVariables = AssetList<FloatVariable>(values, "floatVariables");
  manager->floatPrefsNames = Names(values, "floatPrefsNames");
  manager->updateVariables = AssetList<FloatVariable>(values, "updateVariables");
  engine::DontDestroyOnLoad(object);
}

// The thumbnail service, kept for the run: the sets shipped with the game and the packages' folder of the file store.
void BuildThumbs(const nlohmann::json& values) {
  auto* thumbs = engine::GameObject::Create("ThumbsManager")->AddComponent<ThumbsManager>();
  thumbs->AssetPackageBaseURL = engine::assets::PackageService::Default().FileStoreObjectsAddress() + "ThumbsGraphics%2F";
  thumbs->textureThumbsAssetPackages = AssetList<ThumbsTexturesAssetPackageSO>(values, "textureThumbsAssetPackages");
  thumbs->spriteThumbAssetPackages = AssetList<ThumbsSpritesAssetPackageSO>(values, "spriteThumbAssetPackages");
}

// The home free offer's tiers set on the ads manager; a section that does not read keeps none, with an error line.
void SetHomeOffersTiers(Zorvatti::Ads::AdsManager& ads, const nlohmann::json& values) {
  const auto found = values.find("homeOffersTiers");
  if (found == values.end()) return;
  std::string error;
  if (!ads.homeOffersTiers.Overwrite(*found, error)) engine::Debug::LogError("IntroScene: " + error);
}

// The tutorial's checkpoint decides the analytics gate; it is read once the stored progress is in.
void WireTutorialCheckpoint() {
  Zorvatti::Analytics::AnalyticsManager::tutorialFinishedHook = [] { return TutorialController::IsFinished(); };
  if (QuorvaneGamesCloudPrefsInitializer::InitializedAndLoaded()) {
    TutorialController::LoadTutorialCheckpoint();
    return;
  }
  static engine::Subscription loaded;
  loaded = QuorvaneGamesCloudPrefsInitializer::OnInitializedAndDataLoaded.Subscribe([] {
    TutorialController::LoadTutorialCheckpoint();
    loaded = {};
  });
}

// The scene switcher, kept for the whole run (it keeps itself). Its child 0 is the transition screen: a canvas above every
// scene's, whose curtain catches every tap while it covers a switch; the curtain's animator arrives (drawing a
// tip early on) whenever the screen is shown, since an animator starts its default state again each time it is
// enabled, and departs when the switcher asks.
void BuildSceneSwitcher() {
  engine::GameObject* object = engine::GameObject::Create("SceneController");
  engine::ui::Canvas* screen = engine::ui::UiObjects::CreateCanvas("TransitionScreen", kTransitionSortingOrder, object->transform());
  auto* tips = screen->gameObject()->AddComponent<TransitionTips>();
  engine::GameObject* curtain = Place("Curtain", screen->transform(), {0.f, 0.f}, {1.f, 1.f});
  curtain->AddComponent<engine::ui::Image>();
  Animated(curtain, kTransitionController);
  tips->tipsTextRef = Label("Tip", screen->transform(), "", {0.1f, 0.1f}, {0.9f, 0.3f});
  tips->tipsDataScriptableObj = engine::Assets::Get<TipsData>(kTipsAsset);
  auto* switcher = object->AddComponent<SceneController>();
  curtain->AddComponent<TransitionAnimEvents>()->sceneController = switcher;
  // Hidden until the first switch it covers (so nothing it covers is tapped at the start).
  screen->gameObject()->SetActive(false);
}

}  // namespace

void BuildIntroScene() {
  const SceneData data(kIntroScene);

  // Keeps the screen awake, and goes on to the splash scene once the connectivity check found the network.
  engine::GameObject::Create("IntroScene")->AddComponent<::IntroScene>();
  // The connectivity check and the switcher keep themselves across loads.
  BuildConnectionCheck();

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
  auto* adsManager = engine::GameObject::Create("AdsManager")->AddComponent<Zorvatti::Ads::AdsManager>();
  SetHomeOffersTiers(*adsManager, data.Section("AdsManager"));
  GlobalVariables::packAdditionalItemVideoAvailable = [] {
    auto* ads = Zorvatti::Ads::AdsManager::Instance();
    return ads && ads->IsRewardVideoAvailable(Zorvatti::Ads::RewardVideoPlacement::PackAdditionalItem);
  };

  // The assets the scene refers to (the wallet, the tuning values, sounds, languages), loaded once for the run.
  LoadAssets<IntVariable>(data.Section("assets"), "IntVariable");
  LoadAssets<DefaultValues>(data.Section("assets"), "DefaultValues");
  LoadAssets<SoundDataUniversal>(data.Section("assets"), "SoundDataUniversal");
  LoadAssets<Languages>(data.Section("assets"), "Languages");

  // Error lines become crash reports from here on.
  engine::GameObject* crashReporting = engine::GameObject::Create("QuorvaneGamesCrashReporting");
  crashReporting->AddComponent<QuorvaneGamesCrashReporting>();
  engine::DontDestroyOnLoad(crashReporting);

  BuildSceneSwitcher();

  engine::GameObject::Create("QuorvaneGamesTimeManager")->AddComponent<QuorvaneGames::Packages::QuorvaneGamesTimeManager>();

  engine::GameObject* analyticsObject = engine::GameObject::Create("AnalyticsManager");
  auto* sender = analyticsObject->AddComponent<QuorvaneGamesCloudAnalytics>();
  auto* analytics = analyticsObject->AddComponent<Zorvatti::Analytics::AnalyticsManager>();
  analytics->cloudAnalytics = sender;
  analytics->coinsSO = engine::Assets::Get<IntVariable>("Coins");
  analytics->diamondsSO = engine::Assets::Get<IntVariable>("Diamonds");
  analytics->trophiesSO = engine::Assets::Get<IntVariable>("Trophies");
  WireTutorialCheckpoint();

  engine::GameObject::Create("AttributionSDKHelper")->AddComponent<AttributionSDKHelper>();
  engine::GameObject::Create("SocialNetworkManager")->AddComponent<SocialNetworkManager>();

  engine::GameObject* localisation = engine::GameObject::Create("GlobalLocalisationManager");
  auto* languages = localisation->AddComponent<GlobalLocalisationManager>();
  languages->languagesData = engine::Assets::Get<Languages>("Languages");
  if (languages->languagesData) languages->parserType = languages->languagesData->parserType;

  BuildNotifications();
  BuildMenuAudio(data.Section("SoundManagerUniversal"));
  BuildStoredVariables(data.Section("StoredVariableManager"));
  BuildThumbs(data.Section("ThumbsManager"));
  BuildItems();
  BuildInvitationLinks();
  BuildForceUpdate();
}

}  // namespace scenes
