// The catalogue half of LootBoxRewardsHelper: the kinds by version from the cloud, with the built-in kinds as
// the fallback.

#include <nlohmann/json.hpp>

#include "lootboxes/LootBoxAssetDownloader.h"
#include "lootboxes/LootBoxIDsSO.h"
#include "lootboxes/LootBoxRewardsHelper.h"
#include "lootboxes/LootBoxThumbsManagerSO.h"
#include "lootboxes/draw/LootBoxDataSO.h"
#include "platform/cloud/documents/DocumentPath.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"

using Status = LootBoxDataSO::LootBoxDataDownloadStatus;

namespace {

// A number of the id list, read from its text form.
template <class Integer>
std::optional<Integer> NumberOf(const nlohmann::json& entry, const char* key) {
  // A missing key and a value that is neither text nor an integer, such as 1.5, true or null, both
  // give nullopt, so the caller handles them as one case.
  const auto found = entry.find(key);
  if (found == entry.end()) return std::nullopt;
  std::string text;
  if (found->is_string())
    text = found->get<std::string>();
  else if (found->is_number_integer())
    text = found->dump();
  else
    return std::nullopt;
  // Numbers are dumped to text first, so "7" and 7 go through the same parse into the requested
  // integer type.
  return engine::Strings::ParseInt<Integer>(text);
}

const char* StatusName(Status status) {
  switch (status) {
    case Status::NOT_REQUIRED: return "NOT_REQUIRED";
    case Status::NEED_TO_DOWNLOAD: return "NEED_TO_DOWNLOAD";
    case Status::DOWNLOADED: return "DOWNLOADED";
  }
  return "NOT_REQUIRED";
}

}  // namespace

// One unreadable entry costs only itself, while an unreadable document costs the whole list. Both
// are logged, and an empty result is a normal answer that leaves the built-in kinds in use.
std::vector<LootBoxJSON> LootBoxRewardsHelper::ParseRemoteIDs(const std::string& text) {
  std::vector<LootBoxJSON> entries;
  // The last argument turns off exceptions: broken text gives a discarded value, which is tested
  // below.
  const auto data = nlohmann::json::parse(text, nullptr, false);
  const auto list = data.is_object() ? data.find("lootbox_ids") : data.end();
  // The order of these tests matters: the iterator may be dereferenced for is_array() only once it
  // is known to point at an element.
  if (data.is_discarded() || !data.is_object() || list == data.end() || !list->is_array()) {
    engine::Debug::LogError("[LOOTBOX] - the remote list of ids cannot be read, the built-in kinds stay");
    return entries;
  }
  for (const auto& entry : *list) {
    // The key is looked up with contains() before it is indexed, because operator[] on a const
    // object requires the key to exist.
    const auto id = entry.is_object() && entry.contains("id") && entry["id"].is_string()
                        ? std::optional<std::string>(entry["id"].get<std::string>())
                        : std::nullopt;
    const auto index = entry.is_object() ? NumberOf<int>(entry, "index") : std::nullopt;
    const auto version = entry.is_object() ? NumberOf<std::uint32_t>(entry, "version") : std::nullopt;
    // The id later names the definition to download, so it has to be a valid document path segment
    // as well as a usable id. An entry with index "3" and version 2 passes the number checks, one
    // with version 2.5 does not.
    if (!id || !LootBoxIDsSO::IsUsableID(*id) || !engine::cloud::DocumentPath::IsValidSegment(*id) || !index ||
        !version) {
      engine::Debug::LogError("[LOOTBOX] - a remote id entry without a usable id, index or version is left out: " +
                              entry.dump());
      continue;
    }
    entries.emplace_back(*id, *index, *version);
  }
  return entries;
}

