/*
 * Runs the curl network against web servers on loopback. The HTTP servers live in the test's own
 * thread, so a request advances only while PumpUntil pumps the network and both endpoints in turn;
 * the TLS server is a process of its own. Start hands over an exchange that the test keeps a share
 * of, and Fetch waits for it and returns a copy. The last test needs no network and checks which
 * addresses are allowed.
 */
#include "platform/net/curl_network.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <thread>

#include "local_endpoints.h"
#include "platform/net/web_address.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

// Lets the shell make the archive, so that a huge body never has to be held unpacked here. The
// content is read into the result before the temporary folder goes.
std::string GzippedZeros(size_t count) {
  const TemporaryFolder folder;
  const FilePath file = folder.Path() / "zeros.gz";
  EXPECT_EQ(std::system(fmt::format("head -c {} /dev/zero | gzip -1 >'{}'", count, file.string()).c_str()),
            0);
  return ReadFile(file).value();
}

class CurlNetworkTest : public testing::Test {
 protected:
  std::shared_ptr<Exchange> Start(WebRequest request) {
    // The exchange is shared with the network, so the test can watch its progress, abort it and
    // count its owners.
    const auto exchange = std::make_shared<Exchange>(Exchange{.request = std::move(request)});
    network->Send(exchange);
    return exchange;
  }

  // Client and servers share this thread, so none of them may block while another has work to do.
  // The ASSERT leaves only this function: after a timeout the caller goes on with an unfinished
  // exchange.
  void PumpUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
      ASSERT_LT(std::chrono::steady_clock::now(), limit);
      network->Pump();
      home.Pump();
      elsewhere.Pump();
      std::this_thread::sleep_for(200us);
    }
  }

  Exchange Fetch(WebRequest request) {
    const auto exchange = Start(std::move(request));
    PumpUntil([&] { return exchange->isDone; });
    return *exchange;
  }

  HttpEndpoint home;
  HttpEndpoint elsewhere;
  // Optional, so that a test can replace it with one that has a CA file. Being declared last, it
  // is destroyed before the endpoints it talks to.
  std::optional<CurlNetwork> network{std::in_place};
};

TEST_F(CurlNetworkTest, CarriesBodiesHeadersAndAThreeWordStatus) {
  // The length is given because the text holds a zero byte, where a plain C string would end.
  const std::string bytes("a\0\xFF", 3);
  home.replies["/good"] = {.body = bytes, .headers = {{"X-Room", "7"}}};
  home.replies["/bad"] = {.status = 500, .body = "Out of cards"};

  const Exchange good = Fetch({.url = home.Url("/good"), .body = bytes, .headers = {{"X-Player", "3"}}});
  EXPECT_EQ(home.received.back().body, bytes);
  EXPECT_THAT(home.received.back().headers, Contains(Pair("X-Player", "3")));
  EXPECT_EQ(good.error, "");
  EXPECT_EQ(good.body, bytes);
  // Response headers are found whatever their case, and the status line is stored among them as
  // STATUS.
  EXPECT_EQ(good.responseHeaders.at("X-ROOM"), "7");
  EXPECT_EQ(good.responseHeaders.at("STATUS"), "HTTP/1.1 200 OK");

  const Exchange bad = Fetch({.url = home.Url("/bad")});
  // The endpoint fills in a body just for POST, so an empty optional shows that a request without
  // a body went out as another method.
  EXPECT_FALSE(home.received.back().body);
  // The spaces within the reason are dropped, so that splitting the line at spaces gives three
  // words.
  EXPECT_EQ(bad.responseHeaders.at("STATUS"), "HTTP/1.1 500 InternalServerError");
  EXPECT_THAT(bad.error, HasSubstr("500"));
  EXPECT_EQ(bad.body, "Out of cards");
}

TEST_F(CurlNetworkTest, UnpacksGzipUpToALimit) {
  const Headers gzip = {{"Content-Encoding", "gzip"}};
  home.replies["/small"] = {.body = GzippedZeros(1000), .headers = gzip};
  // The limit holds for the unpacked size: this body is one byte over it, though its packed form
  // is far smaller.
  home.replies["/bomb"] = {.body = GzippedZeros(CurlNetwork::MaxBodyBytes + 1), .headers = gzip};

  EXPECT_EQ(Fetch({.url = home.Url("/small")}).body, std::string(1000, '\0'));
  EXPECT_THAT(Fetch({.url = home.Url("/bomb")}).error, HasSubstr("too large"));
}

TEST_F(CurlNetworkTest, ReportsProgressAndTakesACutOffReplyForNone) {
  home.replies["/half"] = {.body = "12345", .headers = {{"Content-Length", "10"}}, .isUnfinished = true};
  const auto exchange = Start({.url = home.Url("/half")});
  // Five bytes have come of the ten that Content-Length promises.
  PumpUntil([&] { return exchange->progress == 0.5; });
  EXPECT_FALSE(exchange->isDone);

  home.HangUp();
  PumpUntil([&] { return exchange->isDone; });
  EXPECT_NE(exchange->error, "");
  // The headers had arrived, but a reply that breaks off leaves none of them behind.
  EXPECT_THAT(exchange->responseHeaders, IsEmpty());
}

