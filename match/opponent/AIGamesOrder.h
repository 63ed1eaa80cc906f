#pragma once
// The court lists of target values and where they come from, loaded once per run: from the cloud document named
// by the remote value "CpuCourtsProgressActiveVariant" (collection "Courts", text field "json") when the remote
// values are active, otherwise, or when that read fails or its text cannot be read, from the built-in resource.
// Also the target modifiers for an opponent booster of each rarity.
//
// Authored data (content/assets/AIGamesOrder.json): addAmountForBoostersTier1 (Common), ...Tier2 (Rare),
// ...Tier3 (Epic).

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "match/opponent/AIGamesData.h"
#include "platform/engine/objects/DataAsset.h"

class AIGamesOrder : public engine::DataAsset {
 public:
  static constexpr const char* RESOURCES_PATH = "Courts/CpuCourtsProgress_Default";
  static constexpr const char* kVariantRemoteKey = "CpuCourtsProgressActiveVariant";
  static constexpr const char* kCollection = "Courts";
  static constexpr const char* kJsonField = "json";

  // initializationStatus values.
  static constexpr int kNotStarted = 0;
  static constexpr int kLoading = 1;
  static constexpr int kParsed = 2;

  int addAmountForBoostersTier1 = 0;
  int addAmountForBoostersTier2 = 0;
  int addAmountForBoostersTier3 = 0;
  AIGamesData aIGamesData;
  int initializationStatus = kNotStarted;

  void Load(const nlohmann::json& data) override;

  // Starts loading the lists; only the first call of the run does anything.
  void InitializeData();
  // The lists were read and can be played.
  bool IsReady() const { return initializationStatus == kParsed; }

  void LoadDataFromRemote();
  void LoadDataFromResources();
  // Takes the lists from the text; false, with an error line naming the source, when the text is not such a list.
  bool ReadDataFromJson(const std::string& jsonString, const std::string& source = "the given text");
};
