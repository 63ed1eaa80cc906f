#pragma once
// In-app purchase stand-in. Products are registered by id and type; their localised price texts come from the
// catalogue file in the content folder. A purchase is answered as the settings say:
//   complete  the purchase reaches the listener's processPurchase, which answers Complete or Pending;
//   pending   the store holds the payment (deferred); it is delivered when approved or at the next start;
//   failed    onPurchaseFailed with the reason by name.
// Purchases that are not finished (answered Pending and not confirmed, or deferred) are kept in the data
// folder and delivered again after the next successful initialisation. Nothing is ever reported as bought
// without a request. Every answer arrives on the main thread on a later frame.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/Deferred.h"
#include "platform/services/telemetry/Journal.h"
#include "platform/services/ServiceSettings.h"

namespace engine::services {

enum class ProductType { Consumable, NonConsumable, Subscription };
const char* ProductTypeName(ProductType type);

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

struct Product {
  std::string id;
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
  bool availableToPurchase = false;
  std::string localizedPriceString;  // "$1.99"
  double localizedPrice = 0.0;
  std::string isoCurrencyCode;
};

struct Purchase {
  std::string transactionId;
  std::string productId;
};

enum class ProcessingResult { Complete, Pending };

struct PurchaseListener {
  std::function<void()> onInitialized;
  std::function<void(const std::string& reason)> onInitializeFailed;
  std::function<ProcessingResult(const Purchase& purchase)> processPurchase;
  std::function<void(const std::string& productId, const std::string& reason)> onPurchaseFailed;
};

class InAppPurchases {
 public:
  static constexpr const char* kStateFile = "purchases.json";

  // Reads the unfinished purchases of earlier runs from the state file (by default in the data folder).
  InAppPurchases(Journal& journal, PurchaseSettings settings, std::filesystem::path stateFile = {});

  void Initialize(std::vector<ProductDefinition> products, PurchaseListener listener);
  bool isInitialized() const { return initialized_; }

  std::optional<Product> FindProduct(const std::string& id) const;
  const std::vector<Product>& products() const { return products_; }

  void InitiatePurchase(const std::string& productId);
  // Finishes the purchase of the product that processPurchase answered Pending.
  void ConfirmPendingPurchase(const std::string& productId);
  void FetchAdditionalProducts(std::vector<ProductDefinition> products, std::function<void()> onSuccess,
                               std::function<void(const std::string& reason)> onFailure);
  // This platform has nothing to restore: answers false.
  void RestoreTransactions(std::function<void(bool restored)> done);

  // Driver hooks: delivers the deferred purchases now; lists what is still open.
  void ApproveDeferred();
  std::vector<Purchase> openPurchases() const;

  PurchaseSettings& script() { return settings_; }

  // The failure reasons the store knows by name.
  static const std::vector<std::string>& FailureReasons();

 private:
  struct Open {
    Purchase purchase;
    bool deferred = false;
  };

  void LoadCatalogue();
  Product Build(const ProductDefinition& definition) const;
  void Deliver(const std::string& transactionId);
  Open* FindOpen(const std::string& transactionId);
  void Save() const;
  std::string CheckedReason(const std::string& reason) const;

  Journal& journal_;
  PurchaseSettings settings_;
  std::filesystem::path stateFile_;
  nlohmann::json catalogue_ = nlohmann::json::object();  // id -> catalogue entry
  std::vector<Product> products_;
  PurchaseListener listener_;
  bool initialized_ = false;
  std::vector<Open> open_;
  long long nextTransaction_ = 1;
  Deferred deferred_;
};

}  // namespace engine::services
