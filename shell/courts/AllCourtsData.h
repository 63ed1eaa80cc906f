#pragma once
// The built-in court list with each court's picture. The court list read at run time (from the cloud or the
// built-in text resource) replaces it for the rest of the process; the pictures stay with the list positions.
//
// Authored data (content/assets/AllCourtsData.json): {"allCourts": {"courtsData": [court, ...]}}, each court in
// the text form of SingleCourtData plus "thumbnail", the name of its picture (the headless build draws it as a
// blank sprite of that name).

#include <memory>
#include <vector>

#include "platform/engine/objects/DataAsset.h"
#include "platform/render/Sprite.h"
#include "shell/courts/CourtsData.h"

class AllCourtsData : public engine::DataAsset {
 public:
  static constexpr const char* kAssetName = "AllCourtsData";
  static constexpr int kThumbnailWidth = 256;
  static constexpr int kThumbnailHeight = 256;

  CourtsData allCourts;

  // The loaded list takes the place of the current one; its i-th court gets the i-th court's picture (none
  // past the pictures there are).
  void ReplaceCourts(CourtsData loaded);

  void Load(const nlohmann::json& data) override;
};
