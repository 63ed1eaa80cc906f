/*
 * Holds the one live localisation service and swaps its translation parser when the language
 * changes. ChangeLanguage checks the id against languagesData, SetupParser builds a parser that
 * starts loading in its constructor, and an arriving table comes back through UpdateTexts to the
 * current scene's localiser. Awake, OnDestroy and OnApplicationQuit keep the shared instance
 * right, while parser_ and replacedParsers_ own the parsers, so a slow cloud read survives a
 * further change of language.
 */
#include "foundation/localisation/GlobalLocalisationManager.h"

#include "foundation/localisation/JSONLanguageParser.h"
#include "foundation/localisation/SceneLocalisationManager.h"
#include "foundation/localisation/XMLLanguageParser.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/settings/LocalSettings.h"

bool GlobalLocalisationManager::applicationIsQuitting = false;

namespace {
const bool registered =
    engine::ProcessState::RegisterReset("GlobalLocalisationManager", [] { GlobalLocalisationManager::Reset(); });
}  // namespace

void GlobalLocalisationManager::Reset() {
  applicationIsQuitting = false;
  instance.reset();
}

// The flag is tested first, so a copy that wakes after quitting began and fills instance is still
// not handed out.
GlobalLocalisationManager* GlobalLocalisationManager::Instance() {
  if (applicationIsQuitting) return nullptr;
  return instance.get();
}

void GlobalLocalisationManager::Awake() {
  if (GlobalLocalisationManager* existing = instance.get(); existing && existing != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void GlobalLocalisationManager::OnDestroy() {
  // Parsers end with the service, and with them their waits for sign-in and their cloud reads.
  parser_.reset();
  replacedParsers_.clear();
  // A surplus copy destroyed by Awake also ends up here; it is not the one in instance, so the
  // live service stays registered.
  if (instance.get() == this) instance.reset();
}

void GlobalLocalisationManager::OnApplicationQuit() {
  applicationIsQuitting = true;
  instance.reset();
}

std::string GlobalLocalisationManager::GetTranslation(const std::string& stringID, const std::string& /*defaultText*/) {
  return stringID;
}

std::string GlobalLocalisationManager::GetTranslation(int /*ID*/, const std::string& defaultText) {
  return defaultText;
}

std::string GlobalLocalisationManager::GetTranslationAndAddTextForCodeUpdate(
    const std::string& stringID, const std::string& /*defaultText*/, engine::ui::TextGraphic* /*textComponent*/) {
  return stringID;
}

// After a change to a cloud language the new parser is current before its table arrives, so until
// then the lookup runs on a table not yet filled.
bool GlobalLocalisationManager::ContainsTranslation(const std::string& stringID) const {
  return parser_ && parser_->ContainsTranslation(stringID);
}

bool GlobalLocalisationManager::ContainsTranslation(int ID) const {
  return parser_ && parser_->ContainsTranslation(ID);
}

void GlobalLocalisationManager::setCurrentSceneLocalisationManager(SceneLocalisationManager* manager) {
  currentSceneLocalisationManager = manager;
  UpdateTexts();
}

void GlobalLocalisationManager::UpdateTexts() {
  engine::Debug::Log("POZVAO UPDATETEXTS");
  if (SceneLocalisationManager* scene = currentSceneLocalisationManager.get()) scene->ChangeTexts();
}

const Language* GlobalLocalisationManager::FindLanguage(const std::string& id) const {
  const Languages* languages = languagesData.get();
  return languages ? languages->Find(id) : nullptr;
}

void GlobalLocalisationManager::ChangeLanguage(const std::string& newLanguageID) {
  if (!FindLanguage(newLanguageID)) {
    engine::Debug::Log("NEMA JEZIK sa ID-jem: " + newLanguageID);
    return;
  }
  // languageID is set before SetupParser, which reads it to choose and build the parser. Asking
  // for the current language, "_en" at the start, loads nothing but is still saved below.
  if (newLanguageID != languageID) {
    languageID = newLanguageID;
    SetupParser();
    // A built-in table raises its change while the parser is still being constructed, when parser_
    // is the previous one; this pass runs with the new parser in place.
    UpdateTexts();
  }
  engine::LocalSettings::SetString(kCurrentLanguageKey, newLanguageID);
  engine::LocalSettings::Save();
}

void GlobalLocalisationManager::SetupParser() {
  const Language* language = FindLanguage(languageID);
  if (!language) {
    engine::Debug::LogError("No supported language has the id " + languageID +
                            "; the translation table stays as it is");
    return;
  }
  // The new parser reads a built-in table at once, before it becomes the current one.
  std::unique_ptr<LanguageParser> made;
  switch (parserType) {
    case LanguageParserType::JSONParser:
      made = std::make_unique<JSONLanguageParser>(languageID, language->IsItLoadedFromRemote);
      break;
    case LanguageParserType::XMLParser:
      made = std::make_unique<XMLLanguageParser>(languageID, language->IsItLoadedFromRemote);
      break;
  }
  if (!made) {
    engine::Debug::LogError("Unknown translation table form " + std::to_string(static_cast<int>(parserType)));
    return;
  }
  std::erase_if(replacedParsers_, [](const std::unique_ptr<LanguageParser>& old) { return !old->pending(); });
  // A parser still waiting is moved aside, because destroying it would drop its read; one that is
  // done is destroyed by the assignment below. A parser set aside is erased by a later call of
  // SetupParser, once it has its answer.
  if (parser_ && parser_->pending()) replacedParsers_.push_back(std::move(parser_));
  parser_ = std::move(made);
}