// Kinds that already have a reference are skipped, so a repeated call adds no duplicates. The id
// inside the loaded definition must match the listed one, because later look-ups compare against
// the id inside.
void LootBoxRewardsHelper::LoadBuiltInKinds() {
  if (!lootBoxIDsSO) return;
  for (const LootBoxJSON& kind : lootBoxIDsSO->lootBoxJSONList) {
    if (GetLootBoxDataReference(kind.id)) continue;
    auto* entry = engine::Assets::Get<LootBoxDataSO>(kind.id);
    if (entry && entry->lootBoxData && entry->lootBoxData->lootBoxID == kind.id)
      lootBoxReferenceListSO.push_back(entry);
    else
      engine::Debug::LogError("[LOOTBOX] - there is no built-in definition of " + kind.id);
  }
}

// With a remote list the success callback is kept in allLootBoxDataDownloaded and runs once
// nothing is waiting for a download. Without one the built-in list decides at once, and
// failCallback runs only if that list is missing or empty too.
void LootBoxRewardsHelper::InitializeLootBoxIDs(std::function<void()> successCallback,
                                                std::function<void()> failCallback) {
  // Opens a new round of reporting; ReportIfAllDownloaded stays silent while this flag is set.
  syncReported_ = false;
  if (loadFromRemote) {
    allLootBoxDataDownloaded = std::move(successCallback);
    const std::string text = LootBoxAssetDownloader::GetJsonWithIDs();
    if (!text.empty()) {
      for (LootBoxJSON& entry : ParseRemoteIDs(text)) lootBoxJSONList.push_back(std::move(entry));
      CompareJSONVersionsWithDefaultValues();
      return;
    }
    // There is no remote text, so the callback is taken back out of the member and the built-in
    // path below can call it.
    successCallback = std::move(allLootBoxDataDownloaded);
  }
  if (lootBoxIDsSO && !lootBoxIDsSO->lootBoxJSONList.empty()) {
    // Set before the callback, so that a download finishing later does not report success again.
    syncReported_ = true;
    if (successCallback) successCallback();
    return;
  }
  engine::Debug::LogError(
      "[LOOTBOX] - list of IDs is empty, it should be initialized with default values because data is not loading "
      "remotely");
  if (failCallback) failCallback();
}

// Works in two passes: first every remote kind is matched and marked, then the requests go out. A
// request can end within its own call, for example when there is no downloader. If the first of
// two kinds ended before the second was marked, the check would find nothing pending and report
// too early.
void LootBoxRewardsHelper::CompareJSONVersionsWithDefaultValues() {
  bool anyNew = false;
  std::vector<std::pair<LootBoxJSON, LootBoxDataSO*>> requests;
  for (const LootBoxJSON& remote : lootBoxJSONList) {
    LootBoxDataSO* entry = nullptr;
    for (LootBoxDataSO* known : lootBoxReferenceListSO)
      if (known && known->lootBoxData && known->lootBoxData->lootBoxID == remote.id) entry = known;
    // A kind made at run time has no definition until its download succeeds, so it can be
    // recognised only by the name given to it below.
    for (const auto& made : runtimeEntries_)
      if (made->name() == remote.id && !entry) entry = made.get();
    const bool listed = lootBoxIDsSO && lootBoxIDsSO->Contains(remote.id);
    if (!listed && lootBoxIDsSO) lootBoxIDsSO->lootBoxJSONList.push_back(remote);
    if (!entry) {
      // The name stands in for the id until the definition arrives, and ApplyNewLootBoxDataSO
      // compares the download with it. runtimeEntries_ owns the object, so it outlives its removal
      // from the reference list.
      auto made = std::make_unique<LootBoxDataSO>();
      made->setName(remote.id);
      made->lootBoxStatus = Status::NEED_TO_DOWNLOAD;
      entry = made.get();
      runtimeEntries_.push_back(std::move(made));
      lootBoxReferenceListSO.push_back(entry);
      anyNew = true;
      requests.emplace_back(remote, entry);
    } else if (entry->lootBoxData && entry->lootBoxData->lootBoxVersion < remote.Version()) {
      // Reached only when the remote version is higher: a known 3 against a remote 4 is requested,
      // a remote 3 or 2 is not. The old definition stays in place until the new one has been read.
      entry->lootBoxStatus = Status::NEED_TO_DOWNLOAD;
      requests.emplace_back(remote, entry);
    }
  }
  for (const auto& [remote, entry] : requests) Request(remote, entry);
  // With nothing requested no download callback will come, so the report has to be made from here.
  if (!anyNew && requests.empty()) ReportIfAllDownloaded();
}

