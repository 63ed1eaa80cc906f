/*
 * Loads one language's table and tells the localisation service when it is there. ParseDataAs
 * either reads a built-in resource on the spot or goes to the cloud, at once with a signed-in user
 * and otherwise from the sign-in event. A cloud read passes through StartCloudRead, the form's
 * LoadDataFromCloud and ReadCloudTable, then returns through onCloudTable. Both routes end in
 * setParserData, whose event makes the service rewrite its texts. waitingForSignIn_ and
 * readsInFlight_ record what is outstanding, and life_ lets late answers notice that the parser is
 * gone.
 */
#include "foundation/localisation/LanguageParser.h"

#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "foundation/localisation/GlobalLocalisationManager.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Resources.h"

// The service is looked up once, here, and tested again at each raise; with no service the table
// is still stored, but no texts are rewritten. The pure virtual loading functions cannot be called
// from this constructor, so the derived ones start the loading.
LanguageParser::LanguageParser() {
  engine::Ref<GlobalLocalisationManager> service = GlobalLocalisationManager::Instance();
  serviceBinding_ = dataChanged.Subscribe([service] {
    if (GlobalLocalisationManager* live = service.get()) live->UpdateTexts();
  });
}

LanguageParser::~LanguageParser() = default;

void LanguageParser::setParserData(LanguageParserData data) {
  // The table is replaced before the event is raised, so listeners that look up texts already see
  // the new one.
  parserData_ = std::move(data);
  dataChanged.Raise();
}

// A missing id answers the empty text, which looks the same as an entry whose text is empty;
// ContainsTranslation tells them apart.
std::string LanguageParser::GetTranslation(const std::string& stringID) const {
  auto found = parserData_.dictionaryStringIDTranslations.find(stringID);
  return found == parserData_.dictionaryStringIDTranslations.end() ? std::string() : found->second;
}

std::string LanguageParser::GetTranslation(int ID) const {
  auto found = parserData_.dictionaryIDTranslations.find(ID);
  return found == parserData_.dictionaryIDTranslations.end() ? std::string() : found->second;
}

bool LanguageParser::ContainsTranslation(const std::string& stringID) const {
  return parserData_.dictionaryStringIDTranslations.contains(stringID);
}

bool LanguageParser::ContainsTranslation(int ID) const { return parserData_.dictionaryIDTranslations.contains(ID); }

void LanguageParser::ParseDataAs(const Form& form, const std::string& languageId, bool loadFromRemote,
                                 std::function<void(LanguageParserData)> onCloudTable) {
  if (!loadFromRemote) {
    const std::string resource = form.resourcePrefix + languageId;
    std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) {
      engine::Debug::LogError("Built-in translation table " + resource + " is missing");
      return;
    }
    // Set before parsing, so textAsset holds the text that was read even when it turns out to be
    // unreadable and parserData_ stays unchanged.
    textAsset = *text;
    std::optional<LanguageParserData> table = form.parse(*text);
    if (!table) {
      engine::Debug::LogError("Built-in translation table " + resource + " could not be read; no texts change");
      return;
    }
    setParserData(std::move(*table));
    return;
  }

  if (QuorvaneGamesCloudAuthentication::User) {
    StartCloudRead(languageId, std::move(onCloudTable));
    return;
  }
  // Set while no read is counted yet, so that pending() is true during the wait and the service
  // sets this parser aside instead of destroying it when the language changes again.
  waitingForSignIn_ = true;
  signedIn_ = QuorvaneGamesCloudAuthentication::signedInSuccessfulyEvent.Subscribe(
      [this, languageId, onCloudTable = std::move(onCloudTable)] {
        waitingForSignIn_ = false;
        StartCloudRead(languageId, onCloudTable);
      });
}

void LanguageParser::StartCloudRead(const std::string& languageId,
                                    std::function<void(LanguageParserData)> onCloudTable) {
  // Counted before the call, so an answer given inside LoadDataFromCloud still takes the count
  // from 1 back to 0 rather than below zero. The callbacks hold only a weak_ptr to life_, so they
  // do not prolong the parser's life.
  ++readsInFlight_;
  std::weak_ptr<int> alive = life_;
  LoadDataFromCloud(
      languageId,
      [this, alive, onCloudTable](LanguageParserData table) {
        // This test must come before any use of a member, since this may point to a destroyed
        // parser. The count then drops before the table is handed on, so listeners of dataChanged
        // no longer see this read as pending.
        if (alive.expired()) return;
        --readsInFlight_;
        onCloudTable(std::move(table));
      },
      [this, alive] {
        if (!alive.expired()) --readsInFlight_;
      });
}

void LanguageParser::ReadCloudTable(const Form& form, const std::string& languageId, SuccessCallback successCallback,
                                    FailedCallback failedCallback,
                                    std::function<std::string(const std::string&, const std::string&)> faultText) {
  // The answer may come after this function has returned, so the callback owns copies of what it
  // needs from form and the id. It uses no parser member, which leaves the check for a living
  // parser to the callbacks passed in.
  const std::string formName = form.name;
  const std::string field = form.field;
  auto parse = form.parse;
  engine::cloud::DocumentDatabase::DefaultInstance().Get(
      "Localisation/" + languageId, [languageId, formName, field, parse, successCallback = std::move(successCallback),
                                     failedCallback = std::move(failedCallback),
                                     faultText = std::move(faultText)](const engine::cloud::DocumentResult& result) {
        auto fail = [&](const std::string& error) {
          engine::Debug::LogError(error);
          if (failedCallback) failedCallback();
        };
        // Each way out runs one callback: the failures go through fail and return, and only
        // Present goes on to the field and the parse. StartCloudRead relies on this, as its count
        // drops once per answer.
        switch (result.outcome()) {
          case engine::cloud::DocumentOutcome::Faulted:
            fail(faultText(languageId, result.error));
            return;
          case engine::cloud::DocumentOutcome::Cancelled:
            fail("Reading document " + languageId + " " + formName + " from Localisation Collection is canceled");
            return;
          case engine::cloud::DocumentOutcome::Missing:
            fail("Document " + languageId + " " + formName + " doesn't exists in Localisation Collection");
            return;
          case engine::cloud::DocumentOutcome::Present:
            break;
        }
        engine::Debug::Log("Document " + languageId + " " + formName +
                           " successfully red from Localisation Collection!");
        const engine::cloud::Value* value = result.document.Get(field);
        // An absent field and a field that is not text both end as nullopt here and share one
        // error line.
        std::optional<std::string> text = value ? value->AsText() : std::nullopt;
        if (!text) {
          fail("Document " + languageId + " in Localisation Collection has no text field \"" + field + "\"");
          return;
        }
        engine::Debug::Log(*text);
        std::optional<LanguageParserData> table = parse(*text);
        if (!table) {
          fail("Document " + languageId + " " + formName + " from Localisation Collection could not be read");
          return;
        }
        if (successCallback) successCallback(std::move(*table));
      });
}
