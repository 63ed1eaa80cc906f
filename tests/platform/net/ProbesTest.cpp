/*
 * Runs the DNS resolver and the pinger against the local machine, and checks how the network
 * settings are read from JSON. The two probes answer through callbacks that capture locals of the
 * test, so each test steps frames with WaitFor until its answer is in before reading it. The
 * settings test needs no waiting: it parses one section with bad values and then the shipped one.
 */
#include <gtest/gtest.h>

#include "platform/net/DnsResolver.h"
#include "platform/net/NetConfig.h"
#include "platform/net/Pinger.h"
#include "tests/platform/net/NetTestSupport.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace rackshot::testing {
namespace {

using namespace engine::net;

class ProbesTest : public NetTest {};

TEST_F(ProbesTest, DnsResolvesLocalNamesAndRefusesAnEmptyOne) {
  DnsResolver resolver;
  std::optional<DnsResult> local, empty;
  // AF_INET limits the answer to IPv4; otherwise localhost could come back as ::1 first and fail
  // the check on the front address.
  resolver.Resolve("localhost", [&](const DnsResult& r) { local = r; }, AF_INET);
  resolver.Resolve("", [&](const DnsResult& r) { empty = r; });
  // The answer must not arrive inside Resolve itself, only once frames are stepped.
  EXPECT_FALSE(local.has_value());
  ASSERT_TRUE(WaitFor([&] { return local && empty; }));
  ASSERT_TRUE(local->ok()) << local->message;
  EXPECT_EQ(local->addresses.front().text, "127.0.0.1");
  EXPECT_EQ(empty->error, DnsError::EmptyName);
}

TEST_F(ProbesTest, PingOfLoopbackSucceedsOrSaysWhyNot) {
  Pinger pinger;
  int calls = 0;
  PingResult got;
  pinger.Ping("127.0.0.1", 500, [&](const PingResult& r) {
    ++calls;
    got = r;
  });
  ASSERT_TRUE(WaitFor([&] { return calls > 0; }));
  // Two more frames give a repeated callback the chance to show up in the count.
  Step(2);
  EXPECT_EQ(calls, 1);
  // Whether an unprivileged ping is allowed depends on the Linux setting ping_group_range, so a
  // refusal passes too, provided the message names that setting.
  if (got.ok()) {
    EXPECT_GE(got.roundTripMs, 0.0);
  } else {
    EXPECT_EQ(got.error, PingError::NotPermitted) << got.message;
    EXPECT_NE(got.message.find("ping_group_range"), std::string::npos);
  }
}

TEST_F(ProbesTest, SettingsSectionIsReadWithDefaultsAndClamps) {
  // Numbers out of range go to the nearest bound (99999 becomes 65535), while a text or a fraction
  // where a whole number belongs gives the default.
  const auto config = NetConfig::FromJson(nlohmann::json::parse(
      R"({"httpTimeoutSeconds": 0, "ntpServer": "time.test", "ntpPort": 99999, "dnsTimeoutMs": "soon",
          "pingTimeoutMs": 1.5, "workerThreads": 0})"));
  EXPECT_GT(config.httpTimeoutSeconds, 0.0);  // a time-out is always set
  EXPECT_EQ(config.ntpServer, "time.test");
  EXPECT_EQ(config.ntpPort, 65535);
  // The messages below spell out these defaults as 2000 and 1000, so a changed default must be
  // changed there too.
  EXPECT_EQ(config.dnsTimeoutMs, NetConfig{}.dnsTimeoutMs);
  EXPECT_EQ(config.pingTimeoutMs, NetConfig{}.pingTimeoutMs);
  EXPECT_EQ(config.workerThreads, 1);
  // None of it silently: each line names the key, the value and what is used instead.
  EXPECT_EQ(log().errors(), (std::vector<std::string>{
                                "Settings: net.httpTimeoutSeconds is 0, not a number from 0.05 to 600.0; 0.05 is used instead",
                                "Settings: net.ntpPort is 99999, not a whole number from 1 to 65535; 65535 is used instead",
                                "Settings: net.dnsTimeoutMs is \"soon\", not a whole number from 10 to 60000; 2000 is used instead",
                                "Settings: net.pingTimeoutMs is 1.5, not a whole number from 10 to 60000; 1000 is used instead",
                                "Settings: net.workerThreads is 0, not a whole number from 1 to 16; 1 is used instead"}));

  // The shipped defaults use the same keys.
  std::ifstream file(engine::Application::contentPath() / "settings.json");
  const auto shipped = NetConfig::FromJson(nlohmann::json::parse(file, nullptr, false)["net"]);
  EXPECT_EQ(shipped.ntpServer, "pool.ntp.org");
  EXPECT_EQ(shipped.ntpTimeoutMs, 1000);
  EXPECT_EQ(shipped.httpTimeoutSeconds, 10.0);
}

}  // namespace
}  // namespace rackshot::testing