// Success and failure both end in ApplyNewLootBoxDataSO, where failure is an empty text, so the
// status is settled in one place. The references are tested before use because an answer may come
// after the helper or the entry is gone.
void LootBoxRewardsHelper::Request(const LootBoxJSON& remote, LootBoxDataSO* entry) {
  engine::Ref<LootBoxDataSO> target(entry);
  const auto failed = [this, self = engine::Ref<LootBoxRewardsHelper>(this), target] {
    if (self && target) ApplyNewLootBoxDataSO("", target.get());
  };
  if (!assetDownloader) {
    engine::Debug::LogError("[LOOTBOX] - no downloader for the definition of " + remote.id);
    failed();
    return;
  }
  assetDownloader->GetLootBoxDataJSON(
      remote.id, remote.Version(),
      [this, self = engine::Ref<LootBoxRewardsHelper>(this), target](const std::string& json) {
        if (self && target) ApplyNewLootBoxDataSO(json, target.get());
      },
      failed);
}

// Expects a non-null entry. An empty json skips the parser and keeps the general error text.
void LootBoxRewardsHelper::ApplyNewLootBoxDataSO(const std::string& json, LootBoxDataSO* dataForOverride) {
  std::string error = "it could not be read";
  std::optional<LootBoxData> read = json.empty() ? std::nullopt : LootBoxData::FromJsonText(json, error);
  const std::string id = dataForOverride->lootBoxData ? dataForOverride->lootBoxData->lootBoxID : dataForOverride->name();
  // A readable definition of another kind is refused like an unreadable one, as it would replace
  // this kind's data under the wrong id.
  if (read && read->lootBoxID != id) {
    error = "it is the definition of " + read->lootBoxID;
    read.reset();
  }
  // Neither outcome may leave the entry waiting, or the final report would never come: a kind with
  // a definition counts as done with the old one, and a kind without one leaves the list.
  if (!read) {
    if (dataForOverride->lootBoxData) {
      engine::Debug::LogError("[LOOTBOX] - the new definition of " + id + " is left out (" + error +
                              "), the built-in one stays");
      dataForOverride->lootBoxStatus = Status::DOWNLOADED;
    } else {
      engine::Debug::LogError("[LOOTBOX] - the definition of " + id + " is left out (" + error +
                              "), the kind is not offered in this visit");
      std::erase(lootBoxReferenceListSO, dataForOverride);
    }
    ReportIfAllDownloaded();
    return;
  }
  if (dataForOverride->lootBoxData) {
    // Both comparisons must be made before the next assignment replaces the old definition. Only a
    // version that rose causes a download, so a changed text alone loads no picture or prefab
    // again.
    const bool thumbRose = read->thumbVersion > dataForOverride->lootBoxData->thumbVersion;
    const bool prefabRose = read->prefabVersion > dataForOverride->lootBoxData->prefabVersion;
    dataForOverride->lootBoxData = std::move(read);
    if (thumbRose) {
      // The status is set before the request, so that an answer arriving within the call is not
      // overwritten.
      dataForOverride->thumbStatus = Status::NEED_TO_DOWNLOAD;
      DownloadLootBoxSprite(dataForOverride);
    }
    if (prefabRose) {
      dataForOverride->templateStatus = Status::NEED_TO_DOWNLOAD;
      DownloadLootBoxOpenTemplate(dataForOverride);
    }
  } else {
    dataForOverride->thumbStatus = Status::NEED_TO_DOWNLOAD;
    // The definition must be in place before either download starts, since both read the id from
    // it.
    dataForOverride->lootBoxData = std::move(read);
    DownloadLootBoxSprite(dataForOverride);
    dataForOverride->templateStatus = Status::NEED_TO_DOWNLOAD;
    DownloadLootBoxOpenTemplate(dataForOverride);
  }
  // Set last on purpose: while it still says NEED_TO_DOWNLOAD, an asset that arrives during the
  // calls above cannot set off the report before the other asset has been asked for.
  dataForOverride->lootBoxStatus = Status::DOWNLOADED;
  ReportIfAllDownloaded();
}

