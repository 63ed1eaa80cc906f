#include <gtest/gtest.h>

#include "platform/net/NtpClient.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/platform/net/NetTestSupport.h"
#include "tests/platform/net/NtpResponder.h"

namespace rackshot::testing {
namespace {

using engine::net::NetConfig;
using engine::net::NtpClient;
using engine::net::NtpError;
using engine::net::NtpResult;

class NtpClientTest : public NetTest {
 protected:
  NtpClientTest() {
    config.ntpTimeoutMs = 200;
    client = std::make_unique<NtpClient>(config);
  }

  NtpResult Ask(std::uint16_t port) {
    int calls = 0;
    NtpResult got;
    client->Query("127.0.0.1", port, [&](const NtpResult& result) {
      ++calls;
      got = result;
    });
    EXPECT_TRUE(WaitFor([&] { return calls > 0; }));
    Step(2);
    EXPECT_EQ(calls, 1);
    return got;
  }

  static std::int64_t UnixMilliseconds(const NtpResult& result) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(result.time.time_since_epoch()).count();
  }

  NetConfig config;
  std::unique_ptr<NtpClient> client;
  NtpResponder responder;
};

// 2026-01-01T00:00:00Z in NTP seconds (since 1900).
constexpr std::uint32_t kNewYear2026 = 3976214400u;

// A good reply with one field changed.
std::vector<std::uint8_t> WithByte0(int value) {
  auto reply = NtpResponder::Reply(kNewYear2026, 0);
  reply[0] = static_cast<std::uint8_t>(value);
  return reply;
}
std::vector<std::uint8_t> With32(std::size_t at, std::uint32_t value) {
  auto reply = NtpResponder::Reply(kNewYear2026, 0);
  NtpResponder::Put32(reply, at, value);
  return reply;
}
std::vector<std::uint8_t> Zeroed(std::vector<std::uint8_t> reply, std::size_t at, std::size_t count) {
  std::fill(reply.begin() + static_cast<std::ptrdiff_t>(at), reply.begin() + static_cast<std::ptrdiff_t>(at + count), 0);
  return reply;
}

TEST_F(NtpClientTest, ValidReplyGivesTheTransmitTime) {
  responder.SetReply(NtpResponder::Reply(kNewYear2026, 0x80000000u));
  const NtpResult result = Ask(responder.port());
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(UnixMilliseconds(result), 1767225600000 + 500);

  const auto request = responder.lastRequest();
  ASSERT_EQ(request.size(), 48u);
  EXPECT_EQ(request[0], 0x1B);
  // The transmit time is random, so no reply can be prepared without seeing the request.
  EXPECT_NE(std::vector<std::uint8_t>(request.begin() + 40, request.end()), std::vector<std::uint8_t>(8, 0));
  Ask(responder.port());
  EXPECT_NE(responder.lastRequest(), request);
}

TEST_F(NtpClientTest, RepliesThatBreakTheRulesAreRefused) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> reply;
    NtpError error;
  };
  auto shortReply = NtpResponder::Reply(kNewYear2026, 0);
  shortReply.pop_back();
  auto longReply = NtpResponder::Reply(kNewYear2026, 0);
  longReply.push_back(0);
  const std::vector<Case> cases = {
      {"short", shortReply, NtpError::WrongSize},
      {"long", longReply, NtpError::WrongSize},
      {"client mode", NtpResponder::Reply(kNewYear2026, 0, 2, 3), NtpError::NotServerMode},
      {"broadcast mode", NtpResponder::Reply(kNewYear2026, 0, 2, 5), NtpError::NotServerMode},
      {"stratum 0", NtpResponder::Reply(kNewYear2026, 0, 0), NtpError::BadStratum},
      {"stratum 16", NtpResponder::Reply(kNewYear2026, 0, 16), NtpError::BadStratum},
      {"zero transmit", Zeroed(NtpResponder::Reply(kNewYear2026, 0), 32, 16), NtpError::ZeroTransmitTime},
      {"unsynchronised", WithByte0(0xC0 | (3 << 3) | 4), NtpError::Unsynchronised},
      {"version 0", WithByte0(0 << 3 | 4), NtpError::BadVersion},
      {"version 5", WithByte0(5 << 3 | 4), NtpError::BadVersion},
      {"root delay", With32(4, 0xFFFFFFFFu), NtpError::RootDistance},
      {"root dispersion", With32(8, 16u << 16), NtpError::RootDistance},
      {"zero reference", Zeroed(NtpResponder::Reply(kNewYear2026, 0), 16, 8), NtpError::ZeroReferenceTime},
      {"receive after transmit", With32(32, kNewYear2026 + 1), NtpError::ReceiveAfterTransmit},
  };
  for (const Case& c : cases) {
    responder.SetReply(c.reply);
    const NtpResult result = Ask(responder.port());
    EXPECT_EQ(result.error, c.error) << c.name << ": " << result.message;
  }
  // Stratum 1 and 15, versions 3 and 4, a leap second warning and a root distance just below 16 s pass.
  for (int stratum : {1, 15}) {
    responder.SetReply(NtpResponder::Reply(kNewYear2026, 0, stratum));
    EXPECT_TRUE(Ask(responder.port()).ok()) << "stratum " << stratum;
  }
  for (const auto& reply : {WithByte0(4 << 3 | 4), WithByte0(0x40 | (3 << 3) | 4), With32(8, (16u << 16) - 1)}) {
    responder.SetReply(reply);
    EXPECT_TRUE(Ask(responder.port()).ok()) << Ask(responder.port()).message;
  }

  // A reply that does not give back our transmit time answers someone else's request (or none).
  responder.SetEchoOrigin(false);
  responder.SetReply(NtpResponder::Reply(kNewYear2026, 0));
  EXPECT_EQ(Ask(responder.port()).error, NtpError::OriginMismatch);
}

