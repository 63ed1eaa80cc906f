#pragma once
// A dressing request by text, raised to the listeners registered with it (the last registered first). Nothing
// in the game raises it.

#include <string>
#include <vector>

#include "platform/engine/objects/DataAsset.h"

class DressUpEventListener;

class DressUpEvent : public engine::DataAsset {
 public:
  void Rise(const std::string& text);
  void RegisterListener(DressUpEventListener& listener);
  void UnregisterListener(DressUpEventListener& listener);

 private:
  std::vector<DressUpEventListener*> listeners;
};
