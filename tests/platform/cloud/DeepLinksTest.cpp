/*
 * Checks how links enter the game and how short links are made, using DeepLinks objects built on
 * the test's own config. Incoming links go to engine::Application, wait there or in the service,
 * and reach subscribers on a later frame. Short links are requested with a callback and can be
 * turned back into their original link by receiving them, even by a newly built DeepLinks object.
 * The query parser is static and is tested without the engine.
 */
#include <optional>
#include <vector>

#include "platform/cloud/DeepLinks.h"
#include "platform/engine/runtime/MainThread.h"
#include "tests/platform/cloud/CloudTest.h"

namespace rackshot::testing {
namespace {

using namespace engine::cloud;

class DeepLinksTest : public CloudTest {
 protected:
  // Turns the callback into a return value by waiting for the answer. It also checks that the
  // callback did not run inside the call. If no answer comes, the test is marked as failed and a
  // faulted result is returned, so callers can read the fields either way.
  ShortLinkResult BuildNow(DeepLinks& links, ShortLinkRequest request) {
    std::optional<ShortLinkResult> result;
    links.BuildShortLink(std::move(request), [&](const ShortLinkResult& answer) { result = answer; });
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(WaitFor([&] { return result.has_value(); }));
    return result.value_or(ShortLinkResult{TaskStatus::Faulted, "no answer", "", ""});
  }
  ShortLinkRequest Invite(const std::string& userId) {
    ShortLinkRequest request;
    request.link = "https://rackshot.example/?refuid=" + userId;
    request.domainUriPrefix = "https://go.rackshot.example";
    request.androidPackageName = "com.rackshot.game";
    request.imageUrl = "https://img.rackshot.example/invite.png";
    return request;
  }
};

TEST_F(DeepLinksTest, ReceivedLinksReachSubscribersOnTheMainThreadInALaterFrame) {
  engine::Application::ReceiveLink("rackshot://open?refuid=early");  // before the service started
  DeepLinks links(config_);
  engine::Application::ReceiveLink("https://rackshot.example/?refuid=u1");  // before anyone listens
  // Three frames pass without a subscriber; the two links must be kept for the first one that
  // comes.
  Step(3);

  std::vector<std::string> received;
  std::vector<bool> onMainThread;
  auto subscription = links.SubscribeLinkReceived([&](const std::string& url) {
    received.push_back(url);
    onMainThread.push_back(engine::MainThread::IsMainThread());
  });
  // Subscribing does not hand over the waiting links at once; they come with the next frame, in
  // the order they arrived.
  EXPECT_TRUE(received.empty());
  Step(1);
  ASSERT_EQ(received, (std::vector<std::string>{"rackshot://open?refuid=early", "https://rackshot.example/?refuid=u1"}));

  engine::Application::ReceiveLink("https://rackshot.example/?a=1&refuid=u%202");
  EXPECT_EQ(received.size(), 2u);  // not inside the call
  Step(1);
  ASSERT_EQ(received.size(), 3u);
  // The escape %20 is followed by a 2, so u%202 decodes to "u 2".
  EXPECT_EQ(DeepLinks::QueryParameter(received.back(), "refuid"), "u 2");
  EXPECT_EQ(onMainThread, (std::vector<bool>{true, true, true}));

  engine::Application::ReceiveLink("not a link");
  // The text before the value has 28 characters, so with kMaxLinkLength of 4096 the link is 4124
  // long, the number in the logged error.
  engine::Application::ReceiveLink("https://rackshot.example/?v=" + std::string(DeepLinks::kMaxLinkLength, 'a'));
  Step(2);
  EXPECT_EQ(received.size(), 3u);
  EXPECT_EQ(log().errors(),
            (std::vector<std::string>{
                "deep links: refused a received link that is not an absolute address of printable characters",
                "deep links: refused a received link of 4124 characters; a link is at most 4096 long"}));
}

TEST_F(DeepLinksTest, ShortLinksAreBuiltLocallyAndResolveWhenReceived) {
  auto links = std::make_unique<DeepLinks>(config_);
  auto first = BuildNow(*links, Invite("u1"));
  ASSERT_EQ(first.status, TaskStatus::Completed);
  // Searching backwards from position 0 can match at the start alone, so this is a test for the
  // prefix.
  EXPECT_EQ(first.shortLink.rfind("https://go.rackshot.example/", 0), 0u);
  EXPECT_EQ(first.shortLink.size(), std::string("https://go.rackshot.example/").size() + 4);
  // The long link carries the original one as its "link" parameter, and QueryParameter returns it
  // decoded.
  EXPECT_EQ(DeepLinks::QueryParameter(first.longLink, "link"), "https://rackshot.example/?refuid=u1");
  EXPECT_EQ(BuildNow(*links, Invite("u1")).shortLink, first.shortLink);  // same link, same short link
  EXPECT_NE(BuildNow(*links, Invite("u2")).shortLink, first.shortLink);
  auto longPath = Invite("u3");
  longPath.shortPath = false;
  EXPECT_EQ(BuildNow(*links, longPath).shortLink.size(), std::string("https://go.rackshot.example/").size() + 17);

  // The new object is built before the assignment destroys the old one, so the two exist side by
  // side for a moment.
  links = std::make_unique<DeepLinks>(config_);  // the next run still knows the link
  std::vector<std::string> received;
  auto subscription = links->SubscribeLinkReceived([&](const std::string& url) { received.push_back(url); });
  // Subscribers get the link the short one stands for, neither the short link itself nor the long
  // link built around it.
  engine::Application::ReceiveLink(first.shortLink);
  Step(1);
  EXPECT_EQ(received, (std::vector<std::string>{"https://rackshot.example/?refuid=u1"}));
}

TEST_F(DeepLinksTest, ShortLinkFailures) {
  DeepLinks links(config_);
  // The scripted outcomes are used up in order: the first build fails with "quota", the second is
  // cancelled, and later builds are judged on their own content.
  links.FailNext(1, "quota");
  links.CancelNext(1);
  auto failed = BuildNow(links, Invite("u1"));
  EXPECT_EQ(failed.status, TaskStatus::Faulted);
  EXPECT_EQ(failed.error, "quota");
  EXPECT_EQ(BuildNow(links, Invite("u1")).status, TaskStatus::Cancelled);

  auto badDomain = Invite("u1");
  // The request differs from a valid one just in using http instead of https, which is enough to
  // refuse it.
  badDomain.domainUriPrefix = "http://go.rackshot.example";
  EXPECT_EQ(BuildNow(links, badDomain).status, TaskStatus::Faulted);
  auto badLink = Invite("u1");
  badLink.link = "javascript:alert(1)";
  EXPECT_EQ(BuildNow(links, badLink).status, TaskStatus::Faulted);
  auto longLink = Invite("u1");
  longLink.link = "https://rackshot.example/?v=" + std::string(DeepLinks::kMaxLinkLength, 'a');
  EXPECT_EQ(BuildNow(links, longLink).error, "Invalid short link request: the link is longer than 4096 characters");
}

TEST(DeepLinkQueryTest, QueryParameters) {
  EXPECT_EQ(DeepLinks::QueryParameter("https://a/?refuid=u1", "refuid"), "u1");
  // A name without "=" is skipped, %2F is decoded to a slash, and the fragment after # is not part
  // of the value.
  EXPECT_EQ(DeepLinks::QueryParameter("https://a/?x&y=2&refuid=a%2Fb#frag", "refuid"), "a/b");
  EXPECT_EQ(DeepLinks::QueryParameter("https://a/?refuid=", "refuid"), "");
  // An absent parameter gives nullopt, unlike the line above, where the name is present with
  // nothing after the "=".
  EXPECT_EQ(DeepLinks::QueryParameter("https://a/?other=1", "refuid"), std::nullopt);
  // Without a question mark the text belongs to the path, so it does not count as a parameter.
  EXPECT_EQ(DeepLinks::QueryParameter("https://a/refuid=1", "refuid"), std::nullopt);
  // Broken escapes stay as written: zz is not hexadecimal, and %4 lacks its second digit.
  EXPECT_EQ(DeepLinks::QueryParameter("https://a/?v=%zz%4", "v"), "%zz%4");
}

}  // namespace
}  // namespace rackshot::testing