// Walks the whole list even after finding a pending part, so that the log shows the state of each
// kind. NOT_REQUIRED counts as done, and an empty list gives true.
bool LootBoxRewardsHelper::CheckIfAllDataDownloaded() const {
  bool all = true;
  for (const LootBoxDataSO* entry : lootBoxReferenceListSO) {
    if (!entry) continue;
    engine::Debug::Log("[LOOTBOX] - " + entry->name() + ": definition " + StatusName(entry->lootBoxStatus) +
                       ", thumb " + StatusName(entry->thumbStatus) + ", open prefab " +
                       StatusName(entry->templateStatus));
    for (Status status : {entry->lootBoxStatus, entry->thumbStatus, entry->templateStatus})
      if (status == Status::NEED_TO_DOWNLOAD) all = false;
  }
  return all;
}

void LootBoxRewardsHelper::ReportIfAllDownloaded() {
  if (syncReported_ || !CheckIfAllDataDownloaded()) return;
  // Set before the callback runs, so that a callback leading back here does not report twice.
  syncReported_ = true;
  if (allLootBoxDataDownloaded) allLootBoxDataDownloaded();
}

// Needs an entry whose definition is set. The picture goes to the thumbs manager under the id, not
// into the entry, which keeps only the status.
void LootBoxRewardsHelper::DownloadLootBoxSprite(LootBoxDataSO* entry) {
  const std::string id = entry->lootBoxData->lootBoxID;
  if (!assetDownloader) {
    engine::Debug::LogError("[LOOTBOX] - Error: Could not download thumb for lootBoxID: " + id);
    return;
  }
  engine::Ref<LootBoxDataSO> target(entry);
  assetDownloader->DownloadThumbTextureForID(
      id,
      [this, self = engine::Ref<LootBoxRewardsHelper>(this), target, id](std::shared_ptr<engine::Sprite> sprite) {
        if (!self || !target) return;
        if (thumbsManagerSO) thumbsManagerSO->SetThumbForID(id, std::move(sprite), target->lootBoxData->lootBoxName);
        target->thumbStatus = Status::DOWNLOADED;
        ReportIfAllDownloaded();
      },
      [id] { engine::Debug::LogError("[LOOTBOX] - Error: Could not download thumb for lootBoxID: " + id); });
}

// Unlike the thumb request, this one passes the version along, and the loaded object is kept in
// the entry itself.
void LootBoxRewardsHelper::DownloadLootBoxOpenTemplate(LootBoxDataSO* entry) {
  const std::string id = entry->lootBoxData->lootBoxID;
  if (!assetDownloader) {
    engine::Debug::LogError("[LOOTBOX] - Error: Could not download open prefab for lootBoxID: " + id);
    return;
  }
  engine::Ref<LootBoxDataSO> target(entry);
  assetDownloader->DownloadOpenTemplateForID(
      id, entry->lootBoxData->prefabVersion,
      [this, self = engine::Ref<LootBoxRewardsHelper>(this), target](std::shared_ptr<const engine::assets::PackageObject> object) {
        if (!self || !target) return;
        target->lootBoxOpenTemplate = std::move(object);
        target->templateStatus = Status::DOWNLOADED;
        ReportIfAllDownloaded();
      },
      [id] { engine::Debug::LogError("[LOOTBOX] - Error: Could not download open prefab for lootBoxID: " + id); });
}

// The result may be null, so callers have to test it.
std::shared_ptr<engine::Sprite> LootBoxRewardsHelper::GetLootBoxThumb(const std::string& lootBoxID) const {
  return thumbsManagerSO ? thumbsManagerSO->GetThumbForID(lootBoxID) : nullptr;
}
