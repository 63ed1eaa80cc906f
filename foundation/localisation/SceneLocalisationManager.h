#pragma once
// The localiser of one scene: it registers with the localisation service when it starts and rewrites its
// registered texts each time the service's translation table changes.
//
// localizationObjects are texts known by their ids; localizationObjectTextSetFromCode are texts that code fills
// and that are known by their default text. A text whose numeric id the table holds keeps what it shows.

#include <cstddef>
#include <vector>

#include "foundation/localisation/LocalisationData.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"

class SceneLocalisationManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<LocalisationData>> localizationObjects;
  std::vector<engine::Ref<LocalisationData>> localizationObjectTextSetFromCode;

  void ChangeTexts();
  void ChangeText(LocalisationData* localisationObject);
  void ChangeTextSetFromCode(std::size_t index);
  // Adds the object to localizationObjects unless it is there already, then rewrites it.
  void AddLocalisationObject(LocalisationData* localisationObject);
  // Switches between "_en" and "_sr" (a control in a scene may call it).
  void TestChangeLanguage();

 protected:
  void Start() override;
};
