#pragma once
// The localisation service, kept across scene loads. Lookups answer the text the caller passes: a string id
// answers itself and a numeric id its default text, whatever language is chosen, so callers pass the display
// text as the id:
//
//   label->setText(GlobalLocalisationManager::GetTranslation("Max Level:", "Max Level:"));
//
// Behind them, ChangeLanguage loads the chosen language's translation table (built-in or from the cloud, in the
// form parserType names); the table answers ContainsTranslation and lets the scene's localiser rewrite its
// registered texts, and changes nothing the lookups answer.
//
// The first copy becomes the instance; a later copy removes its own object. Instance() is null once the
// application quits. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/localisation/LanguageParser.h"
#include "foundation/localisation/LanguageParserType.h"
#include "foundation/localisation/Languages.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"

namespace engine::ui {
class TextGraphic;
}

class SceneLocalisationManager;

class GlobalLocalisationManager : public engine::Behaviour {
 public:
  // Local settings key of the language last asked for (written, not read at start).
  static constexpr const char* kCurrentLanguageKey = "currentLanguage";

  engine::Ref<Languages> languagesData;
  LanguageParserType parserType = LanguageParserType::JSONParser;

  static bool applicationIsQuitting;
  // The live service; null once the application is quitting.
  static GlobalLocalisationManager* Instance();

  static std::string GetTranslation(const std::string& stringID, const std::string& defaultText);
  static std::string GetTranslation(int ID, const std::string& defaultText);
  // Answers the string id; the text component is left as it is.
  static std::string GetTranslationAndAddTextForCodeUpdate(const std::string& stringID, const std::string& defaultText,
                                                           engine::ui::TextGraphic* textComponent);
  // Whether the current language's table holds the id; false while no table was asked for.
  bool ContainsTranslation(const std::string& stringID) const;
  bool ContainsTranslation(int ID) const;

  const std::string& LanguageID() const { return languageID; }
  SceneLocalisationManager* CurrentSceneLocalisationManager() const { return currentSceneLocalisationManager.get(); }
  // Remembers the scene's localiser and rewrites its texts.
  void setCurrentSceneLocalisationManager(SceneLocalisationManager* manager);
  // The current translation parser; null until the language was changed.
  LanguageParser* parser() const { return parser_.get(); }

  void UpdateTexts();
  void ChangeLanguage(const std::string& newLanguageID);
  void SetupParser();

  static void Reset();  // process start state (registered with engine::ProcessState)

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  const Language* FindLanguage(const std::string& id) const;

  inline static engine::Ref<GlobalLocalisationManager> instance;
  std::string languageID = "_en";
  engine::Ref<SceneLocalisationManager> currentSceneLocalisationManager;
  std::unique_ptr<LanguageParser> parser_;
  // Parsers of earlier languages whose cloud table is still on its way; their arrival rewrites the texts too.
  std::vector<std::unique_ptr<LanguageParser>> replacedParsers_;
};
