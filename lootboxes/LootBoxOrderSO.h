#pragma once
// The cyclic order in which won matches award loot boxes. The stored "LootBoxCurrentIndex" (document
// "lootbox") counts the boxes handed out; the next award is the entry at that count modulo the order's length.
// Once per run, when the remote values are active, the remote value "lootbox_order" (indexes of the id list
// joined by ',') can replace the built-in order.
//
//   std::string box = order->GetNextLootBox();
//   if (slotFree) order->SaveIndex();  // a box that finds no slot comes again with the next win
//
// Authored data (content/assets/LootBoxOrderSO.json):
//   {"lootBoxArray": ["lootbox_rookie", "lootbox_pro"], "lootBoxIDs": "LootBoxIDsSO"}

#include <string>
#include <vector>

#include "platform/engine/objects/DataAsset.h"

class LootBoxIDsSO;

class LootBoxOrderSO : public engine::DataAsset {
 public:
  static constexpr const char* kDocument = "lootbox";
  static constexpr const char* kCurrentIndexKey = "LootBoxCurrentIndex";
  static constexpr const char* kRemoteOrderKey = "lootbox_order";

  std::vector<std::string> lootBoxArray;
  LootBoxIDsSO* lootBoxIDs = nullptr;
  bool dataDownloadedFromRemote = false;  // the remote order was looked at in this run
  int currentIndex = 0;                   // the count to store after the next award

  // Replaces the order from "lootbox_order" once per run. Not before the remote values are active (a later
  // call tries again). An empty value, or an index the id list lacks, keeps the built-in order.
  void CheckAndOverrideNewDataIfNeeded();
  // The next box of the order; remembers the count to store. Nothing is stored here. The empty text, with an
  // error line, when the order is empty.
  std::string GetNextLootBox();
  // Stores the remembered count as ("lootbox", "LootBoxCurrentIndex") and uploads the document.
  void SaveIndex();

  void Load(const nlohmann::json& data) override;
};
