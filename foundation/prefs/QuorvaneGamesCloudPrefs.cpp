/*
 * Keeps values in the local settings and mirrors them, one document at a time, to the signed-in
 * user's cloud documents. Setting a value files its key in the registry of its type and marks the
 * document unsynced; an upload turns the filed keys into typed fields, and its confirmation clears
 * the mark if nothing was written meanwhile. Loading runs the other way, with the marks deciding
 * whether the device's or the cloud's copy wins. The state is shared by the whole process, and
 * Initialize must come before uploads and loads because it reads the stored registries.
 */
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string_view>

#include "foundation/prefs/DocumentSyncMarks.h"
#include "platform/cloud/auth/Auth.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/text/Culture.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/text/Strings.h"
#include "platform/settings/LocalSettings.h"

namespace QuorvaneGames::Packages {

using engine::LocalSettings;
using engine::cloud::TaskResult;
using engine::cloud::TaskStatus;

bool QuorvaneGamesCloudPrefs::IsInitialized = false;
bool QuorvaneGamesCloudPrefs::WriteToCloud = true;
engine::Event<> QuorvaneGamesCloudPrefs::OnInitialized;
PrefsKeyRegistry QuorvaneGamesCloudPrefs::intKeys;
PrefsKeyRegistry QuorvaneGamesCloudPrefs::floatKeys;
PrefsKeyRegistry QuorvaneGamesCloudPrefs::stringKeys;
bool QuorvaneGamesCloudPrefs::intKeysDictionaryInternalySaved = false;
bool QuorvaneGamesCloudPrefs::floatKeysDictionaryInternalySaved = false;
bool QuorvaneGamesCloudPrefs::stringKeysDictionaryInternalySaved = false;
// While this is set, uploads are turned away but local writes go on, so changed documents stay
// marked unsynced.
bool QuorvaneGamesCloudPrefs::HoldUploads = false;

namespace {

// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool registered = engine::ProcessState::RegisterReset("QuorvaneGamesCloudPrefs", [] {
  QuorvaneGamesCloudPrefs::Reset();
});

constexpr const char* kClassName = "QuorvaneGamesCloudPrefs";

// One registry with its stored copy and its saved flag, so the three types share one code path.
struct Registry {
  // References to the class's static members: a Registry passed by value still changes the shared
  // registry and flag.
  PrefsKeyRegistry& keys;
  bool& saved;
  const char* storedKey;
};

// The type letters of the cloud field names, in registry order: int, float, text.
constexpr char kTypeLetters[] = {'i', 'f', 's'};

Registry RegistryFor(char letter) {
  using Prefs = QuorvaneGamesCloudPrefs;
  switch (letter) {
    case 'i': return {Prefs::intKeys, Prefs::intKeysDictionaryInternalySaved, Prefs::kIntRegistryKey};
    case 'f': return {Prefs::floatKeys, Prefs::floatKeysDictionaryInternalySaved, Prefs::kFloatRegistryKey};
    // Covers 's'. Callers pass only the three type letters, so no other letter arrives here.
    default: return {Prefs::stringKeys, Prefs::stringKeysDictionaryInternalySaved, Prefs::kStringRegistryKey};
  }
}

DocumentSyncMarks& Unsynced() {
  static DocumentSyncMarks marks(QuorvaneGamesCloudPrefs::kUnsyncedDocumentsKey);
  return marks;
}

DocumentSyncMarks& SyncedOnce() {
  static DocumentSyncMarks marks(QuorvaneGamesCloudPrefs::kSyncedDocumentsKey);
  return marks;
}

// Writes per document in this process, so that a confirmation clears the unsynced mark only when no write
// came after the upload was built.
std::map<std::string, std::uint64_t>& WriteCounts() {
  static std::map<std::string, std::uint64_t> counts;
  return counts;
}

// Whether this process has loaded the user's documents from the server: from then on the device knows the
// cloud's state, so a document it changes counts as synced once (it was applied or found missing).
bool& Reconciled() {
  static bool reconciled = false;
  return reconciled;
}

