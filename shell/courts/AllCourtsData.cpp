/*
 * Keeps the court list and pairs pictures with courts by list position. Load fills both from the
 * authored data, and ReplaceCourts later swaps the courts while carrying the pictures over.
 */
#include "shell/courts/AllCourtsData.h"

#include <string>

#include "platform/engine/runtime/Debug.h"
#include "platform/render/Texture2D.h"

void AllCourtsData::ReplaceCourts(CourtsData loaded) {
  // The pictures are copied out first because the assignment below discards the old list. With 3
  // pictures and 5 loaded courts, courts 3 and 4 get none.
  std::vector<std::shared_ptr<engine::Sprite>> thumbnails;
  for (const SingleCourtData& court : allCourts.courtsData) thumbnails.push_back(court.thumbnail);
  for (std::size_t i = 0; i < loaded.courtsData.size(); ++i)
    loaded.courtsData[i].thumbnail = i < thumbnails.size() ? thumbnails[i] : nullptr;
  allCourts = std::move(loaded);
}

void AllCourtsData::Load(const nlohmann::json& data) {
  // Data that is not an object, or lacks the field, leaves the current list untouched.
  const auto list = data.is_object() ? data.find("allCourts") : data.end();
  if (list == data.end()) return;
  std::string error;
  std::optional<CourtsData> courts = CourtsData::FromParsed(*list, error);
  if (!courts) {
    engine::Debug::LogError("Asset '" + name() + "': field 'allCourts' is not a court list (" + error +
                            "); the list stays empty");
    return;
  }
  // The pictures are read from the raw entries, so entry i must describe parsed court i.
  const nlohmann::json& entries = (*list)["courtsData"];
  for (std::size_t i = 0; i < courts->courtsData.size(); ++i) {
    const auto thumbnail = entries[i].find("thumbnail");
    if (thumbnail == entries[i].end() || !thumbnail->is_string() || thumbnail->get<std::string>().empty()) continue;
    courts->courtsData[i].thumbnail =
        engine::Sprite::Create(engine::Texture2D::Create(thumbnail->get<std::string>(), kThumbnailWidth, kThumbnailHeight),
                               {0.f, 0.f, float(kThumbnailWidth), float(kThumbnailHeight)}, {0.5f, 0.5f});
  }
  allCourts = std::move(*courts);
}
