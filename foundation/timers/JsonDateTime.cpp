/*
 * Converts between time points, date text and the JSON object that carries the text.
 */
#include "foundation/timers/JsonDateTime.h"

#include "platform/engine/text/Culture.h"

std::optional<JsonDateTime::TimePoint> JsonDateTime::ToDateTime() const {
  return engine::Culture::ParseDateTime(value, "en-US");
}

JsonDateTime JsonDateTime::FromDateTime(TimePoint date) { return JsonDateTime{engine::Culture::FormatDateTime(date)}; }

void from_json(const nlohmann::json& json, JsonDateTime& date) {
  // Anything but an object yields end(), and the string test comes before get, which would throw
  // on another type.
  const auto found = json.is_object() ? json.find("value") : json.end();
  date.value = (found != json.end() && found->is_string()) ? found->get<std::string>() : std::string();
}

void to_json(nlohmann::json& json, const JsonDateTime& date) { json = nlohmann::json{{"value", date.value}}; }
