/*
 * Holds functions that each produce one part of a JSON report, keyed by name. CollectInto calls
 * them and stores each result under its key. The registry empties itself on a process reset, so
 * sections must be added again after one.
 */
#include "platform/engine/runtime/ReportSections.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/runtime/ProcessState.h"

namespace engine {

namespace {
struct Sections {
  std::mutex mutex;
  std::map<std::string, ReportSections::Section> byKey;
};
Sections& AllSections() {
  static Sections sections;
  return sections;
}
const bool registered = ProcessState::RegisterReset("ReportSections", [] { ReportSections::Clear(); });
}  // namespace

void ReportSections::Add(const std::string& key, Section section) {
  (void)registered;
  auto& sections = AllSections();
  std::lock_guard lock(sections.mutex);
  // Adding a key that is already present replaces its section.
  sections.byKey[key] = std::move(section);
}

void ReportSections::Remove(const std::string& key) {
  auto& sections = AllSections();
  std::lock_guard lock(sections.mutex);
  sections.byKey.erase(key);
}

void ReportSections::Clear() {
  auto& sections = AllSections();
  std::lock_guard lock(sections.mutex);
  sections.byKey.clear();
}

void ReportSections::CollectInto(nlohmann::json& report) {
  // A section may reach code that registers sections: none is called under the lock.
  std::vector<std::pair<std::string, Section>> calls;
  {
    auto& sections = AllSections();
    std::lock_guard lock(sections.mutex);
    // Copying also keeps each function alive if its section is removed while the report is being
    // built.
    calls.assign(sections.byKey.begin(), sections.byKey.end());
  }
  // Sections run in key order, not in the order added, and a result overwrites whatever the report
  // already held under that key.
  for (const auto& [key, section] : calls) report[key] = section();
}

}  // namespace engine
