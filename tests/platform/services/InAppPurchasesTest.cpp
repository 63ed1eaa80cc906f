/*
 * Plays a game's dealings with the store: registering products, buying, deferred payments,
 * failures and the purchases that outlive a restart. Initialize registers a listener that only
 * appends to the fixture's vectors and returns answer_, so a test steers the store by setting
 * answer_, settings_ or script() and then reads what arrived. Those vectors are not cleared by
 * Restart; an unchanged list after a second start therefore proves that nothing was delivered
 * again. Answers come on a later frame, which is why calls are followed by Step.
 */
#include <gmock/gmock.h>

#include "tests/platform/services/RecordersFixture.h"

namespace rackshot::testing {
namespace {

using engine::services::ProcessingResult;
using engine::services::ProductType;
using engine::services::Purchase;
using engine::services::PurchaseOutcome;
using ::testing::ElementsAre;

class InAppPurchasesTest : public RecordersFixture {
 protected:
  // Asks for the store anew each time, because Restart destroys the old one and a kept reference
  // would dangle.
  engine::services::InAppPurchases& store() { return services().purchases(); }

  // Initialises the store with the example catalogue; processPurchase answers with answer_.
  void Initialize() {
    // Tests call Initialize several times and the counter keeps running, so the check that nothing
    // is answered inside the call compares with the count at entry, not with zero.
    const int before = initialized_;
    engine::services::PurchaseListener listener;
    listener.onInitialized = [this] { ++initialized_; };
    listener.onInitializeFailed = [this](const std::string& reason) { initializeFailures_.push_back(reason); };
    // answer_ is read at delivery, not at registration, so a test can change it between two
    // purchases.
    listener.processPurchase = [this](const Purchase& purchase) {
      processed_.push_back(purchase.productId);
      return answer_;
    };
    listener.onPurchaseFailed = [this](const std::string& id, const std::string& reason) {
      failures_.push_back(id + " " + reason);
    };
    // The third product is registered but missing from the example catalogue. The store still
    // knows it, as not available to purchase, whereas FindProduct returns nothing for an id that
    // was never registered.
    store().Initialize({{"gems_pack_small", ProductType::Consumable},
                        {"battle_pass_premium", ProductType::Subscription},
                        {"not_in_store", ProductType::Consumable}},
                       listener);
    EXPECT_EQ(initialized_, before);
    // One frame is enough for the answer to the initialisation and for purchases left open by an
    // earlier start.
    Step();
  }

