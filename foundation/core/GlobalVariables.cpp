/*
 * Holds game-wide state in statics and replaces some built-in values with remote ones.
 * ResetStatics gives the starting values, first during static initialisation and later through
 * engine::ProcessState. The component then adds what needs a running engine: Awake reads the
 * links, the purchase amount and the camera's aspect, and Start takes the remote values at once or
 * waits for their event. A remote value that is missing or out of range leaves the built-in one
 * standing.
 */
#include "foundation/core/GlobalVariables.h"

#include <cmath>
#include <limits>
#include <optional>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/values/NumberText.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/render/Camera.h"
#include "platform/settings/Settings.h"

// The definitions carry no starting values; ResetStatics assigns them, so process start and a
// later reset give the same state. A new static needs its starting value there.
std::string GlobalVariables::privacyPolicyLink;
std::string GlobalVariables::termsOfServiceLink;
int GlobalVariables::moneyballsPosition;
int GlobalVariables::preferredHand;
std::string GlobalVariables::playerName;
int GlobalVariables::playerNumber;
std::string GlobalVariables::selectedBooster;
bool GlobalVariables::globalCheatEnabled;
float GlobalVariables::cameraAspectRatio;
bool GlobalVariables::competitionMatchIsPlaying;
int GlobalVariables::userPlayerScore;
int GlobalVariables::CPUPlayerScore;
int GlobalVariables::CPUPlayerDifficulty;
std::string GlobalVariables::currentCourt;
std::shared_ptr<SingleCourtData> GlobalVariables::currentCourtData;
GlobalVariables::GameMode GlobalVariables::activeGameMode;
int GlobalVariables::totalTrophiesCPU;
int GlobalVariables::maxNumberOfInvertorySlots;
int GlobalVariables::numberOfFreeInvertorySlots;
bool GlobalVariables::isWatchVideoUser;
int GlobalVariables::purchaseAmount;
bool GlobalVariables::useLocalTimeForTimers;
int GlobalVariables::startingGold;
int GlobalVariables::startingGems;
int GlobalVariables::cpuGameplayValueStamina;
int GlobalVariables::cpuGameplayValueSpeed;
int GlobalVariables::cpuBoosterDifficultyModifier;
std::string GlobalVariables::cpuName;
std::string GlobalVariables::currentSeason;
int GlobalVariables::currentTier;
int GlobalVariables::matchCount;
float GlobalVariables::powerBarSpeedModifPercent;
bool GlobalVariables::powerBarLoadedFromRemote;
bool GlobalVariables::cpuTransparentOn;
int GlobalVariables::optimizationID;
std::function<bool()> GlobalVariables::packAdditionalItemVideoAvailable;
engine::Ref<GlobalVariables> GlobalVariables::instance;

namespace {

// The settings live in other libraries whose statics may not be built yet while this file's statics are: the
// first reset, at process start, leaves the links empty, and the component reads them when it is created.
bool settingsReadable = false;

// Stays after the definitions above: statics of one file are initialised in order.
const bool registered = [] {
  // Must run before the flag is set: this first reset then clears the links without touching the
  // settings, while resets after it read them.
  GlobalVariables::ResetStatics();
  settingsReadable = true;
  return engine::ProcessState::RegisterReset("GlobalVariables", [] { GlobalVariables::ResetStatics(); });
}();

std::string Lower(std::string text) {
  // Changes only A to Z and does not depend on the locale; other bytes, including those of
  // multi-byte UTF-8 characters, stay as they are.
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A remote value that no source holds would read as 0; the built-in value is the better answer then.
std::optional<engine::cloud::ConfigValue> RemoteValue(const char* key) {
  engine::cloud::ConfigValue value = QuorvaneGamesCloudRemoteConfig::GetValue(key);
  // The source tells a real 0 from a missing value, which the number alone could not: a 0 that was
  // fetched or set as a default is accepted.
  if (value.source() == engine::cloud::ValueSource::None) {
    engine::Debug::LogError(std::string("Remote value \"") + key + "\" has no value; the built-in one is kept");
    return std::nullopt;
  }
  return value;
}

std::optional<int> RemoteInt(const char* key) {
  const auto value = RemoteValue(key);
  if (!value) return std::nullopt;
  const std::int64_t number = value->LongValue();
  // Tested on the 64-bit number before narrowing. A value of 3000000000 is above 2147483647, so it
  // is refused instead of turning into some other int.
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    engine::Debug::LogError(std::string("Remote value \"") + key + "\" is out of range; the built-in one is kept");
    return std::nullopt;
  }
  return static_cast<int>(number);
}

std::optional<float> RemoteFloat(const char* key) {
  const auto value = RemoteValue(key);
  if (!value) return std::nullopt;
  const double number = value->DoubleValue();
  // The finite test is needed beside the size test, because a NaN compares false with everything
  // and would pass the second one. 1e39 is finite as a double but too large for a float, and is
  // refused.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
    engine::Debug::LogError(std::string("Remote value \"") + key + "\" is out of range; the built-in one is kept");
    return std::nullopt;
  }
  return static_cast<float>(number);
}

}  // namespace