TEST_F(CurlNetworkTest, LetsGoOfAnAbortedExchange) {
  const auto waiting = Start({.url = home.Url("/silent")});
  PumpUntil([&] { return !home.received.empty(); });
  // Not pumped after this Send, so the two exchanges are aborted at different stages: one already
  // received by the server, one just handed over.
  const auto unsent = Start({.url = home.Url("/silent")});
  waiting->isAborted = unsent->isAborted = true;

  network->Pump();
  // A count of 1 is the test's own share: a single Pump has made the network drop both.
  EXPECT_EQ(waiting.use_count(), 1);
  EXPECT_EQ(unsent.use_count(), 1);
}

TEST_F(CurlNetworkTest, TrustsACertificateOnlyThroughTheCaFileAndOnlyForItsHost) {
  const TlsEndpoint tls;
  EXPECT_THAT(Fetch({.url = tls.Url("localhost")}).error, HasSubstr("certificate"));

  network.emplace(tls.Certificate());
  EXPECT_EQ(Fetch({.url = tls.Url("localhost")}).responseHeaders["STATUS"], "HTTP/1.1 200 OK");
  // The same server and CA file, but the certificate names localhost and not the numeric address.
  EXPECT_THAT(Fetch({.url = tls.Url("127.0.0.1")}).error, HasSubstr("certificate"));
}

TEST_F(CurlNetworkTest, CarriesAuthorizationThroughARedirectOnlyToTheSameHost) {
  home.replies["/end"] = elsewhere.replies["/end"] = {.body = "arrived"};
  // Sends a POST with credentials to /start, which redirects to the given location. Both endpoints
  // answer /end alike, so the checks after each call look at what the final endpoint received.
  const auto follow = [&](int status, const std::string& location) {
    home.replies["/start"] = {.status = status, .headers = {{"Location", location}}};
    const WebRequest request{home.Url("/start"), "sent", {{"authorization", "Bearer secret"}}};
    EXPECT_EQ(Fetch(request).body, "arrived");
  };

  // A relative location stays on the same host, and 307 keeps the method and the body.
  follow(307, "/end");
  EXPECT_TRUE(home.received.back().headers.contains("authorization"));
  EXPECT_EQ(home.received.back().body, "sent");

  // The same server under another name counts as another host, so the credentials are dropped. A
  // 302 also turns the POST into a request without a body.
  follow(302, home.Url("/end", "localhost"));
  EXPECT_FALSE(home.received.back().headers.contains("authorization"));
  EXPECT_FALSE(home.received.back().body);

  // Here the address is the same and the port differs, which is enough to drop the credentials.
  follow(308, elsewhere.Url("/end"));
  EXPECT_FALSE(elsewhere.received.back().headers.contains("authorization"));
}

TEST_F(CurlNetworkTest, RefusesUnsafeRequestsAndRedirects) {
  for (const char* url : {"http://example.invalid/", "file:///etc/passwd"}) {
    home.replies["/away"] = {.status = 302, .headers = {{"Location", url}}};
    EXPECT_THAT(Fetch({.url = url}).error, HasSubstr("Only HTTPS")) << url;
    // The first request is allowed, so the refusal must come from checking the redirect's target
    // as well.
    EXPECT_THAT(Fetch({.url = home.Url("/away")}).error, HasSubstr("Only HTTPS")) << url;
  }
  home.replies["/loop"] = {.status = 302, .headers = {{"Location", "/loop"}}};
  EXPECT_THAT(Fetch({.url = home.Url("/loop")}).error, HasSubstr("redirects"));
  EXPECT_THAT(Fetch({.url = "no address"}).error, HasSubstr("malformed"));
  // The line break in the value would otherwise start a second header.
  EXPECT_THAT(Fetch({.url = home.Url("/loop"), .headers = {{"A", "1\r\nB: 2"}}}).error, HasSubstr("header"));
}

TEST_F(CurlNetworkTest, ReachesLoopbackWithoutTheProxy) {
  home.replies["/"] = {.body = "direct"};
  // A client asks a proxy for the full URL rather than the path, so this reply is found only by a
  // request that came through the proxy.
  elsewhere.replies[home.Url("/")] = {.body = "through the proxy"};
  setenv("http_proxy", elsewhere.Url("").c_str(), 1);
  // Names an unrelated host, so that the environment itself does not exempt loopback from the
  // proxy.
  setenv("no_proxy", "example.invalid", 1);
  EXPECT_EQ(Fetch({.url = home.Url("/")}).body, "direct");
  // The environment belongs to the whole process, and later tests must not inherit the proxy.
  unsetenv("http_proxy");
  unsetenv("no_proxy");
}

TEST(WebAddress, AllowsPlainHttpOnLoopbackOnly) {
  for (const char* url :
       {"http://127.8.0.1:80/", "HTTP://LocalHost", "http://[::1]:8/", "https://a.invalid"}) {
    EXPECT_TRUE(WebAddress::Parse(url).value().IsAllowed()) << url;
  }
  // These parse but are refused. What stands before an @ is user information, and a # ends the
  // host, so the real host of both such addresses is a.invalid.
  for (const char* url :
       {"http://10.0.0.1/", "http://127.0.0.1.a.invalid/", "http://localhost.a.invalid/",
        "http://127.0.0.1:80@a.invalid/", "http://a.invalid#@localhost", "ftp://localhost/"}) {
    EXPECT_FALSE(WebAddress::Parse(url).value().IsAllowed()) << url;
  }
}

}  // namespace
}  // namespace platform
