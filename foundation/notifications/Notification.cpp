/*
 * Fills a notification asset from JSON: its own fields, the clicked action and three custom
 * actions. Nested records are fetched through Record and read with AssetFields, each labelled with
 * the path to the record.
 */
#include "foundation/notifications/Notification.h"

#include "foundation/values/AssetFields.h"

namespace {

// Returns a reference, so the fallback is a static empty object that outlives the call. A missing
// record thus reads like one without fields.
const nlohmann::json& Record(const nlohmann::json& data, const char* field) {
  static const nlohmann::json none = nlohmann::json::object();
  if (!data.is_object()) return none;
  auto found = data.find(field);
  return found == data.end() ? none : *found;
}

void ReadAction(const nlohmann::json& data, const char* field, const std::string& assetName,
                NotificationCustomAction& action) {
  // For an asset called "Gift", the label becomes "Gift.customAction1".
  const AssetFields fields(Record(data, field), assetName + "." + field);
  fields.Read("actionBtnText", action.actionBtnText);
  fields.Read("IDOfAction", action.IDOfAction);
}

}  // namespace

void Notification::Load(const nlohmann::json& data) {
  // The qualified call is needed because this class's own name field, filled below, hides the
  // engine object's name().
  const std::string assetName = engine::Object::name();
  const AssetFields fields(data, assetName);
  fields.Read("name", name);
  fields.Read("ID", ID);
  const AssetFields clicked(Record(data, "clickedAction"), assetName + ".clickedAction");
  clicked.Read("scriptAttachedOnSceneObject", clickedAction.scriptAttachedOnSceneObject);
  clicked.Read("functionName", clickedAction.functionName);
  clicked.Read("parameter", clickedAction.parameter);
  ReadAction(data, "customAction1", assetName, customAction1);
  ReadAction(data, "customAction2", assetName, customAction2);
  ReadAction(data, "customAction3", assetName, customAction3);
}
