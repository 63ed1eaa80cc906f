#pragma once
// The game-wide values: the last match's scores, the current court, season and game mode, the generated
// opponent, the starting balances and the power-bar modifier from the remote values, and a few fixed settings.
// Everything but isRewardVideoAvailable is process-wide. One GlobalVariables object sits in the first scene and
// lives to the end of the process; it does nothing about copies of itself.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Ref.h"

struct SingleCourtData;

class GlobalVariables : public engine::Behaviour {
 public:
  enum class GameMode { REGULAR = 0, AROUND_THE_WORLD = 1, FREE_THROWS = 2, SLAM_DUNK = 3 };

  // Setting keys.
  static constexpr const char* kPrivacyPolicySetting = "links.privacyPolicy";
  static constexpr const char* kTermsOfServiceSetting = "links.termsOfService";
  static constexpr const char* kCheatWordSetting = "development.cheatWord";
  static constexpr const char* kDefaultCheatWord = "tovek";
  // Stored and remote keys.
  static constexpr const char* kIsBuyerKey = "isBuyer";
  static constexpr const char* kPowerBarSpeedModifierKey = "PowerBarSpeedModifier";
  static constexpr const char* kStartingCoinsKey = "StartingCoins";
  static constexpr const char* kStartingGemsKey = "StartingGems";

  static std::string privacyPolicyLink;
  static std::string termsOfServiceLink;
  static int moneyballsPosition;
  static int preferredHand;  // 1: left-handed
  static std::string playerName;
  static int playerNumber;
  static std::string selectedBooster;  // item id, empty when none
  static bool globalCheatEnabled;
  static float cameraAspectRatio;
  static bool competitionMatchIsPlaying;
  static int userPlayerScore;
  static int CPUPlayerScore;
  static int CPUPlayerDifficulty;
  static std::string currentCourt;
  static std::shared_ptr<SingleCourtData> currentCourtData;
  static GameMode activeGameMode;
  static int totalTrophiesCPU;
  static int maxNumberOfInvertorySlots;
  static int numberOfFreeInvertorySlots;
  static bool isWatchVideoUser;
  static int purchaseAmount;
  static bool useLocalTimeForTimers;
  static int startingGold;
  static int startingGems;
  static int cpuGameplayValueStamina;
  static int cpuGameplayValueSpeed;
  static int cpuBoosterDifficultyModifier;
  static std::string cpuName;
  static std::string currentSeason;
  static int currentTier;
  static int matchCount;
  static float powerBarSpeedModifPercent;
  static bool powerBarLoadedFromRemote;
  static bool cpuTransparentOn;
  static int optimizationID;

  // Whether a rewarded video for the extra-card placement is ready; filled in by the scene wiring, which knows
  // the ads manager. While empty, no video is available.
  static std::function<bool()> packAdditionalItemVideoAvailable;

  // The last answer of the ads manager in IsVideoAvailable.
  bool isRewardVideoAvailable = true;

  // The stored instance, or the first GlobalVariables of the loaded scenes (stored; null when there is none).
  static GlobalVariables* Instance();

  // Every process-wide value back to its initial value (the page links from the settings). Runs at process
  // start and between tests; the video hook is wiring, not a value, and is left alone.
  static void ResetStatics();

  // Whether the player has bought anything: stored earlier under "isBuyer" or counted in this run.
  static bool isBuyer() { return purchaseAmount > 0; }

  // Asks the ads manager for an extra-card video, remembers the answer and offers the video only to players
  // who watch videos.
  bool IsVideoAvailable();

  // Development aid: the cheat is on exactly while the player's name, in any case, is the cheat word.
  static void HandleCheat(const std::string& name);

  // Takes the starting balances and the power-bar modifier from the active remote values.
  void LoadValuesFromRemoteConfig();

  void Awake() override;
  void Start() override;

 private:
  static void ReadLinkSettings();

  static engine::Ref<GlobalVariables> instance;
  engine::Subscription remoteValuesLoaded_;
};