TEST_F(NtpClientTest, SecondsBelowTheEraPivotCountInTheNextEra) {
  // 16 s into era 1: 2036-02-07T06:28:32Z plus 16 s.
  responder.SetReply(NtpResponder::Reply(16, 0));
  EXPECT_EQ(UnixMilliseconds(Ask(responder.port())), 2085978496000 + 16000);
  // The last second before the pivot is still era 1, the pivot itself era 0 (1968-01-20T03:14:08Z).
  // (The replies built here carry a zero origin: they answer a request whose transmit time was zero.)
  EXPECT_EQ(UnixMilliseconds(NtpClient::ParseReply(NtpResponder::Reply(NtpClient::kEraPivot, 0), 0)),
            (std::int64_t{0x80000000} - 2208988800) * 1000);
  EXPECT_EQ(UnixMilliseconds(NtpClient::ParseReply(NtpResponder::Reply(NtpClient::kEraPivot - 1, 0), 0)),
            (std::int64_t{0x17FFFFFFF} - 2208988800) * 1000);
  // A receive time just before the pivot and a transmit just after it are in order.
  auto across = NtpResponder::Reply(16, 0);
  NtpResponder::Put32(across, 32, 0xFFFFFFFFu);
  EXPECT_TRUE(NtpClient::ParseReply(across, 0).ok());
}

TEST_F(NtpClientTest, SilenceAndRefusalFailWithinTheTimeOut) {
  responder.SetReply(std::nullopt);
  EXPECT_EQ(Ask(responder.port()).error, NtpError::Timeout);

  // Nobody on the port: the kernel reports the refusal to the connected socket.
  const NtpResult refused = Ask(static_cast<std::uint16_t>(LoopbackHttpServer::RefusingPort()));
  EXPECT_TRUE(refused.error == NtpError::NetworkError || refused.error == NtpError::Timeout) << refused.message;

  int calls = 0;
  NtpResult unresolved;
  client->Query("", 123, [&](const NtpResult& r) {
    ++calls;
    unresolved = r;
  });
  ASSERT_TRUE(WaitFor([&] { return calls > 0; }));
  EXPECT_EQ(unresolved.error, NtpError::ResolveFailed);
}

}  // namespace
}  // namespace rackshot::testing