void GlobalVariables::ResetStatics() {
  instance.reset();
  // At process start this leaves both links empty; on a later reset it reads them again from the
  // settings.
  ReadLinkSettings();
  moneyballsPosition = 5;
  preferredHand = 0;
  playerName = "Player";
  playerNumber = 1;
  selectedBooster.clear();
  globalCheatEnabled = false;
  cameraAspectRatio = 0.f;
  competitionMatchIsPlaying = true;
  userPlayerScore = 0;
  CPUPlayerScore = 0;
  CPUPlayerDifficulty = 0;
  currentCourt.clear();
  currentCourtData.reset();
  activeGameMode = GameMode::REGULAR;
  totalTrophiesCPU = 0;
  maxNumberOfInvertorySlots = 3;
  numberOfFreeInvertorySlots = 3;
  isWatchVideoUser = true;
  purchaseAmount = 0;
  useLocalTimeForTimers = false;
  // These two amounts hold until LoadValuesFromRemoteConfig replaces them, and for the whole run
  // if no usable remote value comes.
  startingGold = 500;
  startingGems = 200;
  cpuGameplayValueStamina = 0;
  cpuGameplayValueSpeed = 0;
  cpuBoosterDifficultyModifier = 0;
  cpuName.clear();
  currentSeason.clear();
  currentTier = 0;
  matchCount = 0;
  powerBarSpeedModifPercent = 30.f;
  // Goes back to false together with the built-in 30 above, so the flag keeps telling whether the
  // percentage came from the remote configuration.
  powerBarLoadedFromRemote = false;
  cpuTransparentOn = false;
  optimizationID = 0;
}

void GlobalVariables::ReadLinkSettings() {
  // Reading the settings during static initialisation could reach objects that are not built yet,
  // so the links are emptied instead.
  if (!settingsReadable) {
    privacyPolicyLink.clear();
    termsOfServiceLink.clear();
    return;
  }
  privacyPolicyLink = engine::Settings::GetString(kPrivacyPolicySetting);
  termsOfServiceLink = engine::Settings::GetString(kTermsOfServiceSetting);
}

GlobalVariables* GlobalVariables::Instance() { return engine::FindCachedObjectOfType(instance); }

bool GlobalVariables::IsVideoAvailable() {
  // The link is asked on each call, even for a user who gets no videos, so isRewardVideoAvailable
  // is up to date either way. An unset link counts as no video.
  isRewardVideoAvailable = packAdditionalItemVideoAvailable ? packAdditionalItemVideoAvailable() : false;
  return isWatchVideoUser && isRewardVideoAvailable;
}

void GlobalVariables::HandleCheat(const std::string& name) {
  // An empty cheat word would switch the cheat on for an empty name: no word, no cheat.
  const std::string word = Lower(engine::Settings::GetString(kCheatWordSetting, kDefaultCheatWord));
  // The whole name must equal the word, ignoring ASCII case. Each call decides anew, so a name
  // that does not match switches an active cheat off.
  globalCheatEnabled = !word.empty() && Lower(name) == word;
}

void GlobalVariables::LoadValuesFromRemoteConfig() {
  // The three values are taken independently: a refused one keeps its built-in value and does not
  // stop the others. powerBarLoadedFromRemote is set only when the modifier itself was accepted.
  if (const auto modifier = RemoteFloat(kPowerBarSpeedModifierKey)) {
    powerBarSpeedModifPercent = *modifier;
    powerBarLoadedFromRemote = true;
  }
  if (const auto coins = RemoteInt(kStartingCoinsKey)) startingGold = *coins;
  if (const auto gems = RemoteInt(kStartingGemsKey)) startingGems = *gems;
}

void GlobalVariables::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  // The program's own settings (--config, environment) are in force by now.
  ReadLinkSettings();
  // Falls back to 0 when nothing is stored under the key.
  purchaseAmount = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::GetInt(kIsBuyerKey, 0);
  const engine::Camera* camera = engine::Camera::main();
  // Without a main camera the ratio is 0, so code that divides by it must test for that first.
  cameraAspectRatio = camera ? camera->aspect() : 0.f;
  engine::Debug::Log("KOLKI JE ASPEKT: " + NumberText::Format(cameraAspectRatio));
}

void GlobalVariables::Start() {
  // Once the values are active the event is not raised again, so a component that starts later
  // must read them directly; waiting would leave it with the built-in ones.
  if (QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer) {
    LoadValuesFromRemoteConfig();
    return;
  }
  // The handler holds a reference it can test and not a bare this, so an event raised after the
  // component is gone does nothing.
  engine::Ref<GlobalVariables> self(this);
  // The subscription is kept in a member so that it outlives this method, as the event may come
  // much later.
  remoteValuesLoaded_ = QuorvaneGamesCloudRemoteConfig::DataLoadedFromServerEvent.Subscribe([self] {
    if (self) self->LoadValuesFromRemoteConfig();
  });
}
