/*
 * Each LogEvent form builds its arguments, looks the analytics service up at that moment and hands
 * the event over. Without a current Services object nothing is sent, though the forms that trace
 * have already written their line. Both map forms first flatten their entries into a local vector
 * of service parameters, which is then moved into the call.
 */
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"

#include <type_traits>
#include <vector>

#include "platform/engine/runtime/Debug.h"
#include "platform/services/Services.h"

namespace {

// Gives null when no Services object is current, so a caller has to test the result before using
// it.
engine::services::Analytics* Service() {
  auto* services = engine::services::Services::TryCurrent();
  return services ? &services->analytics() : nullptr;
}

}  // namespace

void QuorvaneGamesCloudAnalytics::LogEvent(const std::string& name) {
  engine::Debug::Log("LogEvent " + name);
  if (auto* analytics = Service()) analytics->LogEvent(name);
}

void QuorvaneGamesCloudAnalytics::LogEvent(const std::string& name, const std::string& parameter,
                                           const std::string& value) {
  engine::Debug::Log("LogEvent " + name + " " + parameter + " to " + value);
  if (auto* analytics = Service()) analytics->LogEvent(name, parameter, value);
}

void QuorvaneGamesCloudAnalytics::LogEvent(const std::string& name, const std::string& parameter,
                                           std::int64_t value) {
  engine::Debug::Log("LogEvent " + name + " " + parameter + " to " + std::to_string(value));
  if (auto* analytics = Service()) analytics->LogEvent(name, parameter, value);
}

void QuorvaneGamesCloudAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
  std::vector<engine::services::Parameter> converted;
  converted.reserve(parameters.size());
  for (const auto& [key, value] : parameters) {
    // The type tests are exact, so a bool does not slip into the int branch but matches none and
    // adds nothing. The reserved size is therefore an upper bound: {"value", 100} and {"won",
    // true} yield one parameter, value as the 64-bit integer 100.
    std::visit(
        [&converted, &key](const auto& held) {
          using Held = std::decay_t<decltype(held)>;
          if constexpr (std::is_same_v<Held, int>) {
            converted.emplace_back(key, static_cast<std::int64_t>(held));
          } else if constexpr (std::is_same_v<Held, float>) {
            converted.emplace_back(key, static_cast<double>(held));
          } else if constexpr (std::is_same_v<Held, std::string>) {
            converted.emplace_back(key, held);
          } else if constexpr (std::is_same_v<Held, std::monostate>) {
            converted.emplace_back(key, std::int64_t{-1});
          }
          // Any other kind is not sent.
        },
        value);
  }
  if (auto* analytics = Service()) analytics->LogEvent(name, std::move(converted));
}

// std::map iterates in key order, so here parameters go out sorted by key, whatever order the
// caller added them in.
void QuorvaneGamesCloudAnalytics::LogEvent(const std::string& name, const AnalyticsTextParameters& parameters) {
  engine::Debug::Log("LogEvent " + name + " with Dictionary");
  std::vector<engine::services::Parameter> converted;
  converted.reserve(parameters.size());
  for (const auto& [key, value] : parameters) converted.emplace_back(key, value);
  if (auto* analytics = Service()) analytics->LogEvent(name, std::move(converted));
}