// A local change of the document: its marks go into the same commit as the value.
void MarkChanged(const std::string& document) {
  Unsynced().Add(document);
  // Before a server load the document gets no synced-once mark, so the cloud's copy, if there is
  // one, later replaces changes made on a device that never synced it.
  if (Reconciled()) SyncedOnce().Add(document);
  ++WriteCounts()[document];
}

// The cloud holds the document as this device has it.
void MarkSynced(const std::string& document) {
  // Changes the marks without flushing them; the callers save afterwards.
  Unsynced().Remove(document);
  SyncedOnce().Add(document);
}

void LogNotInitialized() { engine::Debug::LogError(std::string(kClassName) + " NOT INITIALIZED. Call Initialization()"); }

std::string SignedInUserId() {
  auto user = engine::cloud::Auth::DefaultInstance().currentUser();
  return user ? user->userId : std::string();
}

// Writes the value under the key after filing it in the registry; refuses names that would break the
// registries' stored text or the cloud field names.
template <class Write>
void FileAndWrite(Registry registry, const std::string& document, const std::string& key, const char* operation,
                  Write write) {
  if (!QuorvaneGamesCloudPrefs::IsValidName(document) || !QuorvaneGamesCloudPrefs::IsValidName(key)) {
    engine::Debug::LogError(std::string(kClassName) + "." + operation + " refused key \"" + key + "\" of document \"" +
                            document + "\": names must be non-empty and must not contain '#', '!' or ','");
    return;
  }
  // Only a newly filed key makes the stored registry text out of date. The text itself is
  // rewritten later, by SaveDictionariesToPrefs.
  if (registry.keys.File(document, key)) registry.saved = false;
  write();
  MarkChanged(document);
  // One flush after both steps commits the value and its unsynced mark together, so a changed
  // value is not left on disk without its mark.
  LocalSettings::Save();
}

// Cloud values are outside input: numbers are taken from the typed value, texts read in the invariant form
// only (digits, one '.' decimal point, no group separators), so "1,5" is refused rather than read as 15.
std::optional<int> ReadInt(const engine::cloud::Value& value) {
  std::optional<std::int64_t> number = value.AsInteger();
  if (!number && value.kind() == engine::cloud::Value::Kind::Text) {
    number = engine::Strings::ParseInt<std::int64_t>(*value.AsText());
  }
  // The range is checked in 64 bits before narrowing: 2147483648 is refused instead of turning
  // into a negative number.
  if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*number);
}

std::optional<float> ReadFloat(const engine::cloud::Value& value) {
  std::optional<double> number;
  if (value.kind() == engine::cloud::Value::Kind::Text) {
    // Kept in a named string because the view below points into it.
    const std::string stored = *value.AsText();
    std::string_view text = stored;
    // A leading plus sign is accepted by cutting it off, so "+1.5" is parsed as "1.5".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    number = engine::Strings::ParseFloat(text);
  } else {
    number = value.AsDouble();
  }
  // A finite double can still be too large for a float, and converting it would be undefined: 1e39
  // is refused here.
  if (!number || !std::isfinite(*number) || std::fabs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*number);
}

// Logs the outcome and calls the one callback that fits it; either callback may be empty.
void ReportWrite(const std::string& document, const engine::cloud::WriteResult& result,
                 const QuorvaneGamesCloudPrefs::SuccessCallback& onSuccess,
                 const QuorvaneGamesCloudPrefs::FailureCallback& onFailure) {
  switch (result.status) {
    case TaskStatus::Faulted:
      engine::Debug::LogError("Error while trying to write " + document + " to user dataCollection! " + result.error);
      if (onFailure) onFailure(result);
      return;
    case TaskStatus::Cancelled:
      engine::Debug::LogError("Setting document " + document + " is canceled");
      if (onFailure) onFailure(result);
      return;
    case TaskStatus::Completed:
      engine::Debug::Log("Document " + document + " successfully set!");
      if (onSuccess) onSuccess();
      return;
  }
}

