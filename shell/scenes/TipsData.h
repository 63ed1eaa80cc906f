#pragma once
// The loading tips (a data asset, "TipsData"): the tips' text ids and the draw that picks the next one,
// uniformly or, with drawAlwaysDifferentTip, every tip once per cycle with no cycle starting on the tip that
// ended the last. The pool lives for the whole process.
//
// JSON: {"drawAlwaysDifferentTip": true, "tips": [{"tipText": "TIP_1"}, ...]}

#include <string>
#include <vector>

#include "platform/engine/objects/DataAsset.h"

class TipsData : public engine::DataAsset {
 public:
  struct Tip {
    std::string tipText;
    bool alreadyUsed = false;
    const std::string& TipText() const { return tipText; }
    bool AlreadyUsed() const { return alreadyUsed; }
  };

  bool drawAlwaysDifferentTip = false;
  std::vector<Tip> tips;
  bool arrayInitialized = false;
  std::vector<int> indexesNotYetDrawn;
  int lastDrawnIndex = -1;

  // The next tip's text id; with one tip always that one, with none an empty text.
  std::string GetNextTip();
  void InitializeArray();
  void ResetArray();

  void Load(const nlohmann::json& data) override;
};
