/*
 * Fills the list of box pictures and names from authored JSON and answers lookups by box id. Load
 * appends one pair for each entry with a usable id, SetThumbForID changes or adds a pair later,
 * and both getters go through Find. Load does not merge equal ids, so the first of two wins.
 */
#include "lootboxes/LootBoxThumbsManagerSO.h"

#include "platform/engine/runtime/Debug.h"
#include "platform/render/Texture2D.h"

// The pointer leads into thumbsList, so it must not be kept across a call that adds pairs.
const LootBoxIDThumbPair* LootBoxThumbsManagerSO::Find(const std::string& lootBoxID) const {
  for (const LootBoxIDThumbPair& pair : thumbsList)
    if (pair.lootBoxID == lootBoxID) return &pair;
  return nullptr;
}

std::shared_ptr<engine::Sprite> LootBoxThumbsManagerSO::GetThumbForID(const std::string& lootBoxID) const {
  const LootBoxIDThumbPair* pair = Find(lootBoxID);
  return pair ? pair->lootBoxThumb : nullptr;
}

std::string LootBoxThumbsManagerSO::GetNameForID(const std::string& lootBoxID) const {
  const LootBoxIDThumbPair* pair = Find(lootBoxID);
  return pair ? pair->lootBoxName : std::string{};
}

void LootBoxThumbsManagerSO::Load(const nlohmann::json& data) {
  const auto list = data.is_object() ? data.find("thumbsList") : data.end();
  if (!data.is_object() || list == data.end()) return;
  if (!list->is_array()) {
    engine::Debug::LogError("Asset '" + name() + "': field 'thumbsList' is not a list; the list stays empty");
    return;
  }
  for (const nlohmann::json& entry : *list) {
    // Gives nothing when the entry is no object or the field is missing or not a string, so a
    // malformed entry ends at the id check below instead of throwing.
    auto text = [&](const char* field) -> std::optional<std::string> {
      const auto found = entry.is_object() ? entry.find(field) : entry.end();
      if (!entry.is_object() || found == entry.end() || !found->is_string()) return std::nullopt;
      return found->get<std::string>();
    };
    const std::optional<std::string> id = text("lootBoxID");
    if (!id || id->empty()) {
      engine::Debug::LogError("Asset '" + name() + "': the entry " + entry.dump() + " has no lootBoxID and is left out");
      continue;
    }
    LootBoxIDThumbPair pair;
    pair.lootBoxID = *id;
    pair.lootBoxName = text("lootBoxName").value_or("");
    // Without a picture name the pair is still kept, with a null sprite, so its name can be found.
    if (const std::optional<std::string> thumb = text("lootBoxThumb"); thumb && !thumb->empty())
      pair.lootBoxThumb = engine::Sprite::Create(engine::Texture2D::Create(*thumb, kThumbWidth, kThumbHeight),
                                                 {0.f, 0.f, float(kThumbWidth), float(kThumbHeight)}, {0.5f, 0.5f});
    thumbsList.push_back(std::move(pair));
  }
}

void LootBoxThumbsManagerSO::SetThumbForID(const std::string& lootBoxID, std::shared_ptr<engine::Sprite> thumb,
                                           const std::string& name) {
  // Changes the first match, the same pair that Find returns.
  for (auto& pair : thumbsList) {
    if (pair.lootBoxID == lootBoxID) {
      pair.lootBoxThumb = std::move(thumb);
      pair.lootBoxName = name;
      return;
    }
  }
  thumbsList.push_back({lootBoxID, std::move(thumb), name});
}