TaskResult NoUser() { return TaskResult{TaskStatus::Faulted, "No signed-in user"}; }

}  // namespace

// Clears only what this process holds in memory. The stored values, registry texts and sync marks
// stay in the local settings, and Initialize has to run again before the next upload.
void QuorvaneGamesCloudPrefs::Reset() {
  IsInitialized = false;
  WriteToCloud = true;
  OnInitialized.Clear();
  intKeys.Clear();
  floatKeys.Clear();
  stringKeys.Clear();
  intKeysDictionaryInternalySaved = false;
  floatKeysDictionaryInternalySaved = false;
  stringKeysDictionaryInternalySaved = false;
  HoldUploads = false;
  WriteCounts().clear();
  Reconciled() = false;
}

bool QuorvaneGamesCloudPrefs::IsUnsynced(const std::string& document) { return Unsynced().Contains(document); }

bool QuorvaneGamesCloudPrefs::HasSyncedOnce(const std::string& document) { return SyncedOnce().Contains(document); }

std::vector<std::string> QuorvaneGamesCloudPrefs::UnsyncedDocuments() { return Unsynced().Names(); }

// '#', '!' and ',' separate the parts of the registry text, ',' also separates the sync marks, and
// '#' ends the type letter in cloud field names.
bool QuorvaneGamesCloudPrefs::IsValidName(const std::string& name) {
  return !name.empty() && name.find_first_of("#!,") == std::string::npos;
}

std::string QuorvaneGamesCloudPrefs::DocumentPath(const std::string& document) {
  const std::string userId = SignedInUserId();
  // An empty path tells the caller that nobody is signed in; it must be checked before the
  // database is used.
  if (userId.empty()) return {};
  return "users/" + userId + "/dataCollection/" + document;
}

void QuorvaneGamesCloudPrefs::Initialize(bool writeToCloud) {
  WriteToCloud = writeToCloud;
  // Merges the stored registries into memory, so keys filed before this call are kept. The flag
  // and the event come afterwards, so listeners can already upload with complete registries.
  LoadDictionariesFromPrefs();
  IsInitialized = true;
  OnInitialized.Raise();
}

// Reading needs neither a document nor Initialize: the key alone finds the local value, so two
// documents that file the same int key share one number.
int QuorvaneGamesCloudPrefs::GetInt(const std::string& key, int defaultValue) {
  return LocalSettings::GetInt(key, defaultValue);
}

float QuorvaneGamesCloudPrefs::GetFloat(const std::string& key, float defaultValue) {
  return LocalSettings::GetFloat(key, defaultValue);
}

std::string QuorvaneGamesCloudPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return LocalSettings::GetString(key, defaultValue);
}

void QuorvaneGamesCloudPrefs::SetInt(const std::string& document, const std::string& key, int value) {
  FileAndWrite(RegistryFor('i'), document, key, "SetInt", [&] { LocalSettings::SetInt(key, value); });
}

void QuorvaneGamesCloudPrefs::SetFloat(const std::string& document, const std::string& key, float value) {
  FileAndWrite(RegistryFor('f'), document, key, "SetFloat", [&] { LocalSettings::SetFloat(key, value); });
}

void QuorvaneGamesCloudPrefs::SetString(const std::string& document, const std::string& key, const std::string& value) {
  FileAndWrite(RegistryFor('s'), document, key, "SetString", [&] { LocalSettings::SetString(key, value); });
}

void QuorvaneGamesCloudPrefs::DeleteKey(const std::string& document, const std::string& key) {
  // The caller doesn't name the value's type, so the key is taken out of all three registries. The
  // next upload is built from the filed keys and no longer includes it.
  for (char letter : kTypeLetters) {
    Registry registry = RegistryFor(letter);
    if (registry.keys.Unfile(document, key)) registry.saved = false;
  }
  LocalSettings::DeleteKey(key);
  MarkChanged(document);
}

