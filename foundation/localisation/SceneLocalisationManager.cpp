/*
 * Rewrites the texts of a scene from the global service's translation table. Start hands this
 * object to the service as the current scene localiser. ChangeTexts goes through both lists,
 * looking the first up by stringID and the second by defaultText, and both paths write through
 * SetTargets. A text without a translation is left untouched. TestChangeLanguage works the other
 * way: it asks the service for a language and stores the choice in the local settings.
 */
#include "foundation/localisation/SceneLocalisationManager.h"

#include <algorithm>
#include <string>

#include "foundation/localisation/GlobalLocalisationManager.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/settings/LocalSettings.h"

namespace {

// An object may have either target, both or none; a reference that yields null is skipped.
void SetTargets(LocalisationData& object, const std::string& text) {
  if (engine::ui::Text* plain = object.textReference.get()) plain->setText(text);
  if (engine::ui::TextPro* rich = object.textMeshReference.get()) rich->SetText(text);
}

}  // namespace

void SceneLocalisationManager::Start() {
  GlobalLocalisationManager* service = GlobalLocalisationManager::Instance();
  if (!service) {
    engine::Debug::LogWarning("SceneLocalisationManager: no localisation service to register with");
    return;
  }
  service->setCurrentSceneLocalisationManager(this);
}

void SceneLocalisationManager::ChangeTexts() {
  // Copies: a rewrite may register further objects.
  const auto objects = localizationObjects;
  for (const auto& object : objects)
    if (LocalisationData* live = object.get()) ChangeText(live);
  // Goes by index and reads the size on each pass, so entries appended during a rewrite are
  // visited too and no iterator can be left dangling.
  for (std::size_t i = 0; i < localizationObjectTextSetFromCode.size(); ++i)
    if (localizationObjectTextSetFromCode[i]) ChangeTextSetFromCode(i);
}

void SceneLocalisationManager::ChangeText(LocalisationData* localisationObject) {
  GlobalLocalisationManager* service = GlobalLocalisationManager::Instance();
  if (!localisationObject || localisationObject->doNotLocalise || !service) return;
  // The lookup of a numeric id would answer the empty text here; such a text keeps what it shows.
  if (service->ContainsTranslation(localisationObject->ID)) return;
  if (service->ContainsTranslation(localisationObject->stringID))
    SetTargets(*localisationObject, GlobalLocalisationManager::GetTranslation(localisationObject->stringID, ""));
}

void SceneLocalisationManager::ChangeTextSetFromCode(std::size_t index) {
  GlobalLocalisationManager* service = GlobalLocalisationManager::Instance();
  // The index comes from the caller, so the range is checked before the element is read; an index
  // past the end does nothing.
  if (index >= localizationObjectTextSetFromCode.size() || !service) return;
  LocalisationData* object = localizationObjectTextSetFromCode[index].get();
  if (!object || object->doNotLocalise) return;
  if (service->ContainsTranslation(object->defaultText))
    SetTargets(*object, GlobalLocalisationManager::GetTranslation(object->defaultText, ""));
}

void SceneLocalisationManager::AddLocalisationObject(LocalisationData* localisationObject) {
  if (!localisationObject) return;
  // Entries are compared by the object they point to. Null was turned away above, as it would
  // match any entry whose get() yields null.
  const bool known =
      std::any_of(localizationObjects.begin(), localizationObjects.end(),
                  [&](const engine::Ref<LocalisationData>& entry) { return entry.get() == localisationObject; });
  if (!known) localizationObjects.emplace_back(localisationObject);
  // Runs for a known object too, so adding it again refreshes its text without a second entry.
  ChangeText(localisationObject);
}

void SceneLocalisationManager::TestChangeLanguage() {
  const char* key = GlobalLocalisationManager::kCurrentLanguageKey;
  std::string current;
  if (engine::LocalSettings::HasKey(key)) {
    current = engine::LocalSettings::GetString(key);
  } else {
    // With nothing stored, "_sr" counts as the current language, so the first call requests "_en".
    current = "_sr";
    engine::LocalSettings::SetString(key, current);
  }
  // Any stored value other than "_en" leads to "_en"; only "_en" leads to "_sr".
  const std::string requested = current == "_en" ? "_sr" : "_en";
  if (GlobalLocalisationManager* service = GlobalLocalisationManager::Instance()) service->ChangeLanguage(requested);
  // The choice is stored even when there is no service to carry out the change.
  engine::LocalSettings::SetString(key, requested);
}
