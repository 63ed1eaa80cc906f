/*
 * Reads the tips from JSON and draws them either independently or from a shrinking pool of
 * indexes. In pool mode GetNextTip fills the pool on first use, removes each index it draws and
 * refills the pool when it runs empty. lastDrawnIndex outlives the refill and links one cycle to
 * the next.
 */
#include "shell/scenes/TipsData.h"

#include "platform/engine/Random.h"
#include "platform/engine/runtime/Debug.h"

std::string TipsData::GetNextTip() {
  const int count = static_cast<int>(tips.size());
  // Too few tips for a draw: one is always that one, none is no text.
  if (count == 0) return {};
  if (count == 1) return tips.front().tipText;
  if (!drawAlwaysDifferentTip) return tips[static_cast<std::size_t>(engine::Random::Range(0, count))].tipText;

  if (!arrayInitialized) InitializeArray();
  if (indexesNotYetDrawn.empty()) ResetArray();
  int position = 0;
  // The redraw matters only after a refill, as a drawn index has already left the pool. With two
  // tips, ending a cycle on 0 refills to {0, 1} and only 1 is accepted. The loop can end because a
  // fresh pool holds at least two indexes.
  do {
    position = engine::Random::Range(0, static_cast<int>(indexesNotYetDrawn.size()));
  } while (indexesNotYetDrawn[static_cast<std::size_t>(position)] == lastDrawnIndex);
  lastDrawnIndex = indexesNotYetDrawn[static_cast<std::size_t>(position)];
  indexesNotYetDrawn.erase(indexesNotYetDrawn.begin() + position);
  return tips[static_cast<std::size_t>(lastDrawnIndex)].tipText;
}

void TipsData::InitializeArray() {
  ResetArray();
  arrayInitialized = true;
}

void TipsData::ResetArray() {
  indexesNotYetDrawn.clear();
  for (int index = 0; index < static_cast<int>(tips.size()); ++index) indexesNotYetDrawn.push_back(index);
}

void TipsData::Load(const nlohmann::json& data) {
  if (!data.is_object()) return;
  if (auto mode = data.find("drawAlwaysDifferentTip"); mode != data.end()) {
    if (mode->is_boolean())
      drawAlwaysDifferentTip = mode->get<bool>();
    else
      engine::Debug::LogError("Asset '" + name() + "': field 'drawAlwaysDifferentTip' is not true or false; it stays off");
  }
  const auto list = data.find("tips");
  if (list == data.end()) return;
  if (!list->is_array()) {
    engine::Debug::LogError("Asset '" + name() + "': field 'tips' is not a list; there are no tips");
    return;
  }
  for (const nlohmann::json& entry : *list) {
    const auto text = entry.is_object() ? entry.find("tipText") : entry.end();
    // The object test comes first, so the iterator is read only when it came from a real lookup.
    if (!entry.is_object() || text == entry.end() || !text->is_string()) {
      engine::Debug::LogError("Asset '" + name() + "': the tip " + entry.dump() + " has no text and is left out");
      continue;
    }
    tips.push_back(Tip{text->get<std::string>()});
  }
}
