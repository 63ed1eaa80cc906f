/*
 * Runs HttpClient against a loopback server and local files and checks how answers are sorted into
 * success, HTTP error and network error. Most tests go through Fetch, which sends one request,
 * waits for its callback and hands back the response. Callbacks are expected only after the call
 * that made the request has returned, and at most once. The last tests use the client directly for
 * split callbacks, probes, cancelling and a client that is destroyed early.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/net/HttpClient.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/platform/net/NetTestSupport.h"

namespace rackshot::testing {
namespace {

using engine::net::HttpClient;
using engine::net::HttpRequestOptions;
using engine::net::HttpResponse;
using engine::net::HttpResult;

class HttpClientTest : public NetTest {
 protected:
  HttpResponse Fetch(HttpClient& client, HttpRequestOptions options) {
    int calls = 0;
    HttpResponse got;
    auto request = client.Get(std::move(options), [&](const HttpResponse& response) {
      ++calls;
      got = response;
    });
    // The answer must not come from inside Get, or a caller could be called back before it holds
    // the request.
    EXPECT_EQ(calls, 0) << "answered inside the call";
    EXPECT_TRUE(WaitFor([&] { return calls > 0; }));
    // Extra frames give a wrongly repeated callback the chance to show up before the count is
    // checked.
    Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(request->isDone());
    return got;
  }
  HttpResponse Fetch(HttpClient& client, const std::string& url, double timeout = 0.0) {
    HttpRequestOptions options;
    options.url = url;
    options.timeoutSeconds = timeout;
    return Fetch(client, options);
  }

  // Declared before the client and so destroyed after it: the client ends its transfers while the
  // server is still there.
  LoopbackHttpServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, TextAndBytesArriveWithTheirStatus) {
  // The length is given because the data begins with a zero byte; built from the bare literal, the
  // string would end there and be empty. Five escaped bytes and "png" make 8.
  const std::string binary("\x00\x01\xff\x7f\x00png", 8);
  server.Add("/hello", {200, "hello", false});
  server.Add("/bytes", {200, binary, false});

  const HttpResponse text = Fetch(client, server.Url("/hello"));
  EXPECT_EQ(text.result, HttpResult::Success);
  EXPECT_EQ(text.status, 200);
  EXPECT_EQ(text.text(), "hello");

  const HttpResponse bytes = Fetch(client, server.Url("/bytes"));
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(bytes.bytes(), std::vector<std::uint8_t>(binary.begin(), binary.end()));
}

TEST_F(HttpClientTest, HttpErrorsAreToldApartFromNetworkErrors) {
  server.Add("/gone", {404, "nothing here", false});
  server.Add("/broken", {503, "", false});

  const HttpResponse missing = Fetch(client, server.Url("/gone"));
  EXPECT_EQ(missing.result, HttpResult::HttpError);
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.error.empty());

  // An empty body does not hide the status.
  EXPECT_EQ(Fetch(client, server.Url("/broken")).status, 503);

  const HttpResponse refused =
      Fetch(client, "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::RefusingPort()) + "/x");
  EXPECT_EQ(refused.result, HttpResult::NetworkError);
  // No answer was received, so there is no HTTP status to report and it stays 0. That sets this
  // failure apart from a 404, where the server did answer.
  EXPECT_EQ(refused.status, 0);
  EXPECT_FALSE(refused.error.empty());
}

TEST_F(HttpClientTest, SlowServerEndsInATimeOutAsANetworkError) {
  server.Add("/slow", {200, "late", true});
  // The route reads the request and stays silent, so only the client's limit of 0.2 s can end the
  // wait.
  const HttpResponse slow = Fetch(client, server.Url("/slow"), 0.2);
  EXPECT_EQ(slow.result, HttpResult::NetworkError);
  EXPECT_NE(slow.error.find("timed out"), std::string::npos) << slow.error;
}

TEST_F(HttpClientTest, AnswerLongerThanTheLimitIsRefused) {
  server.Add("/big", {200, std::string(5000, 'x'), false});
  HttpRequestOptions options;
  options.url = server.Url("/big");
  // The body has 5000 bytes, five times the limit. The whole answer is refused: the response
  // carries no cut-off part of it.
  options.maxBytes = 1000;
  const HttpResponse big = Fetch(client, options);
  EXPECT_EQ(big.result, HttpResult::NetworkError);
  EXPECT_EQ(big.error, "response too large");
  EXPECT_TRUE(big.body.empty());
}

TEST_F(HttpClientTest, FileAddressesServeEmbeddedContent) {
  // The process id keeps test runs at the same time out of each other's folders.
  const auto folder = std::filesystem::temp_directory_path() / ("rackshot-http-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "a.txt") << "embedded";

  // Lies next to the allowed folder, not in it. The file really exists, so an address that reaches
  // it would return its content and fail the checks below.
  std::ofstream(std::filesystem::temp_directory_path() / ("rackshot-http-secret-" + std::to_string(getpid())))
      << "secret";
  auto fetchFile = [&](const std::string& url) {
    HttpRequestOptions options;
    options.url = url;
    // Only this folder may be read; each fetch below is measured against it.
    options.fileRoots = {folder};
    return Fetch(client, options);
  };

  // The query is not part of the file name, so a.txt is still found.
  const HttpResponse present = fetchFile("file://" + (folder / "a.txt").string() + "?alt=media");
  EXPECT_EQ(present.result, HttpResult::Success);
  EXPECT_EQ(present.status, 200);
  EXPECT_EQ(present.body, "embedded");

  // Every form of a file address is one: a single slash, upper case, the local host.
  for (const std::string& url : {"file:" + (folder / "a.txt").string(), "FILE://" + (folder / "a.txt").string(),
                                 "file://localhost" + (folder / "a.txt").string()})
    EXPECT_EQ(fetchFile(url).body, "embedded") << url;

  // A missing file inside the allowed folder is reported like a missing page, with status 404.
  const HttpResponse missing = fetchFile("file://" + (folder / "missing.txt").string());
  EXPECT_EQ(missing.result, HttpResult::HttpError);
  EXPECT_EQ(missing.status, 404);

  // Addresses that lead out of the allowed folders are refused before anything is read.
  const std::string outside = "rackshot-http-secret-" + std::to_string(getpid());
  // The ways out tried here are a parent step, the same step percent-encoded, absolute paths with
  // one to four slashes, a scheme in mixed case, an encoded zero byte and a foreign host.
  for (const std::string& url : {"file://" + (folder / ".." / outside).string(),
                                 "file://" + folder.string() + "/%2E%2E/" + outside,
                                 std::string("file:///etc/passwd"), "file://" + (folder / "a.txt").string() + "%00",
                                 "file:/" + (std::filesystem::temp_directory_path() / outside).relative_path().string(),
                                 std::string("file:/etc/passwd"), std::string("File:/etc/passwd"),
                                 std::string("file://localhost/etc/passwd"), std::string("file:////etc/passwd"),
                                 "file://elsewhere" + (folder / "a.txt").string()}) {
    const HttpResponse refused = fetchFile(url);
    EXPECT_NE(refused.result, HttpResult::Success) << url;
    EXPECT_TRUE(refused.body.empty()) << url;
  }
  // A refused address answers 403, so it can be told from the 404 of a missing file.
  EXPECT_EQ(fetchFile("file:/etc/passwd").status, 403);
  std::filesystem::remove(std::filesystem::temp_directory_path() / outside);
  std::filesystem::remove_all(folder);
}

TEST_F(HttpClientTest, SplitCallbacksAndProbesAnswerOnce) {
  server.Add("/ok", {200, "OK", false});
  server.Add("/gone", {404, "OK", false});
  int successes = 0, failures = 0;
  // With two callbacks, a 404 must go to the second one and leave the first alone.
  client.Get(server.Url("/gone"), [&](const HttpResponse&) { ++successes; },
             [&](const HttpResponse&) { ++failures; });
  ASSERT_TRUE(WaitFor([&] { return successes + failures > 0; }));
  Step(3);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(failures, 1);

  struct Case {
    std::string path;
    std::optional<std::string> body;
    bool up;
  };
  // Without an expected body the status alone decides; with one, the body must match too. The last
  // case has the body "OK" but a 404, so it counts as down.
  for (const Case& c : {Case{"/ok", std::nullopt, true}, Case{"/ok", "OK", true}, Case{"/ok", "other", false},
                        Case{"/gone", std::nullopt, false}}) {
    // Stays empty until the probe answers, which keeps "no answer yet" apart from "down".
    std::optional<bool> verdict;
    client.Probe(server.Url(c.path), 1.0, c.body, [&](bool up) { verdict = up; });
    ASSERT_TRUE(WaitFor([&] { return verdict.has_value(); }));
    EXPECT_EQ(*verdict, c.up) << c.path << " " << c.body.value_or("(any body)");
  }
}

TEST_F(HttpClientTest, CancelledAndOrphanedRequestsNeverCallBack) {
  server.Add("/slow", {200, "late", true});
  int calls = 0;
  auto cancelled = client.Get(server.Url("/slow"), [&](const HttpResponse&) { ++calls; });
  cancelled->Cancel();
  {
    HttpClient shortLived;
    HttpRequestOptions options;
    options.url = server.Url("/slow");
    // Far longer than the test should take, so a destructor that waited for the time-out would be
    // noticed.
    options.timeoutSeconds = 30.0;
    shortLived.Get(options, [&](const HttpResponse&) { ++calls; });
    // The server counts a request before it starts to hang, so the count can be seen although no
    // answer ever comes.
    ASSERT_TRUE(WaitFor([&] { return server.RequestCount("/slow") >= 1; }));
  }  // the destructor cancels the transfer instead of waiting out its time-out
  Step(5);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace rackshot::testing
