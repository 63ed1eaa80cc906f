/*
 * Fills aIGamesData from the cloud document or the built-in resource and marks the asset ready.
 * InitializeData picks the source, both paths end in ReadDataFromJson, and a failed cloud read
 * falls through to the resource. Only a successful parse sets kParsed; if the resource fails too,
 * the status stays kLoading and later InitializeData calls do nothing.
 */
#include "match/opponent/AIGamesOrder.h"

#include <nlohmann/json.hpp>

#include "foundation/cloud/CourtsCollectionDocument.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/values/AssetFields.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Resources.h"

void AIGamesOrder::Load(const nlohmann::json& data) {
  const AssetFields fields(data, name());
  fields.Read("addAmountForBoostersTier1", addAmountForBoostersTier1);
  fields.Read("addAmountForBoostersTier2", addAmountForBoostersTier2);
  fields.Read("addAmountForBoostersTier3", addAmountForBoostersTier3);
}

void AIGamesOrder::InitializeData() {
  if (initializationStatus != kNotStarted) return;
  // Set before the load starts, so a second call that comes before the cloud answer does not start
  // another read.
  initializationStatus = kLoading;
  if (QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer)
    LoadDataFromRemote();
  else
    LoadDataFromResources();
}

void AIGamesOrder::LoadDataFromRemote() {
  engine::Ref<AIGamesOrder> self(this);
  CourtsCollectionDocument::ReadJson(kVariantRemoteKey, [self](const std::optional<std::string>& json,
                                                               const std::string& document) {
    // Without the object there is nowhere to put the lists, so the answer is dropped.
    if (!self) return;
    if (!json || !self->ReadDataFromJson(*json, "document " + document + " of Courts Collection"))
      self->LoadDataFromResources();
  });
}

void AIGamesOrder::LoadDataFromResources() {
  const std::optional<std::string> text = engine::Resources::LoadText(RESOURCES_PATH);
  if (!text) {
    engine::Debug::LogError(
        "[COURTS] Error - Could not initialize all courts data locally, file doesn't exist on path "
        "Courts/CpuCourtsProgress_Default");
    return;
  }
  ReadDataFromJson(*text, std::string("resource ") + RESOURCES_PATH);
}

bool AIGamesOrder::ReadDataFromJson(const std::string& jsonString, const std::string& source) {
  std::string error;
  // Parsed into a local first, so unreadable text leaves the current lists and status as they
  // were. On success the whole object is replaced, stored positions included; the next value
  // request loads those again.
  std::optional<AIGamesData> data = AIGamesData::FromJson(jsonString, error);
  if (!data) {
    engine::Debug::LogError("[COURTS] Error - Could not read the courts data of " + source + ": " + error);
    return false;
  }
  aIGamesData = std::move(*data);
  initializationStatus = kParsed;
  return true;
}
