#pragma once
// The fixture of the package tests: a cache folder of the test's own and a blocking-free load that steps frames
// until the one answer of a request has arrived.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/assets/PackageService.h"
#include "tests/platform/net/NetTestSupport.h"

namespace rackshot::testing {

class PackageTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    cacheFolder = std::filesystem::temp_directory_path() /
                  ("rackshot-packages-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(cacheFolder);
  }
  void TearDown() override {
    std::filesystem::remove_all(cacheFolder);
    NetTest::TearDown();
  }

  engine::assets::PackageResult Load(engine::assets::PackageService& service, const std::string& address,
                                     std::uint32_t version = 1) {
    int calls = 0;
    engine::assets::PackageResult got;
    service.Request(address, version, [&](const engine::assets::PackageResult& result) {
      ++calls;
      got = result;
    });
    EXPECT_EQ(calls, 0) << "answered inside the call";
    EXPECT_TRUE(WaitFor([&] { return calls > 0; }));
    Step(3);
    EXPECT_EQ(calls, 1) << address;
    return got;
  }

  std::filesystem::path cacheFolder;
};

}  // namespace rackshot::testing