void QuorvaneGamesCloudPrefs::SaveDictionariesToPrefs() {
  // Before Initialize the stored copies have not been read yet; writing the partial in-memory registries
  // would drop every key filed by earlier runs.
  if (!IsInitialized) return;
  bool changed = false;
  for (char letter : kTypeLetters) {
    Registry registry = RegistryFor(letter);
    // The flags start false and loading doesn't set them, so the first save after a start writes
    // all three texts; later ones write only registries that changed.
    if (registry.saved) continue;
    LocalSettings::SetString(registry.storedKey, registry.keys.ToText());
    registry.saved = true;
    changed = true;
  }
  if (changed) LocalSettings::Save();
}

void QuorvaneGamesCloudPrefs::LoadDictionariesFromPrefs() {
  for (char letter : kTypeLetters) {
    Registry registry = RegistryFor(letter);
    // FileFromText only adds keys, so loading twice does no harm.
    registry.keys.FileFromText(LocalSettings::GetString(registry.storedKey, ""));
  }
}

void QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(const std::string& document, SuccessCallback onSuccess,
                                                        FailureCallback onFailure) {
  // The registries are kept locally whether or not this run mirrors to the cloud.
  SaveDictionariesToPrefs();
  // This return and the next call neither callback. The refusals further down, for held uploads
  // and a missing user, report through onFailure.
  if (!WriteToCloud) return;
  if (!IsInitialized) {
    LogNotInitialized();
    return;
  }
  if (HoldUploads) {
    const TaskResult held{TaskStatus::Faulted, "Uploads wait until the cloud copy has been loaded"};
    engine::Debug::LogWarning("Document " + document + " kept on the device: " + held.error);
    if (onFailure) onFailure(held);
    return;
  }

  engine::cloud::Fields fields;
  // The type letter goes in front of the key, so the int key "coins" becomes the field "i#coins".
  // A filed key with no local value goes up as 0 or as empty text.
  for (const std::string& key : intKeys.Keys(document))
    fields["i#" + key] = engine::cloud::Value(static_cast<std::int64_t>(LocalSettings::GetInt(key, 0)));
  for (const std::string& key : floatKeys.Keys(document))
    fields["f#" + key] = engine::cloud::Value(static_cast<double>(LocalSettings::GetFloat(key, 0.0f)));
  for (const std::string& key : stringKeys.Keys(document))
    fields["s#" + key] = engine::cloud::Value(LocalSettings::GetString(key, ""));
  fields[kClientTimestampField] = engine::cloud::Value(engine::Clock::UtcNow());

  const std::string path = DocumentPath(document);
  if (path.empty()) {
    engine::Debug::LogError("Error while trying to write " + document + " to user dataCollection! " + NoUser().error);
    if (onFailure) onFailure(NoUser());
    return;
  }
  auto& database = engine::cloud::DocumentDatabase::DefaultInstance();
  // Taken before the upload starts, for comparison on confirmation. If the count is 3 here and a
  // SetInt makes it 4 meanwhile, the confirmed copy is already old: the document stays unsynced
  // and is only noted as synced once.
  const std::uint64_t writes = WriteCounts()[document];
  // Everything is captured by value, because the callback may run after this call has returned.
  database.Set(path, std::move(fields), [document, writes, onSuccess = std::move(onSuccess),
                                         onFailure = std::move(onFailure)](const engine::cloud::WriteResult& result) {
    // A failed or cancelled write leaves the marks alone, so the document still counts as unsynced
    // and a later server load can send it again.
    if (result.ok()) {
      if (WriteCounts()[document] == writes)
        MarkSynced(document);
      else
        SyncedOnce().Add(document);
      LocalSettings::Save();
    }
    ReportWrite(document, result, onSuccess, onFailure);
  });
  // The server stamps its own time; the database applies writes to one document in the order issued.
  database.Update(path, {{kServerTimestampField, engine::cloud::Value::ServerTimestamp()}}, nullptr);
}

