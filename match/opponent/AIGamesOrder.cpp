#include "match/opponent/AIGamesOrder.h"

#include <nlohmann/json.hpp>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/values/AssetFields.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/cloud/documents/DocumentPath.h"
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
  initializationStatus = kLoading;
  if (QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer)
    LoadDataFromRemote();
  else
    LoadDataFromResources();
}

void AIGamesOrder::LoadDataFromRemote() {
  const std::string document = QuorvaneGamesCloudRemoteConfig::GetValue(kVariantRemoteKey).StringValue();
  if (!engine::cloud::DocumentPath::IsValidSegment(document)) {
    engine::Debug::LogError("[COURTS] Error - The remote value " + std::string(kVariantRemoteKey) + " \"" + document +
                            "\" does not name a document of Courts Collection");
    LoadDataFromResources();
    return;
  }
  engine::Ref<AIGamesOrder> self(this);
  engine::cloud::DocumentDatabase::DefaultInstance().Get(
      std::string(kCollection) + "/" + document, [self, document](const engine::cloud::DocumentResult& result) {
        if (!self) return;
        switch (result.outcome()) {
          case engine::cloud::DocumentOutcome::Faulted:
            engine::Debug::LogError("[COURTS] Error while trying to read " + document + " from Courts Collection! " +
                                    result.error);
            self->LoadDataFromResources();
            return;
          case engine::cloud::DocumentOutcome::Cancelled:
            engine::Debug::LogError("[COURTS] Error - Reading document " + document + " from Courts Collection is canceled");
            self->LoadDataFromResources();
            return;
          case engine::cloud::DocumentOutcome::Missing:
            engine::Debug::LogError("[COURTS] Error - Document " + document + " doesn't exist in Courts Collection");
            self->LoadDataFromResources();
            return;
          case engine::cloud::DocumentOutcome::Present:
            break;
        }
        const engine::cloud::Value* field = result.document.Get(kJsonField);
        const std::optional<std::string> text = field ? field->AsText() : std::nullopt;
        if (!text) {
          engine::Debug::LogError("[COURTS] Error - Document " + document + " in Courts Collection has no text field \"" +
                                  kJsonField + "\"");
          self->LoadDataFromResources();
          return;
        }
        if (!self->ReadDataFromJson(*text, "document " + document + " of Courts Collection")) self->LoadDataFromResources();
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
  std::optional<AIGamesData> data = AIGamesData::FromJson(jsonString, error);
  if (!data) {
    engine::Debug::LogError("[COURTS] Error - Could not read the courts data of " + source + ": " + error);
    return false;
  }
  aIGamesData = std::move(*data);
  initializationStatus = kParsed;
  return true;
}
