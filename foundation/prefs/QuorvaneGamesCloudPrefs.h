#pragma once
// The game's one persistence interface. Reads go by key and answer from the local settings; writes name the
// document the key belongs to, store the value locally at once and file the key under that document. A whole
// document can be mirrored to the signed-in user's cloud copy, users/<user id>/dataCollection/<document>, and
// every cloud copy can be applied back to the local settings (the cloud copy wins).
//
//   QuorvaneGamesCloudPrefs::SetInt("global", "MusicOn", 1);
//   QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument("global");
//   int musicOn = QuorvaneGamesCloudPrefs::GetInt("MusicOn", 1);
//
// Each document carries two persisted marks: "unsynced" (set in the same local commit as any value filed under
// it, cleared when an upload of it is confirmed) and "synced once" (this device loaded it, found it missing in
// the cloud, or uploaded it with confirmation; after a load from the server in this process every changed
// document counts, since the device has seen the cloud's copy). An unsynced mark counts only for a document synced once: at the
// start's load such a document is uploaded (the device's copy wins) instead of its cloud copy being applied.
//
// Cloud field names are the type letter, '#' and the key ("i#MusicOn", "f#Volume", "s#PlayerName"), plus
// "clientTimestamp" (the device clock) and "timestamp" (the server's own time). Keys and document names must
// not contain '#', '!' or ','; writes that name one are refused with an error line.
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "foundation/prefs/PrefsKeyRegistry.h"
#include "platform/cloud/CloudResults.h"
#include "platform/engine/Event.h"

namespace QuorvaneGames::Packages {

class QuorvaneGamesCloudPrefs {
 public:
  using SuccessCallback = std::function<void()>;
  // Receives the failed operation with its error.
  using FailureCallback = std::function<void(const engine::cloud::TaskResult&)>;

  // Field names of the cloud copy that are not stored values.
  static constexpr const char* kClientTimestampField = "clientTimestamp";
  static constexpr const char* kServerTimestampField = "timestamp";
  // Local keys of the registries' stored copies.
  static constexpr const char* kIntRegistryKey = "PrefsIntDictionaryInternal";
  static constexpr const char* kFloatRegistryKey = "PrefsFloatDictionaryInternal";
  static constexpr const char* kStringRegistryKey = "PrefsStringDictionaryInternal";
  // Local keys of the documents' sync marks.
  static constexpr const char* kUnsyncedDocumentsKey = "PrefsUnsyncedDocumentsInternal";
  static constexpr const char* kSyncedDocumentsKey = "PrefsSyncedDocumentsInternal";

  // Process-wide state.
  static bool IsInitialized;
  static bool WriteToCloud;
  static engine::Event<> OnInitialized;
  static PrefsKeyRegistry intKeys;
  static PrefsKeyRegistry floatKeys;
  static PrefsKeyRegistry stringKeys;
  static bool intKeysDictionaryInternalySaved;
  static bool floatKeysDictionaryInternalySaved;
  static bool stringKeysDictionaryInternalySaved;
  // While set, upload requests keep everything local (the documents stay unsynced) and report failure: the
  // gate holds uploads until the cloud copy was loaded, so nothing unreconciled overwrites it.
  static bool HoldUploads;

  // Sets WriteToCloud, loads the registries from their stored copies and opens the store.
  static void Initialize(bool writeToCloud);

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  // Files the key under the document, writes the value and flushes the local settings. No upload.
  static void SetInt(const std::string& document, const std::string& key, int value);
  static void SetFloat(const std::string& document, const std::string& key, float value);
  static void SetString(const std::string& document, const std::string& key, const std::string& value);
  // Unfiles the key from the document in every registry and deletes the local value; no flush, no upload.
  static void DeleteKey(const std::string& document, const std::string& key);

  // Replaces the cloud copy of one document with the document's filed keys.
  static void UpdateDataToCloudDocument(const std::string& document, SuccessCallback onSuccess = {},
                                        FailureCallback onFailure = {});
  // Every document named in any registry: those of the int registry, then text, then float, each once.
  static std::vector<std::string> FiledDocuments();
  // Uploads every filed document; each callback runs once per document.
  static void UpdateAllUserDataToCloud(SuccessCallback onSuccess = {}, FailureCallback onFailure = {});
  // Reads every cloud copy of the user's documents. Answered by the server: each document is applied and
  // marked synced once, except an unsynced one that counts, which is uploaded instead; a locally filed
  // document missing in the cloud counts as synced once (and is uploaded when unsynced). Answered by the device
  // cache (offline): unsynced documents are kept, the others applied, nothing is marked or uploaded; a device
  // that never synced anything takes no cache answer and fails, so it never builds on an empty cache.
  static void LoadAllUserDataFromCloud(SuccessCallback onSuccess = {}, FailureCallback onFailure = {});
  // Applies one document's cloud copy (read from the server only).
  static void LoadDataFromCloudDocument(const std::string& document, SuccessCallback onSuccess = {},
                                        FailureCallback onFailure = {});

  // Applies a cloud copy's fields to the local settings and files the applied keys under the document.
  static void SetPrefsFromDocument(const std::string& document, const engine::cloud::Fields& fields);
  // Writes every changed registry to its stored copy and flushes (only once the registries were loaded).
  static void SaveDictionariesToPrefs();
  static void LoadDictionariesFromPrefs();

  // The documents' sync marks.
  static bool IsUnsynced(const std::string& document);
  static bool HasSyncedOnce(const std::string& document);
  static std::vector<std::string> UnsyncedDocuments();

  // users/<user id>/dataCollection/<document> for the signed-in user; empty when nobody is signed in.
  static std::string DocumentPath(const std::string& document);
  // Whether the name can be a key or a document name: not empty, no '#', '!' or ','.
  static bool IsValidName(const std::string& name);

  static void Reset();  // process start state (registered with engine::ProcessState)
};

}  // namespace QuorvaneGames::Packages