std::vector<std::string> QuorvaneGamesCloudPrefs::FiledDocuments() {
  // A document can be filed in several registries, but its name is listed once, at its first
  // appearance.
  std::vector<std::string> names;
  for (const PrefsKeyRegistry* registry : {&intKeys, &stringKeys, &floatKeys})
    for (const auto& document : registry->documents())
      if (std::find(names.begin(), names.end(), document.name) == names.end()) names.push_back(document.name);
  return names;
}

void QuorvaneGamesCloudPrefs::UpdateAllUserDataToCloud(SuccessCallback onSuccess, FailureCallback onFailure) {
  // The callbacks are handed to each upload, so with three documents onSuccess can run three
  // times; there is no single call for the whole set.
  for (const std::string& name : FiledDocuments()) UpdateDataToCloudDocument(name, onSuccess, onFailure);
}

// Writes the cloud's values without marking the document as changed, since the device is only
// catching up. Local keys that the fields don't mention keep their values, and the sync marks are
// left to the caller.
void QuorvaneGamesCloudPrefs::SetPrefsFromDocument(const std::string& document, const engine::cloud::Fields& fields) {
  if (!IsInitialized) {
    LogNotInitialized();
    return;
  }
  // The name goes into the registry text, so an id with a separator in it has to be stopped before
  // any key is filed.
  if (!IsValidName(document)) {
    engine::Debug::LogError(std::string(kClassName) + " skipped the cloud document \"" + document +
                            "\": document names must not contain '#', '!' or ','");
    return;
  }
  auto skip = [&](const std::string& field, const std::string& why) {
    engine::Debug::LogError(std::string(kClassName) + " skipped the field \"" + field + "\" of document " + document +
                            ": " + why);
  };
  for (const auto& [name, value] : fields) {
    // "<type letter>#<key>"; other fields ("clientTimestamp", "timestamp") carry no stored value.
    const std::size_t first = name.find('#');
    // A first '#' at position 1 means exactly one character stands before it, so name[0] exists.
    // "coins" gives npos and "ab#c" gives 2, and both are passed over.
    if (first != 1 || std::string_view("ifs").find(name[0]) == std::string_view::npos) continue;
    const char letter = name[0];
    // Anything from a second '#' on is ignored: "i#coins#x" gives the key "coins".
    const std::size_t second = name.find('#', first + 1);
    const std::string key = name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    // The cut-out key can still be empty, as in "i##x", or hold '!' or ','.
    if (!IsValidName(key)) {
      skip(name, "not a usable key");
      continue;
    }
    if (letter == 's') {
      LocalSettings::SetString(key, value.ToText());
    } else if (letter == 'i') {
      auto number = ReadInt(value);
      if (!number) {
        skip(name, "\"" + value.ToText() + "\" is not a 32-bit integer");
        // Skips the filing below as well, so a refused number leaves both the local value and the
        // registry as they were.
        continue;
      }
      LocalSettings::SetInt(key, *number);
    } else {
      auto number = ReadFloat(value);
      if (!number) {
        skip(name, "\"" + value.ToText() + "\" is not a number");
        continue;
      }
      LocalSettings::SetFloat(key, *number);
    }
    // Filed under the document, so that its next upload keeps the restored key in the cloud.
    Registry registry = RegistryFor(letter);
    if (registry.keys.File(document, key)) registry.saved = false;
  }
  LocalSettings::Save();
}

