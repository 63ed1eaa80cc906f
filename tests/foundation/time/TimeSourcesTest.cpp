/*
 * Drives TimeManager's NTP and HTTP time sources with local servers and checks the resulting time,
 * the raised events and the log. Typically a test sets the server's answer, creates the manager
 * through CreateAsking, then runs frames and waits for the network outcome. A source that fails
 * hands on to the next, and the log line about the cloud function shows that this has happened.
 * The two failure tables rebuild the fixture for each case, while the server object, a member of
 * the test, lives through all of them. The last test calls the body parser directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/foundation/time/TimeManagerFixture.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/platform/net/NtpResponder.h"

namespace rackshot::testing {
namespace {

// --- NTP -------------------------------------------------------------------------------------------------

class NtpStepTest : public TimeManagerTest {
 protected:
  void CreateAsking(std::uint16_t port) {
    Create([port](TimeManager& m) {
      m.useNtpServer = true;
      m.net.ntpServer = "127.0.0.1";
      m.net.ntpPort = port;
      m.net.ntpTimeoutMs = 150;
      m.net.dnsTimeoutMs = 150;
    });
  }

  NtpResponder responder;
};

TEST_F(NtpStepTest, ServerReplyBecomesTheTime) {
  std::vector<std::uint8_t> reply = NtpResponder::Reply(0, 0);
  // An NTP timestamp is 32 bits of seconds since 1900 and 32 bits of fraction, high byte first.
  // 0xE93C4B80 is 3913042816; less the 2208988800 seconds from 1900 to 1970 that is 1704054016, or
  // 2023-12-31 20:20:16 UTC. The fraction 0x80000000 is one half, hence the 500 ms.
  const std::uint8_t transmit[] = {0xE9, 0x3C, 0x4B, 0x80, 0x80, 0x00, 0x00, 0x00};
  // Bytes 40 to 47 are the transmit time. Left at zero, the reply would be refused, as the failure
  // cases below show.
  std::copy(std::begin(transmit), std::end(transmit), reply.begin() + 40);
  std::copy(std::begin(transmit), std::end(transmit), reply.begin() + 32);  // received at the same moment
  responder.SetReply(reply);
  CreateAsking(responder.port());

  ASSERT_TRUE(RunUntilInitialized());
  EXPECT_EQ(TimeManager::CurrentTime(), Utc(2023, 12, 31, 20, 20, 16, 500));
  EXPECT_EQ(raised, (std::vector<std::string>{"timeManagerInitialized", "eventTimeFetched"}));
  EXPECT_TRUE(log().Contains("GOT TIME FROM SERVER "));
  EXPECT_TRUE(log().errors().empty());

  // The request: 0x1B, then zeros up to the random transmit time.
  const auto request = responder.lastRequest();
  ASSERT_EQ(request.size(), 48u);
  std::vector<std::uint8_t> expected(40, 0);
  expected[0] = 0x1B;
  EXPECT_EQ(std::vector<std::uint8_t>(request.begin(), request.begin() + 40), expected);
  EXPECT_EQ(responder.requests(), 1);
}

TEST_F(NtpStepTest, FailuresAreLoggedAndHandedOnWithoutARestart) {
  struct Case {
    const char* name;
    std::optional<std::vector<std::uint8_t>> reply;  // nothing: silence (a time-out)
    bool refusedPort;
  };
  // 3976214400 NTP seconds are 2026-01-01 00:00:00 UTC, a valid time, so a case built on it is
  // refused for its one defect alone. Here the cut to 20 bytes loses the transmit time.
  std::vector<std::uint8_t> shortReply = NtpResponder::Reply(3976214400u, 0);
  shortReply.resize(20);
  // By the NTP header, mode 3 marks a client's packet and stratum 0 a kiss-o'-death, so neither
  // may be taken as a server's time.
  const std::vector<Case> cases = {
      {"refused port", std::nullopt, true},
      {"time-out", std::nullopt, false},
      {"short reply", shortReply, false},
      {"client mode", NtpResponder::Reply(3976214400u, 0, 2, 3), false},
      {"kiss-o'-death", NtpResponder::Reply(3976214400u, 0, 0), false},
      {"zero transmit time", NtpResponder::Reply(0, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already called SetUp and will call TearDown at the end, so a round first closes
    // the open fixture and then opens a new one with an empty log. The responder is not rebuilt,
    // which is why its request count is compared with the value before the round.
    TearDown();
    SetUp();
    responder.SetReply(c.reply);
    const int before = responder.requests();
    CreateAsking(c.refusedPort ? static_cast<std::uint16_t>(LoopbackHttpServer::RefusingPort()) : responder.port());
    RunFor(1.1);
    ASSERT_TRUE(WaitFor([&] { return log().errors().size() >= 2; }));
    ASSERT_EQ(log().errors().size(), 2u);
    EXPECT_EQ(log().errors()[0].rfind("Failed to get ntp server time exception: ", 0), 0u) << log().errors()[0];
    EXPECT_GT(log().errors()[0].size(), std::string("Failed to get ntp server time exception: ").size());
    // The chain goes on (the cloud function is the next source switched on here) and nothing restarts.
    EXPECT_EQ(log().errors()[1], "GetTime by cloud function not supported yet");
    // Thirty more seconds would expose a repeated query. The count must stay at one, or at none
    // for the refused port, and CurrentTime still answers from the engine clock.
    RunFor(30);
    EXPECT_EQ(responder.requests() - before, c.refusedPort ? 0 : 1);
    EXPECT_FALSE(TimeManager::IsInitialized());
    EXPECT_EQ(TimeManager::CurrentTime(), engine::Clock::UtcNow());
  }
}

// A silent server holds up the time, not the game: frames run on while the query waits for its time-out.
TEST_F(NtpStepTest, TheGameLoopRunsOnWhileTheServerIsSilent) {
  responder.SetReply(std::nullopt);
  Create([this](TimeManager& m) {
    m.useNtpServer = true;
    m.net.ntpServer = "127.0.0.1";
    m.net.ntpPort = responder.port();
    m.net.ntpTimeoutMs = 3000;
  });
  RunFor(1.1);
  // The request must have arrived first, so that the frames counted next run while the query is
  // open.
  ASSERT_TRUE(WaitFor([&] { return responder.requests() == 1; }));
  const int frame = engine::Time::frameCount();
  Step(30);
  EXPECT_EQ(engine::Time::frameCount(), frame + 30);
  EXPECT_TRUE(log().errors().empty());  // still waiting
  ASSERT_TRUE(WaitFor([&] { return !log().errors().empty(); }));
  EXPECT_EQ(log().errors()[0], "Failed to get ntp server time exception: no reply in 3000 ms");
  EXPECT_FALSE(TimeManager::IsInitialized());
}

TEST_F(NtpStepTest, UnknownHostFails) {
  Create([](TimeManager& m) {
    m.useNtpServer = true;
    // The .invalid domain is reserved and does not resolve, so the failure comes from the name
    // lookup.
    m.net.ntpServer = "no-such-host.invalid";
    m.net.dnsTimeoutMs = 300;
  });
  RunFor(1.1);
  ASSERT_TRUE(WaitFor([&] { return !log().errors().empty(); }));
  EXPECT_EQ(log().errors()[0].rfind("Failed to get ntp server time exception: ", 0), 0u);
  EXPECT_FALSE(TimeManager::IsInitialized());
}

// --- the HTTP time endpoint --------------------------------------------------------------------------------

class HttpStepTest : public TimeManagerTest {
 protected:
  void CreateAsking(const std::string& url) {
    Create([url](TimeManager& m) {
      m.useCustomApi = true;
      m.customApiURL = url;
      m.maxNumberOfRetries = 0;
      m.net.httpTimeoutSeconds = 1;
      m.net.connectTimeoutSeconds = 1;
    });
  }

  // Runs until the chain has gone past the HTTP step one way or the other.
  bool RunPastHttp() {
    // Either outcome ends the wait, so the caller still has to check IsInitialized to know which
    // one came.
    return WaitFor([this] { return TimeManager::IsInitialized() || log().Contains("GetTime by cloud function"); });
  }

  LoopbackHttpServer server;
};

TEST_F(HttpStepTest, AnswerIsReadAsDayMonthYearAndSixHoursAdded) {
  server.Add("/time", {200, "17/12/2026/9/5/30", false});
  CreateAsking(server.Url("/time"));
  ASSERT_TRUE(RunPastHttp());
  ASSERT_TRUE(TimeManager::IsInitialized());
  EXPECT_EQ(TimeManager::CurrentTime(), Utc(2026, 12, 17, 15, 5, 30));
  EXPECT_EQ(raised, (std::vector<std::string>{"timeManagerInitialized", "eventTimeFetched"}));
  EXPECT_EQ(server.RequestCount("/time"), 1);
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(HttpStepTest, ErrorsAndBadAnswersFailTheStep) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool refused;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"error status", 503, "17/12/2026/9/5/30", false, "ERROR - Network error: HTTP/1.1 503"},
      {"refused", 200, "", true, "ERROR - Network error: "},
      {"five fields", 200, "17/12/2026/9/5", false, "ERROR - Time answer is not day/month/year/hour/minute/second"},
      {"words", 200, "<html>busy</html>", false, "ERROR - Time answer is not day/month/year/hour/minute/second"},
      {"year 9999", 200, "31/12/9999/23/59/59", false,
       "ERROR - Time answer is not day/month/year/hour/minute/second of a year from 1900 to 2200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    server.Add("/time", {c.status, c.body, false});
    CreateAsking(c.refused ? "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::RefusingPort()) + "/time"
                           : server.Url("/time"));
    ASSERT_TRUE(RunPastHttp());
    EXPECT_FALSE(TimeManager::IsInitialized());
    ASSERT_EQ(log().errors().size(), 2u);
    EXPECT_EQ(log().errors()[0].rfind(c.error, 0), 0u) << log().errors()[0];
    EXPECT_EQ(log().errors()[1], "GetTime by cloud function not supported yet");
  }
}

TEST_F(HttpStepTest, EmptyAddressFailsWithoutARequest) {
  CreateAsking("");
  RunFor(1.1);
  // An empty address adds no error of its own, unlike the failures above, which log two lines.
  EXPECT_EQ(log().errors(), (std::vector<std::string>{"GetTime by cloud function not supported yet"}));
}

TEST(CustomApiTimeTest, BodiesAreReadStrictly) {
  struct Case {
    const char* body;
    std::optional<TimePoint> time;
  };
  // The year is checked as written, before the six hours are added: 31/12/1899 23:59:59 would
  // become 1900-01-01 05:59:59, yet it is refused. At the other end, 17:59:59 on the last day of
  // 2200 becomes 23:59:59 of the same day and is accepted. White space around the body is ignored,
  // but a fraction, a trailing letter or an empty sixth field spoils the whole body. 2028 is a
  // leap year and 2026 is not, which decides the two dates of 29 February.
  const std::vector<Case> cases = {
      {"17/12/2026/9/5/30", Utc(2026, 12, 17, 15, 5, 30)},
      {"31/12/2026/20/0/0", Utc(2027, 1, 1, 2, 0, 0)},  // the six hours carry into the next year
      {"29/2/2028/0/0/0", Utc(2028, 2, 29, 6, 0, 0)},
      {" 17/12/2026/9/5/30\n", Utc(2026, 12, 17, 15, 5, 30)},
      {"17/12/2026/9/5/30/123", Utc(2026, 12, 17, 15, 5, 30)},  // fields after the sixth are not read
      {"", std::nullopt},
      {"17/12/2026/9/5", std::nullopt},
      {"17/12/2026/9/5/", std::nullopt},
      {"17/12/2026/9/5/3x", std::nullopt},
      {"17.5/12/2026/9/5/30", std::nullopt},
      {"29/2/2026/0/0/0", std::nullopt},
      {"0/1/2026/0/0/0", std::nullopt},
      {"1/13/2026/0/0/0", std::nullopt},
      {"1/1/2026/24/0/0", std::nullopt},
      {"1/1/2026/0/60/0", std::nullopt},
      {"1/1/2026/0/0/-1", std::nullopt},
      {"1/1/99999999999/0/0/0", std::nullopt},
      {"31/12/9999/23/59/59", std::nullopt},  // beyond what the clock holds
      {"1/1/1/0/0/0", std::nullopt},
      {"31/12/1899/23/59/59", std::nullopt},
      {"31/12/2200/17/59/59", Utc(2200, 12, 31, 23, 59, 59)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(TimeManager::ParseCustomApiTime(c.body), c.time);
  }
}

}  // namespace
}  // namespace rackshot::testing