  ProcessingResult answer_ = ProcessingResult::Complete;
  int initialized_ = 0;
  std::vector<std::string> initializeFailures_, processed_, failures_;
};

TEST_F(InAppPurchasesTest, ProductsCarryLocalisedPriceTextsFromTheCatalogue) {
  // Set before Initialize, so the price text is made in the German form: 1.99 becomes "1,99 €",
  // with a comma and the currency behind.
  engine::Culture::SetCurrent("de-DE");
  Initialize();
  ASSERT_EQ(initialized_, 1);
  EXPECT_EQ(store().FindProduct("gems_pack_small")->localizedPriceString, "1,99 €");
  engine::Culture::SetCurrent("");
  // The default purchase settings take effect through the Restart that follows, and the products
  // must then be registered again.
  settings_.purchases = {};
  Restart();
  Initialize();
  const auto small = store().FindProduct("gems_pack_small");
  // Stops the test if the product is missing, since the lines below dereference it.
  ASSERT_TRUE(small);
  EXPECT_TRUE(small->availableToPurchase);
  EXPECT_EQ(small->localizedPriceString, "$1.99");
  EXPECT_DOUBLE_EQ(small->localizedPrice, 1.99);
  EXPECT_EQ(small->isoCurrencyCode, "USD");
  EXPECT_EQ(store().FindProduct("battle_pass_premium")->type, ProductType::Subscription);
  EXPECT_FALSE(store().FindProduct("not_in_store")->availableToPurchase);
  EXPECT_FALSE(store().FindProduct("never_registered"));

  store().InitiatePurchase("not_in_store");
  Step();
  EXPECT_THAT(failures_, ElementsAre("not_in_store ProductUnavailable"));
}

TEST_F(InAppPurchasesTest, ACompletedPurchaseReachesTheListenerOnALaterFrameAndIsFinished) {
  Initialize();
  store().InitiatePurchase("gems_pack_small");
  EXPECT_TRUE(processed_.empty());
  Step();
  EXPECT_THAT(processed_, ElementsAre("gems_pack_small"));
  // The listener answered Complete, so the store closes the purchase itself, without
  // ConfirmPendingPurchase.
  EXPECT_TRUE(store().openPurchases().empty());
  Restart();
  Initialize();
  EXPECT_THAT(processed_, ElementsAre("gems_pack_small"));  // nothing delivered again
}

TEST_F(InAppPurchasesTest, APurchaseAnsweredPendingIsDeliveredAgainAtEveryStartUntilConfirmed) {
  // The listener receives the purchase but doesn't finish it, so it stays open in the store and in
  // the saved state.
  answer_ = ProcessingResult::Pending;
  Initialize();
  store().InitiatePurchase("gems_pack_small");
  Step();
  ASSERT_THAT(processed_, ElementsAre("gems_pack_small"));
  ASSERT_EQ(store().openPurchases().size(), 1u);
  // A copy of the text, as the store that holds the purchase is destroyed by the Restart below.
  const std::string transaction = store().openPurchases()[0].transactionId;

  store().InitiatePurchase("gems_pack_small");  // the store holds one open purchase per product
  Step();
  EXPECT_THAT(failures_, ElementsAre("gems_pack_small ExistingPurchasePending"));

  Restart();
  // answer_ is still Pending, so the purchase is delivered a second time and remains open under
  // the same transaction id.
  Initialize();
  ASSERT_THAT(processed_, ElementsAre("gems_pack_small", "gems_pack_small"));
  ASSERT_EQ(store().openPurchases().size(), 1u);
  EXPECT_EQ(store().openPurchases()[0].transactionId, transaction);

  // Confirming works at once, without a frame, and the next start has nothing to deliver:
  // processed_ stays at two.
  store().ConfirmPendingPurchase("gems_pack_small");
  EXPECT_TRUE(store().openPurchases().empty());
  Restart();
  Initialize();
  EXPECT_EQ(processed_.size(), 2u);
}

TEST_F(InAppPurchasesTest, ADeferredPaymentIsDeliveredWhenApprovedOrAtTheNextStart) {
  // This Pending belongs to the payment, not to the listener's answer: the purchase is open, but
  // processPurchase isn't called until the payment is approved.
  settings_.purchases.outcome = PurchaseOutcome::Pending;
  Restart();
  Initialize();
  store().InitiatePurchase("gems_pack_small");
  store().InitiatePurchase("battle_pass_premium");
  Step(2);
  EXPECT_TRUE(processed_.empty());
  EXPECT_TRUE(failures_.empty());
  ASSERT_EQ(store().openPurchases().size(), 2u);

  // Approval releases both purchases on the next frame, in the order they were started. answer_ is
  // Complete here, so they are closed on delivery.
  store().ApproveDeferred();
  EXPECT_TRUE(processed_.empty());
  Step();
  EXPECT_THAT(processed_, ElementsAre("gems_pack_small", "battle_pass_premium"));
  EXPECT_TRUE(store().openPurchases().empty());

  // This one is never approved by hand; the restart alone lets it through, and Initialize delivers
  // it.
  store().InitiatePurchase("gems_pack_small");
  Step();
  Restart();
  Initialize();
  EXPECT_THAT(processed_, ElementsAre("gems_pack_small", "battle_pass_premium", "gems_pack_small"));
}

TEST_F(InAppPurchasesTest, FailuresAnswerWithTheReasonByName) {
  store().InitiatePurchase("gems_pack_small");  // before initialisation: answered, with nobody listening yet
  Step();
  // No listener exists yet, so the journal is the only place where the reason can be read.
  EXPECT_EQ(services().journal().entries("purchases").at(1).arguments["reason"], "PurchasingUnavailable");
  settings_.purchases.outcome = PurchaseOutcome::Failed;
  settings_.purchases.failureReason = "PaymentDeclined";
  Restart();
  Initialize();
  store().InitiatePurchase("gems_pack_small");
  Step();
  // script() changes the running store without a Restart. A name the store doesn't know becomes
  // Unknown and is logged as an error.
  store().script().failureReason = "NoSuchReason";
  store().InitiatePurchase("gems_pack_small");
  // Still only the first failure: the second is answered on the next frame.
  EXPECT_EQ(failures_.size(), 1u);
  Step();
  EXPECT_THAT(failures_, ElementsAre("gems_pack_small PaymentDeclined", "gems_pack_small Unknown"));
  EXPECT_TRUE(log().ContainsError("Unknown purchase failure reason \"NoSuchReason\"; answering Unknown"));
  EXPECT_TRUE(processed_.empty());
  EXPECT_TRUE(store().openPurchases().empty());
}

TEST_F(InAppPurchasesTest, InitialisationFailureAndFetchingMoreProducts) {
  settings_.purchases.initializeFails = true;
  Restart();
  Initialize();
  EXPECT_EQ(initialized_, 0);
  EXPECT_THAT(initializeFailures_, ElementsAre("PurchasingUnavailable"));

  settings_.purchases = {};
  Restart();
  Initialize();
  int fetched = 0;
  std::vector<std::string> fetchFailures;
  store().FetchAdditionalProducts({{"gems_pack_medium", ProductType::Consumable}}, [&] { ++fetched; },
                                  [&](const std::string& reason) { fetchFailures.push_back(reason); });
  // A product appears only when the fetch is answered, a frame after the request.
  EXPECT_FALSE(store().FindProduct("gems_pack_medium"));
  Step();
  EXPECT_EQ(fetched, 1);
  EXPECT_EQ(store().FindProduct("gems_pack_medium")->localizedPriceString, "$4.99");

  store().script().fetchFails = true;
  store().FetchAdditionalProducts({{"x", ProductType::Consumable}}, [&] { ++fetched; },
                                  [&](const std::string& reason) { fetchFailures.push_back(reason); });
  Step();
  // A failed fetch calls only the failure callback, so the success count stays at 1.
  EXPECT_EQ(fetched, 1);
  EXPECT_THAT(fetchFailures, ElementsAre("ProductsUnavailable"));
}

TEST_F(InAppPurchasesTest, AnUnreadableStateFileIsReportedAndIgnored) {
  {
    // The inner block closes the stream, so the text is on disk before Restart reads it. The first
    // entry has a number for its product id and no transaction id; the second is whole.
    std::ofstream out(dataFolder_ / "purchases.json");
    out << R"({"nextTransaction": 9, "open": [{"productId": 3}, {"transactionId": "T4", "productId": "gems_pack_small"}]})";
  }
  Restart();
  // The error is logged while the services are built, before the store is initialised.
  EXPECT_TRUE(log().ContainsError("An unreadable open purchase in " + (dataFolder_ / "purchases.json").string() +
                                  " is skipped"));
  Initialize();
  // One bad entry doesn't cost the others: the whole one is still delivered.
  EXPECT_THAT(processed_, ElementsAre("gems_pack_small"));

  { std::ofstream(dataFolder_ / "purchases.json") << "{not json"; }
  // If the file isn't JSON at all, the store starts with no open purchases.
  Restart();
  EXPECT_TRUE(store().openPurchases().empty());
}

}  // namespace
}  // namespace rackshot::testing