void QuorvaneGamesCloudPrefs::LoadAllUserDataFromCloud(SuccessCallback onSuccess, FailureCallback onFailure) {
  const std::string userId = SignedInUserId();
  if (userId.empty()) {
    engine::Debug::LogError("Loading user data documents failed " + NoUser().error);
    if (onFailure) onFailure(NoUser());
    return;
  }
  engine::cloud::DocumentDatabase::DefaultInstance().List(
      "users/" + userId + "/dataCollection", engine::cloud::Source::Default,
      [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const engine::cloud::QueryResult& result) {
        TaskResult failure{result.status, result.error};
        // A cached answer on a device with no synced document can't show whether the user has
        // cloud data, so it is reported as a failure rather than as an empty account.
        if (result.status == TaskStatus::Completed && result.fromCache && SyncedOnce().Names().empty())
          failure = {TaskStatus::Faulted, "the server could not be reached and this device has never synced"};
        if (!failure.ok()) {
          engine::Debug::LogError("Loading user data documents failed " + failure.error);
          if (onFailure) onFailure(failure);
          return;
        }
        const bool fromServer = !result.fromCache;
        std::vector<std::string> deviceWins;
        for (const auto& document : result.documents) {
          // An unsynced document keeps the device's copy when the answer came from the cache, or
          // when this device has synced it before. If the server answers and it was never synced
          // here, the cloud's copy replaces the local values.
          if (IsUnsynced(document.id) && (!fromServer || HasSyncedOnce(document.id))) {
            engine::Debug::Log("Document " + document.id + " has changes not in the cloud yet; the device's copy is kept");
            // Only a server answer queues the upload; after a cached one the document just stays
            // unsynced.
            if (fromServer) deviceWins.push_back(document.id);
            continue;
          }
          SetPrefsFromDocument(document.id, document.fields);
          // A cached copy is applied too, but it proves nothing about the server's state, so the
          // marks then stay unchanged.
          if (fromServer) MarkSynced(document.id);
        }
        if (fromServer) {
          // Documents the cloud does not have yet: found missing counts as synced, so their changes go up.
          std::vector<std::string> local = FiledDocuments();
          // Adds changed documents that no registry lists, such as one whose last key was deleted
          // in an earlier run: documents without keys are not restored from the registry text.
          for (const std::string& name : UnsyncedDocuments())
            if (std::find(local.begin(), local.end(), name) == local.end()) local.push_back(name);
          for (const std::string& name : local) {
            const bool inCloud = std::any_of(result.documents.begin(), result.documents.end(),
                                             [&](const engine::cloud::DocumentSnapshot& d) { return d.id == name; });
            if (inCloud) continue;
            SyncedOnce().Add(name);
            if (IsUnsynced(name)) deviceWins.push_back(name);
          }
          // From here on MarkChanged also gives changed documents the synced-once mark, so their
          // local changes win at the next server load.
          Reconciled() = true;
          LocalSettings::Save();
        }
        engine::Debug::Log("All user data loaded from the cloud");
        if (onSuccess) onSuccess();
        // Comes after the marks are saved and after onSuccess, so a caller that lifts HoldUploads
        // in that callback lets these uploads through.
        for (const std::string& name : deviceWins) UpdateDataToCloudDocument(name);
      });
}

// Asks the server for one document and applies its fields without consulting the sync marks: local
// values under the same keys are overwritten, and the marks stay as they were.
void QuorvaneGamesCloudPrefs::LoadDataFromCloudDocument(const std::string& document, SuccessCallback onSuccess,
                                                        FailureCallback onFailure) {
  const std::string path = DocumentPath(document);
  if (path.empty() || !IsValidName(document)) {
    // Both refusals are made before any request, and a missing user is reported ahead of an
    // unusable name.
    const TaskResult refused{TaskStatus::Faulted, path.empty() ? NoUser().error : "Not a document name: " + document};
    engine::Debug::LogError("Couldnt load prefs from " + document + " document: " + refused.error);
    if (onFailure) onFailure(refused);
    return;
  }
  engine::cloud::DocumentDatabase::DefaultInstance().Get(
      path, engine::cloud::Source::Server,
      [document, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
          const engine::cloud::DocumentResult& result) {
        if (result.status != TaskStatus::Completed) {
          if (onFailure) onFailure(TaskResult{result.status, result.error});
          return;
        }
        // A missing document counts as a failure here, whereas the full load treats it as one the
        // device still has to send.
        if (!result.document.exists) {
          engine::Debug::LogError("Couldnt load prefs from " + document + " document, it doesnt exists!");
          if (onFailure) onFailure(TaskResult{TaskStatus::Faulted, "Document does not exist"});
          return;
        }
        SetPrefsFromDocument(document, result.document.fields);
        if (onSuccess) onSuccess();
      });
}

}  // namespace QuorvaneGames::Packages
