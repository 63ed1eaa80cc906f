/*
 * Moves values between the listed assets and the stored preferences. Once the store is loaded,
 * ReadData fills the assets, UpdateData announces the extra list, and one subscription per asset
 * then passes later changes through StoreEntry to the upload. Two flags guard the order: reading_
 * silences those subscriptions while ReadData itself sets assets, and hasRead_ holds back SaveData
 * and SaveIntData until the stored values are in.
 */
#include "foundation/values/StoredVariableManager.h"

#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "foundation/events/GameEvent.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/settings/LocalSettings.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

void StoredVariableManager::Start() {
  // The store may already be open here, in which case the read runs at once without waiting for
  // the event.
  if (QuorvaneGamesCloudPrefsInitializer::InitializedAndLoaded()) {
    ReadWhenStoreOpens();
    return;
  }
  storeOpened_ = QuorvaneGamesCloudPrefsInitializer::OnInitializedAndDataLoaded.Subscribe([this] {
    // An event that arrives while the store does not report itself loaded is ignored and the
    // subscription stays; otherwise the subscription ends, so the read runs once.
    if (!QuorvaneGamesCloudPrefsInitializer::InitializedAndLoaded()) return;
    storeOpened_.Reset();
    ReadWhenStoreOpens();
  });
}

void StoredVariableManager::ReadWhenStoreOpens() {
  ReadData();
  UpdateData();
  // From here on every change is saved at once, so a kill in the foreground loses nothing.
  changes_.clear();
  for (std::size_t i = 0; i < intVariables.size(); ++i) {
    if (!intVariables[i]) continue;
    // The handler keeps the index, not the asset, because the key sits at the same position in the
    // names list. Reordering either list afterwards would store values under the wrong keys.
    changes_.push_back(intVariables[i]->changed.Subscribe([this, i] {
      if (!reading_ && StoreInt(i)) Upload();  // an unchanged value stores nothing
    }));
  }
  for (std::size_t i = 0; i < floatVariables.size(); ++i) {
    if (!floatVariables[i]) continue;
    changes_.push_back(floatVariables[i]->changed.Subscribe([this, i] {
      if (!reading_ && StoreFloat(i)) Upload();
    }));
  }
}

namespace {

// The key of entry i, or null (with an error line) when the list has none.
const std::string* Key(const std::vector<std::string>& names, std::size_t index, const char* list) {
  if (index < names.size() && !names[index].empty()) return &names[index];
  engine::Debug::LogError(std::string("StoredVariableManager: entry ") + std::to_string(index) + " of " + list +
                          " has no stored key and is skipped");
  return nullptr;
}

// The unnamed second parameter only picks the overload by value type, which lets the templates
// below serve both lists.
int StoredValue(const std::string& key, int) { return QuorvaneGamesCloudPrefs::GetInt(key, 0); }
float StoredValue(const std::string& key, float) { return QuorvaneGamesCloudPrefs::GetFloat(key, 0.f); }
void Store(const std::string& key, int value) {
  QuorvaneGamesCloudPrefs::SetInt(StoredVariableManager::kDocument, key, value);
}
void Store(const std::string& key, float value) {
  QuorvaneGamesCloudPrefs::SetFloat(StoredVariableManager::kDocument, key, value);
}

// Each listed asset takes its stored value; one without a stored value keeps its own and raises its event.
template <class Asset>
void ReadList(const std::vector<engine::Ref<Asset>>& assets, const std::vector<std::string>& names, const char* list) {
  for (std::size_t i = 0; i < assets.size(); ++i) {
    Asset* asset = assets[i].get();
    const std::string* key = asset ? Key(names, i, list) : nullptr;
    if (!key) continue;
    // HasKey tells a stored 0 from no stored value, as the getters are given 0 for a missing key.
    // Without a key the int or float form is raised directly, whatever the asset's flags say, and
    // changed is not raised.
    if (engine::LocalSettings::HasKey(*key))
      asset->SetValue(StoredValue(*key, asset->Value()));
    else if (asset->gameEvent)
      asset->gameEvent->Raise(asset->Value());
  }
}

// Stores entry i unless its value is the stored one; true when it wrote.
template <class Asset>
bool StoreEntry(const std::vector<engine::Ref<Asset>>& assets, const std::vector<std::string>& names,
                std::size_t index, const char* list) {
  Asset* asset = index < assets.size() ? assets[index].get() : nullptr;
  const std::string* key = asset ? Key(names, index, list) : nullptr;
  if (!key) return false;
  // With 500 stored and the asset at 500 this returns false, so a change handler skips its upload.
  // A value of 0 whose key is missing is still written.
  if (engine::LocalSettings::HasKey(*key) && StoredValue(*key, asset->Value()) == asset->Value()) return false;
  Store(*key, asset->Value());
  return true;
}

}  // namespace

void StoredVariableManager::ReadData() {
  // ReadData is public and can run again once the change handlers are attached; with this set,
  // values that come from the store are not stored and uploaded again.
  reading_ = true;
  ReadList(intVariables, intPrefsNames, "intPrefsNames");
  ReadList(floatVariables, floatPrefsNames, "floatPrefsNames");
  reading_ = false;
  hasRead_ = true;
}

void StoredVariableManager::UpdateData() {
  for (const auto& asset : updateVariables)
    if (asset && asset->gameEvent) asset->gameEvent->Raise(asset->Value());
}

bool StoredVariableManager::StoreInt(std::size_t index) {
  return StoreEntry(intVariables, intPrefsNames, index, "intPrefsNames");
}

bool StoredVariableManager::StoreFloat(std::size_t index) {
  return StoreEntry(floatVariables, floatPrefsNames, index, "floatPrefsNames");
}

void StoredVariableManager::Upload() { QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(kDocument); }

void StoredVariableManager::SaveData() {
  // Before the read the assets hold no stored values yet: saving them would overwrite the player's progress.
  if (!hasRead_) return;
  for (std::size_t i = 0; i < intVariables.size(); ++i)
    if (intVariables[i]) StoreInt(i);
  for (std::size_t i = 0; i < floatVariables.size(); ++i)
    if (floatVariables[i]) StoreFloat(i);
  Upload();
}

void StoredVariableManager::SaveIntData(SaveIntType saveType) {
  if (!hasRead_) return;
  // The enumerator's number is the index into intVariables, so the money asset must be listed at 0
  // and energy at 1.
  StoreInt(static_cast<std::size_t>(saveType));
  Upload();
}

void StoredVariableManager::OnApplicationPause(bool paused) {
  if (paused && saveOnPause) SaveData();
}

void StoredVariableManager::OnApplicationQuit() {
  if (saveOnQuit) SaveData();
}

// Shares the quit flag. When this follows OnApplicationQuit, unchanged values are not written
// twice, though the upload is requested again.
void StoredVariableManager::OnDisable() {
  if (saveOnQuit) SaveData();
}
