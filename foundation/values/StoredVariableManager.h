#pragma once
// Keeps lists of value assets in the store, each under its own key in the document "PlayerPrefsVariableManager".
//
// It reads the stored values once the store's gate has opened (the cloud copy is in by then), never saves
// before that read, and from then on saves an asset as soon as it changes (the header, the wallet's one
// writer, sets the assets) as well as when the app goes to the background (saveOnPause), quits or the
// component is deactivated (saveOnQuit). A value equal to its stored one is not written again; a change
// uploads the document when it wrote something, a save at a trigger always uploads it.
//
// Scene set-up: the two value lists with their keys at the same index (intPrefsNames, floatPrefsNames),
// updateVariables, and the two flags. Unset entries are skipped; an entry without a key is skipped with an
// error line.

#include <string>
#include <vector>

#include "foundation/values/FloatVariable.h"
#include "foundation/values/IntVariable.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Ref.h"

class StoredVariableManager : public engine::Behaviour {
 public:
  static constexpr const char* kDocument = "PlayerPrefsVariableManager";

  enum class SaveIntType { money = 0, energy = 1 };

  bool saveOnPause = true;
  bool saveOnQuit = true;
  std::vector<engine::Ref<IntVariable>> intVariables;
  std::vector<engine::Ref<FloatVariable>> floatVariables;
  std::vector<engine::Ref<FloatVariable>> updateVariables;
  std::vector<std::string> intPrefsNames;
  std::vector<std::string> floatPrefsNames;

  // Sets each listed asset to its stored value, or raises its event with its current value when the key has
  // none.
  void ReadData();
  // Raises the float form of each updateVariables asset's event with its current value.
  void UpdateData();
  // Stores every listed value and uploads the document (nothing before ReadData ran).
  void SaveData();
  // Stores the one integer entry at the index and uploads the document.
  void SaveIntData(SaveIntType saveType);

  bool hasRead() const { return hasRead_; }

 protected:
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDisable() override;

 private:
  void ReadWhenStoreOpens();
  // True when the value was written (it differed from the stored one).
  bool StoreInt(std::size_t index);
  bool StoreFloat(std::size_t index);
  void Upload();

  bool hasRead_ = false;
  bool reading_ = false;
  engine::Subscription storeOpened_;
  std::vector<engine::Subscription> changes_;
};
