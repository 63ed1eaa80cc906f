// Links: the unset answer each form gives, setting and unsetting, and a group reset by a fresh copy.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/runtime/Link.h"
#include "platform/engine/runtime/ProcessState.h"

namespace {

// Checks Link, a slot for a function that still answers when none is set. ShopLinks holds one link
// for each kind of unset answer: nothing, a zero value, a fixed value and a function of the
// argument. The process reset replaces the shared shop with a fresh copy.
struct ShopLinks {
  engine::Link<void(int& calls)> open;
  engine::Link<int()> coins;
  engine::Link<int(int court)> multiplier{2};
  engine::Link<std::string(const std::string& id)> name{[](const std::string& id) { return id + "?"; }};
};

ShopLinks shop;
// Initialised after shop, which stands above it, and before the tests run.
const bool registered = engine::ProcessState::RegisterReset("LinkTest shop", [] { shop = ShopLinks{}; });

TEST(LinkTest, UnsetLinksGiveTheirOwnAnswer) {
  ShopLinks links;
  int calls = 0;
  links.open(calls);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(links.coins(), 0);
  EXPECT_EQ(links.multiplier(7), 2);
  EXPECT_EQ(links.name("box"), "box?");
  EXPECT_FALSE(links.name.isSet());
}

TEST(LinkTest, ASetLinkAnswersUntilUnsetAndCanHandTheQuestionBack) {
  ShopLinks links;
  // Court 1 gets 5, while court 3 goes through Unset and gets 2. The lambda refers to links, so
  // links must outlive it.
  links.multiplier = [&](int court) { return court == 1 ? 5 : links.multiplier.Unset(court); };
  EXPECT_TRUE(links.multiplier.isSet());
  EXPECT_EQ(links.multiplier(1), 5);
  EXPECT_EQ(links.multiplier(3), 2);
  links.multiplier = nullptr;
  EXPECT_FALSE(links.multiplier.isSet());
  EXPECT_EQ(links.multiplier(1), 2);
}

TEST(LinkTest, TheProcessResetUnsetsTheWholeGroupAndKeepsTheUnsetAnswers) {
  int calls = 0;
  shop.open = [](int& count) { ++count; };
  shop.coins = [] { return 40; };
  shop.name = [](const std::string& id) { return "named " + id; };
  shop.open(calls);
  EXPECT_EQ(calls, 1);
  engine::ProcessState::ResetAll();
  shop.open(calls);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(shop.coins(), 0);
  EXPECT_EQ(shop.name("box"), "box?");
  EXPECT_FALSE(shop.coins.isSet() || shop.name.isSet() || shop.open.isSet());
}

}  // namespace
