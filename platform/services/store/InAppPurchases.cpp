/*
 * Sells products from a JSON catalogue with scripted outcomes and keeps unfinished purchases on
 * disk. Initialize has to succeed first: it builds products_ from the catalogue and then delivers
 * whatever open_ still holds. An accepted request becomes an entry in open_, is saved, and reaches
 * the listener through Deliver; Complete removes the entry, while Pending leaves it until
 * ConfirmPendingPurchase. open_ and nextTransaction_ carry over between runs, and Save writes both
 * together.
 */
#include "platform/services/store/InAppPurchases.h"

#include <algorithm>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/text/Culture.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"
#include "platform/engine/objects/Resources.h"
#include "platform/engine/text/JsonFile.h"

namespace engine::services {

namespace {
constexpr const char* kService = "purchases";
}

const char* ProductTypeName(ProductType type) {
  switch (type) {
    case ProductType::Consumable: return "Consumable";
    case ProductType::NonConsumable: return "NonConsumable";
    default: return "Subscription";
  }
}

const std::vector<std::string>& InAppPurchases::FailureReasons() {
  static const std::vector<std::string> reasons = {
      "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable", "SignatureInvalid",
      "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};
  return reasons;
}

InAppPurchases::InAppPurchases(Journal& journal, PurchaseSettings settings, std::filesystem::path stateFile)
    : journal_(journal),
      settings_(std::move(settings)),
      stateFile_(stateFile.empty() ? Application::persistentDataPath() / kStateFile : std::move(stateFile)) {
  // Loaded before the state file is read, because the early returns below would otherwise skip it.
  LoadCatalogue();
  auto state = JsonFile::Read(stateFile_);
  if (!state || !state->is_object()) return;
  // Anything below 1 is raised to 1, so a stored 0 gives 1; a value that is not an integer leaves
  // the default of 1.
  if (auto next = state->find("nextTransaction"); next != state->end() && next->is_number_integer())
    nextTransaction_ = std::max<long long>(1, next->get<long long>());
  auto open = state->find("open");
  if (open == state->end() || !open->is_array()) return;
  for (const auto& item : *open) {
    // The null default makes a missing key fail the same string test as a wrong type, so one bad
    // entry is skipped without an exception and the rest still load.
    if (!item.is_object() || !item.value("transactionId", nlohmann::json()).is_string() ||
        !item.value("productId", nlohmann::json()).is_string()) {
      Debug::LogError("An unreadable open purchase in " + stateFile_.string() + " is skipped");
      continue;
    }
    Open entry;
    entry.purchase = {item["transactionId"].get<std::string>(), item["productId"].get<std::string>()};
    // The type is checked first because converting a non-boolean to bool would throw. A missing
    // flag or the text "true" counts as not deferred.
    entry.deferred = item.value("deferred", nlohmann::json(false)).is_boolean() && item.value("deferred", false);
    open_.push_back(std::move(entry));
  }
}

// Fills catalogue_ by id. If the file is missing or malformed the catalogue stays empty, and Build
// then leaves each product unavailable.
void InAppPurchases::LoadCatalogue() {
  auto text = Resources::ReadContentFile(settings_.productsFile);
  if (!text) {
    Debug::LogWarning("The product catalogue " + settings_.productsFile + " is missing; products have no prices");
    return;
  }
  auto parsed = engine::JsonText::Parse(*text);
  const nlohmann::json* list = nullptr;
  // The pointer refers into parsed, which must outlive the loop below. Null covers a failed parse,
  // a wrong root type and a missing array alike.
  if (!parsed.is_discarded() && parsed.is_object() && parsed.contains("products") && parsed["products"].is_array())
    list = &parsed["products"];
  if (!list) {
    Debug::LogError("The product catalogue " + settings_.productsFile + " cannot be read");
    return;
  }
  for (const auto& entry : *list) {
    if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_string() ||
        entry["id"].get<std::string>().empty()) {
      Debug::LogError("A product without an id in " + settings_.productsFile + " is skipped");
      continue;
    }
    // A later entry with the same id replaces the earlier one.
    catalogue_[entry["id"].get<std::string>()] = entry;
  }
}

Product InAppPurchases::Build(const ProductDefinition& definition) const {
  Product product;
  product.id = definition.id;
  product.storeSpecificId = definition.id;
  product.type = definition.type;
  auto found = catalogue_.find(definition.id);
  if (found == catalogue_.end()) return product;  // unknown to the store: not for sale
  const nlohmann::json& entry = *found;
  auto text = [](const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : std::string{}; };
  // Only a literal false takes a product off sale; a missing key or the text "false" leaves it
  // available.
  product.availableToPurchase = entry.value("available", nlohmann::json(true)) != nlohmann::json(false);
  product.localizedPriceString = text(entry.value("price", nlohmann::json()));
  if (auto prices = entry.find("prices"); prices != entry.end() && prices->is_object()) {
    // With a price of "$1.99" and a prices text of "1,99 €" for the current culture, the result is
    // "1,99 €"; a culture without a text keeps "$1.99". The amount and currency below do not
    // depend on the culture.
    if (auto local = prices->find(Culture::Current()); local != prices->end() && local->is_string())
      product.localizedPriceString = local->get<std::string>();
  }
  if (auto amount = entry.find("amount"); amount != entry.end() && amount->is_number())
    product.localizedPrice = amount->get<double>();
  product.isoCurrencyCode = text(entry.value("currency", nlohmann::json()));
  return product;
}

void InAppPurchases::Initialize(std::vector<ProductDefinition> products, PurchaseListener listener) {
  nlohmann::json ids = nlohmann::json::array();
  for (const auto& product : products) ids.push_back({{"id", product.id}, {"type", ProductTypeName(product.type)}});
  journal_.Record(kService, "Initialize", {{"products", ids}});
  // The listener is replaced at once, while the product list changes only in the posted step.
  listener_ = std::move(listener);
  deferred_.Post([this, products = std::move(products)] {
    // A failure leaves products_ and initialized_ as they were, so an earlier successful
    // initialisation stays in force.
    if (settings_.initializeFails) {
      const std::string reason = settings_.initializeFailureReason;
      journal_.Record(kService, "InitializeFailed", {{"reason", reason}});
      if (listener_.onInitializeFailed) listener_.onInitializeFailed(reason);
      return;
    }
    // Starts the list afresh, which also drops products added by FetchAdditionalProducts.
    products_.clear();
    for (const auto& definition : products) products_.push_back(Build(definition));
    initialized_ = true;
    journal_.Record(kService, "Initialized");
    if (listener_.onInitialized) listener_.onInitialized();
    // Whatever an earlier run left open is delivered again, oldest first.
    std::vector<std::string> open;
    // The ids are copied first because Deliver may erase from open_ while this list is being
    // walked.
    for (const auto& entry : open_) open.push_back(entry.purchase.transactionId);
    for (const auto& transactionId : open) Deliver(transactionId);
  });
}

std::optional<Product> InAppPurchases::FindProduct(const std::string& id) const {
  for (const auto& product : products_)
    if (product.id == id) return product;
  return std::nullopt;
}

// The pointer refers into the open_ vector, so it must not be used after an entry is added or
// erased.
InAppPurchases::Open* InAppPurchases::FindOpen(const std::string& transactionId) {
  for (auto& entry : open_)
    if (entry.purchase.transactionId == transactionId) return &entry;
  return nullptr;
}

// Does nothing for an id that is no longer open: if ApproveDeferred is called twice in one frame
// and the first delivery is answered Complete, the second finds no entry. Callers must pass a
// string of their own, not one inside open_, since erasing moves those entries.
void InAppPurchases::Deliver(const std::string& transactionId) {
  Open* entry = FindOpen(transactionId);
  if (!entry) return;
  // Copied because the listener may change open_, for example through ConfirmPendingPurchase, and
  // leave entry dangling.
  const Purchase purchase = entry->purchase;
  // Cleared before the listener runs, since ConfirmPendingPurchase passes over deferred entries.
  entry->deferred = false;
  Save();
  journal_.Record(kService, "ProcessPurchase",
                  {{"productId", purchase.productId}, {"transactionId", purchase.transactionId}});
  if (!listener_.processPurchase) return;  // stays open for the next start
  const ProcessingResult result = listener_.processPurchase(purchase);
  journal_.Record(kService, "ProcessPurchaseAnswered",
                  {{"transactionId", purchase.transactionId},
                   {"result", result == ProcessingResult::Complete ? "Complete" : "Pending"}});
  if (result == ProcessingResult::Complete) {
    // Searched again by id instead of through entry; if the listener has already confirmed the
    // purchase, this erases nothing.
    std::erase_if(open_, [&](const Open& open) { return open.purchase.transactionId == transactionId; });
    Save();
  }
}

// Matches the name exactly. An empty setting also becomes "Unknown", which matters to
// InitiatePurchase, where an empty reason means success.
std::string InAppPurchases::CheckedReason(const std::string& reason) const {
  const auto& known = FailureReasons();
  if (std::find(known.begin(), known.end(), reason) != known.end()) return reason;
  Debug::LogError("Unknown purchase failure reason \"" + reason + "\"; answering Unknown");
  return "Unknown";
}

void InAppPurchases::InitiatePurchase(const std::string& productId) {
  journal_.Record(kService, "InitiatePurchase", {{"productId", productId}});
  std::string reason;
  const auto product = FindProduct(productId);
  // Counts deferred and undelivered purchases too. One open purchase blocks another of the same
  // product, which matters because ConfirmPendingPurchase finds it by product id alone.
  const bool hasOpen = std::any_of(open_.begin(), open_.end(),
                                   [&](const Open& open) { return open.purchase.productId == productId; });
  // The first match wins: before initialisation the product is usually not found either, yet the
  // answer is PurchasingUnavailable.
  if (!initialized_)
    reason = "PurchasingUnavailable";
  else if (!product || !product->availableToPurchase)
    reason = "ProductUnavailable";
  else if (hasOpen)
    reason = "ExistingPurchasePending";
  else if (settings_.outcome == PurchaseOutcome::Failed)
    reason = CheckedReason(settings_.failureReason);

  if (!reason.empty()) {
    deferred_.Post([this, productId, reason] {
      journal_.Record(kService, "PurchaseFailed", {{"productId", productId}, {"reason", reason}});
      if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(productId, reason);
    });
    return;
  }

  Open entry;
  // With nextTransaction_ at 7 this purchase becomes "T7" and the counter moves to 8. The Save
  // below stores both, so a restart does not hand out "T7" again.
  entry.purchase = {"T" + std::to_string(nextTransaction_++), productId};
  entry.deferred = settings_.outcome == PurchaseOutcome::Pending;
  const std::string transactionId = entry.purchase.transactionId;
  open_.push_back(std::move(entry));
  Save();  // kept before anything is delivered, so a purchase survives a crash
  // The listener hears nothing yet, neither a purchase nor a failure.
  if (settings_.outcome == PurchaseOutcome::Pending) {
    journal_.Record(kService, "PurchaseDeferred", {{"productId", productId}, {"transactionId", transactionId}});
    return;
  }
  // Captures the id and not the entry, because open_ may change before the step runs.
  deferred_.Post([this, transactionId] { Deliver(transactionId); });
}

void InAppPurchases::ApproveDeferred() {
  journal_.Record(kService, "ApproveDeferred");
  for (const auto& entry : open_) {
    if (!entry.deferred) continue;
    // Posted instead of called directly, so open_ does not change under this loop.
    deferred_.Post([this, transactionId = entry.purchase.transactionId] { Deliver(transactionId); });
  }
}

void InAppPurchases::ConfirmPendingPurchase(const std::string& productId) {
  journal_.Record(kService, "ConfirmPendingPurchase", {{"productId", productId}});
  // A payment still deferred does not match, so it cannot be confirmed before its delivery and
  // ends in the warning below.
  auto found = std::find_if(open_.begin(), open_.end(),
                            [&](const Open& open) { return !open.deferred && open.purchase.productId == productId; });
  if (found == open_.end()) {
    Debug::LogWarning("No pending purchase to confirm for " + productId);
    return;
  }
  open_.erase(found);
  Save();
}

void InAppPurchases::FetchAdditionalProducts(std::vector<ProductDefinition> products, std::function<void()> onSuccess,
                                             std::function<void(const std::string&)> onFailure) {
  nlohmann::json ids = nlohmann::json::array();
  for (const auto& product : products) ids.push_back({{"id", product.id}, {"type", ProductTypeName(product.type)}});
  journal_.Record(kService, "FetchAdditionalProducts", {{"products", ids}});
  deferred_.Post([this, products = std::move(products), onSuccess = std::move(onSuccess),
                  onFailure = std::move(onFailure)] {
    // Checked when the step runs, not at the call. Missing initialisation takes precedence over
    // the scripted failure reason.
    if (!initialized_ || settings_.fetchFails) {
      const std::string reason = initialized_ ? settings_.fetchFailureReason : "PurchasingUnavailable";
      journal_.Record(kService, "FetchAdditionalProductsFailed", {{"reason", reason}});
      if (onFailure) onFailure(reason);
      return;
    }
    for (const auto& definition : products) {
      // Keeps ids unique: a product already listed is removed and its rebuilt version goes to the
      // end, so its position may change.
      std::erase_if(products_, [&](const Product& product) { return product.id == definition.id; });
      products_.push_back(Build(definition));
    }
    journal_.Record(kService, "FetchAdditionalProductsSucceeded");
    if (onSuccess) onSuccess();
  });
}

// Leaves open_ alone; unfinished purchases come back through Initialize, not through here.
void InAppPurchases::RestoreTransactions(std::function<void(bool)> done) {
  journal_.Record(kService, "RestoreTransactions");
  deferred_.Post([done = std::move(done)] {
    if (done) done(false);
  });
}

// Returns copies without the deferred flag, so held and delivered purchases look alike.
std::vector<Purchase> InAppPurchases::openPurchases() const {
  std::vector<Purchase> list;
  for (const auto& entry : open_) list.push_back(entry.purchase);
  return list;
}

// Rewrites the whole state each time. The constructor reads the same key names, so the two must
// change together.
void InAppPurchases::Save() const {
  nlohmann::json open = nlohmann::json::array();
  for (const auto& entry : open_)
    open.push_back({{"transactionId", entry.purchase.transactionId},
                    {"productId", entry.purchase.productId},
                    {"deferred", entry.deferred}});
  JsonFile::Write(stateFile_, {{"nextTransaction", nextTransaction_}, {"open", open}});
}

}  // namespace engine::services
