#pragma once
// A translation table being loaded for one language, from a built-in text resource or from the cloud
// document Localisation/<language id>. The two forms (JSONLanguageParser, XMLLanguageParser) start loading in
// their constructors. A new parser binds the localisation service's UpdateTexts to dataChanged, so each arrival
// of a table rewrites the registered scene texts.
//
// A cloud table waits for the signed-in user: with one it is read at once, otherwise when sign-in succeeds.
// Reads still under way when the parser goes away are dropped.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/localisation/LanguageParserData.h"
#include "platform/engine/Event.h"

class LanguageParser {
 public:
  using SuccessCallback = std::function<void(LanguageParserData)>;
  using FailedCallback = std::function<void()>;

  virtual ~LanguageParser();
  LanguageParser(const LanguageParser&) = delete;
  LanguageParser& operator=(const LanguageParser&) = delete;

  // The table; setting it raises dataChanged.
  const LanguageParserData& parserData() const { return parserData_; }
  void setParserData(LanguageParserData data);

  engine::Event<> dataChanged;
  // The built-in text resource that was read, if any.
  std::optional<std::string> textAsset;

  virtual void ParseData(const std::string& languageId, bool loadFromRemote) = 0;
  // Reads the cloud document of the language; success gets the table, failed (if given) runs when the document
  // is missing, unreadable or the read did not complete. Exactly one of them runs, on the main thread.
  virtual void LoadDataFromCloud(const std::string& languageId, SuccessCallback successCallback,
                                 FailedCallback failedCallback = {}) = 0;

  // The table's text, or the empty text.
  std::string GetTranslation(const std::string& stringID) const;
  std::string GetTranslation(int ID) const;
  bool ContainsTranslation(const std::string& stringID) const;
  bool ContainsTranslation(int ID) const;

  // Whether the parser still waits for sign-in or for its cloud read.
  bool pending() const { return waitingForSignIn_ || readsInFlight_ > 0; }

 protected:
  LanguageParser();

  // What distinguishes the two forms.
  struct Form {
    const char* name;            // "JSON" or "XML", as the log lines write it
    const char* resourcePrefix;  // built-in table name without the language id
    const char* field;           // field of the cloud document
    std::optional<LanguageParserData> (*parse)(
        const std::string& text);  // nullopt (with an error line) when unreadable
  };

  // ParseData of either form; onCloudTable runs when a cloud table arrives (it sets parserData).
  void ParseDataAs(const Form& form, const std::string& languageId, bool loadFromRemote,
                   std::function<void(LanguageParserData)> onCloudTable);
  // LoadDataFromCloud of either form; faultText makes the error line of a failed read from the id and message.
  static void ReadCloudTable(const Form& form, const std::string& languageId, SuccessCallback successCallback,
                             FailedCallback failedCallback,
                             std::function<std::string(const std::string& id, const std::string& message)> faultText);

 private:
  void StartCloudRead(const std::string& languageId, std::function<void(LanguageParserData)> onCloudTable);

  LanguageParserData parserData_;
  engine::Subscription serviceBinding_;
  engine::Subscription signedIn_;
  bool waitingForSignIn_ = false;
  int readsInFlight_ = 0;
  // Answers that arrive after the parser is gone find this expired.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
