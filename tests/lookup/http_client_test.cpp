// The HTTP client against loopback servers: redirects, error statuses, the
// idle time-out, content codings, TLS verification and statelessness.
#include "lookup/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "support/loopback_server.h"

namespace zorvek::lookup {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using zorvek::test_support::LoopbackServer;

constexpr auto kPage = "<html><body>arrived</body></html>";

// Short limits that keep the time-out tests quick. The idle limit must stay well above the 150 ms
// between the pieces of the slow response further down, or that test would time out.
HttpClientOptions quick_options() {
  HttpClientOptions options;
  options.connect_timeout = 2s;
  options.idle_timeout = 400ms;
  return options;
}

// The failure text of a request that must fail.
std::string failure_of(const HttpClient& client, const std::string& url) {
  try {
    client.get(url);
  } catch (const HttpError& error) {
    // Only HttpError counts as the expected failure; any other exception passes through and fails
    // the test.
    return error.what();
  }
  // Marks the test as failed but lets it go on. The empty text returned then fails the caller's
  // comparison as well.
  ADD_FAILURE() << url << " did not fail";
  return {};
}

// Holds a handler back until the test is over (or 10 s have passed), so a
// stalled response never outlives the test by much.
class Gate {
 public:
  void wait() const {
    // Looks every 10 ms, at most 1000 times, which makes the 10 s.
    for (int i = 0; i < 1000 && !open_; ++i)
      std::this_thread::sleep_for(10ms);
  }
  // A gate stays open once opened, so later requests to the same handler pass straight through.
  void open() { open_ = true; }

 private:
  // Atomic because the test's thread sets it while the server's threads read it.
  std::atomic<bool> open_{false};
};

TEST(HttpClient, FollowsThirtyRedirectsAndFailsOnTheThirtyFirst) {
  LoopbackServer server;
  // /hop/N redirects to /hop/N-1; /hop/0 is the page.
  server.routes().Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    // The path pattern lets only digits through to the conversion.
    const int left = std::stoi(req.matches[1]);
    if (left == 0) {
      res.set_content(kPage, "text/html");
    } else {
      res.set_redirect("/hop/" + std::to_string(left - 1));
    }
  });
  server.start();
  const HttpClient client(quick_options());

  // The base address ends in a slash, so paths are added without one. From /hop/30 it takes
  // exactly 30 redirects to reach /hop/0; /hop/31 needs one more.
  const HttpResponse response = client.get(server.base_url() + "hop/30");
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, kPage);
  EXPECT_THAT(failure_of(client, server.base_url() + "hop/31"), HasSubstr("redirects"));
}

TEST(HttpClient, StatusesFrom400To599AreFailures) {
  LoopbackServer server;
  server.routes().Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.status = std::stoi(req.matches[1]);
    res.set_content(kPage, "text/html");
  });
  server.start();
  const HttpClient client(quick_options());

  // Both ends of the failing range are included, and the text is compared whole because it names
  // the status.
  for (const int status : {400, 404, 500, 503, 599}) {
    EXPECT_EQ(failure_of(client, server.base_url() + "status/" + std::to_string(status)),
              "HTTP error " + std::to_string(status));
  }
  // Success statuses other than 200 come back unchanged, with their body.
  for (const int status : {200, 203, 299}) {
    const HttpResponse response =
        client.get(server.base_url() + "status/" + std::to_string(status));
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.body, kPage);
  }
}

// Two ways to fall silent: before the first byte of the answer, and in the middle of the body.
// Both must run into the idle limit.
TEST(HttpClient, TimesOutWhenNoDataArrivesForTheIdleLimit) {
  // Declared before the server so that it outlives the handlers that wait on it.
  Gate gate;
  LoopbackServer server;
  server.routes().Get("/silent", [&](const httplib::Request&, httplib::Response& res) {
    gate.wait();  // no status line, no headers
    res.set_content(kPage, "text/html");
  });
  server.routes().Get("/stalled", [&](const httplib::Request&, httplib::Response& res) {
    // Promises 1000 bytes but delivers 23, so the client knows that more is to come and keeps
    // waiting.
    res.set_content_provider(1000, "application/octet-stream",
                             [&](size_t offset, size_t, httplib::DataSink& sink) {
                               // The first call has offset 0 and sends the 23 bytes. The second
                               // has offset 23, waits at the gate and then gives up the response.
                               if (offset > 0) {
                                 gate.wait();
                                 return false;
                               }
                               return sink.write("<html><body>half a page", 23);
                             });
  });
  server.start();
  const HttpClient client(quick_options());

  for (const char* path : {"silent", "stalled"}) {
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THAT(failure_of(client, server.base_url() + path), HasSubstr("timed out")) << path;
    // Far above the 400 ms limit to allow for a busy machine, yet below the 10 s after which the
    // gate gives way by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << path;
  }
  // Lets handlers that still wait return now instead of after their 10 s.
  gate.open();
}

TEST(HttpClient, ACancelledRequestFailsSoonWithItsOwnDescription) {
  Gate gate;
  LoopbackServer server;
  server.routes().Get("/silent", [&](const httplib::Request&, httplib::Response& res) {
    gate.wait();
    res.set_content(kPage, "text/html");
  });
  server.start();
  HttpClientOptions options = quick_options();
  options.idle_timeout = 10s;  // only the cancel can end the wait early
  const HttpClient client(options);

  struct Case {
    const char* name;
    std::chrono::milliseconds raise_after;
  };
  for (const Case c : {Case{"raised before the request", 0ms}, Case{"raised while waiting", 300ms}}) {
    const CancelToken cancel;
    // For the first case the token is raised before the request exists. The thread then raises it
    // a second time, which must do no harm.
    if (c.raise_after == 0ms) cancel.cancel();
    std::thread raiser([&] {
      std::this_thread::sleep_for(c.raise_after);
      cancel.cancel();
    });
    const auto started = std::chrono::steady_clock::now();
    std::string failure;
    try {
      client.get(server.base_url() + "silent", cancel);
      // Records the failure without leaving the loop body, so the thread is still joined below.
      ADD_FAILURE() << c.name << ": the request did not fail";
    } catch (const HttpError& error) {
      failure = error.what();
    }
    // The thread refers to the token and to the case, so it has to end before this round of the
    // loop does.
    raiser.join();
    // The exact text matters: a cancelled request must not read like a time-out or a network
    // error.
    EXPECT_EQ(failure, kCancelledDescription) << c.name;
    // libcurl looks at the flag at least about once a second while idle.
    EXPECT_LT(std::chrono::steady_clock::now() - started, c.raise_after + 2s) << c.name;
  }
  // A token nobody raises changes nothing.
  gate.open();
  // With the gate open the same path answers at once.
  EXPECT_EQ(client.get(server.base_url() + "silent", CancelToken()).body, kPage);
}

TEST(HttpClient, ASlowButSteadyResponseIsNotCutShort) {
  LoopbackServer server;
  server.routes().Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
    // Eight pieces 150 ms apart: far longer in total than the idle limit,
    // but never idle for that long.
    res.set_chunked_content_provider("application/octet-stream",
                                     [](size_t offset, httplib::DataSink& sink) {
                                       // The offset counts bytes and each piece is one byte, so
                                       // after eight pieces it is 8 and the response ends. That
                                       // takes about 1.2 s, three times the 400 ms limit.
                                       if (offset >= 8) {
                                         sink.done();
                                         return true;
                                       }
                                       std::this_thread::sleep_for(150ms);
                                       return sink.write("x", 1);
                                     });
  });
  server.start();

  EXPECT_EQ(HttpClient(quick_options()).get(server.base_url() + "trickle").body, "xxxxxxxx");
}

TEST(HttpClient, UndoesContentCodingsAndFailsOnABrokenOne) {
  LoopbackServer server;
  // Filled in by the handler and read only after the request has returned.
  std::string accept_encoding;
  // The server compresses text responses for clients that offer codings.
  server.routes().Get("/page", [&](const httplib::Request& req, httplib::Response& res) {
    accept_encoding = req.get_header_value("Accept-Encoding");
    res.set_content(std::string(5000, 'a'), "text/html");
  });
  server.routes().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
    // Claims gzip for a body that is plain text, so decoding has to fail. The binary content type
    // keeps the server from compressing it for real.
    res.set_header("Content-Encoding", "gzip");
    res.set_content("this is not gzip at all", "application/octet-stream");
  });
  server.start();
  const HttpClient client(quick_options());

  // Getting the 5000 letters back shows that a coded body is decoded before the caller sees it.
  EXPECT_EQ(client.get(server.base_url() + "page").body, std::string(5000, 'a'));
  // Makes sure a coding was offered at all; otherwise the check above would pass without any
  // decoding.
  EXPECT_THAT(accept_encoding, HasSubstr("gzip"));
  EXPECT_THAT(failure_of(client, server.base_url() + "broken"), HasSubstr("unencoding"));
}

TEST(HttpClient, ReportsTheFinalContentType) {
  LoopbackServer server;
  server.routes().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("/typed");
  });
  server.routes().Get("/typed", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kPage, "text/html; charset=windows-1250");
  });
  server.start();

  // The type comes from the page at the end of the redirect, and its charset parameter is kept.
  const HttpResponse response = HttpClient(quick_options()).get(server.base_url() + "moved");
  EXPECT_EQ(response.content_type, "text/html; charset=windows-1250");
  EXPECT_EQ(response.body, kPage);
}

TEST(HttpClient, VerifiesTlsCertificates) {
  LoopbackServer server(LoopbackServer::Scheme::https);
  server.routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kPage, "text/html");
  });
  server.start();

  // The server's certificate is self-signed: refused against the system's
  // trusted certificates, accepted once it is itself the trusted one.
  EXPECT_THAT(failure_of(HttpClient(quick_options()), server.base_url()), HasSubstr("certificate"));
  HttpClientOptions trusting = quick_options();
  // The server's own certificate serves as the authority, with verification still on.
  trusting.ca_file = zorvek::test_support::test_data_path("tls/cert.pem");
  EXPECT_EQ(HttpClient(trusting).get(server.base_url()).body, kPage);
}

TEST(HttpClient, KeepsNoCookies) {
  LoopbackServer server;
  std::string cookies_seen;
  server.routes().Get("/set", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Set-Cookie", "session=1; Path=/");
    res.set_redirect("/show");
  });
  server.routes().Get("/show", [&](const httplib::Request& req, httplib::Response& res) {
    // Appends, so a cookie sent on either visit to this page stays visible at the end.
    cookies_seen += req.get_header_value("Cookie");
    res.set_content(kPage, "text/html");
  });
  server.start();
  const HttpClient client(quick_options());

  client.get(server.base_url() + "set");   // within one request's redirects
  client.get(server.base_url() + "show");  // and in the next request
  EXPECT_EQ(cookies_seen, "");
}

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv runs, because the pointer from getenv may not stay
    // valid after a change.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed again, not left behind as an empty one.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // The pointer is kept, not the text, so the name must outlive the object; the tests pass
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(HttpClient, HonoursTheProxyEnvironment) {
  LoopbackServer proxy;
  std::string target_seen;
  // A client sends a proxy the whole address in place of a path, so the route has to match
  // anything.
  proxy.routes().Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
    target_seen = req.target;
    res.set_content(kPage, "text/html");
  });
  proxy.start();
  // libcurl reads the proxy for plain http from the lower-case name only.
  const ScopedEnv http_proxy("http_proxy", proxy.base_url().c_str());
  // Both spellings are replaced, so that an exclusion list set outside the test cannot steer the
  // request past the proxy.
  const ScopedEnv no_proxy("no_proxy", "");
  const ScopedEnv no_proxy_upper("NO_PROXY", "");

  // The name never resolves: only the proxy can answer.
  EXPECT_EQ(HttpClient(quick_options()).get("http://zorvek-proxy-test.invalid/?slovo=x").body,
            kPage);
  // The target still has its scheme, host and query, which shows that the request came as one to a
  // proxy.
  EXPECT_EQ(target_seen, "http://zorvek-proxy-test.invalid/?slovo=x");
}

TEST(HttpClient, ConnectionRefusedIsAFailure) {
  int closed_port = 0;
  {
    // The server is started only to learn a port that was free. It is gone at the end of this
    // block, so nothing listens there when the request is made.
    LoopbackServer server;
    server.start();
    // Cuts off the part before the port; the conversion then stops at the closing slash.
    closed_port = std::stoi(server.base_url().substr(std::string("http://127.0.0.1:").size()));
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(closed_port) + "/";
  // The first letter is left out so that "connect" matches with or without a capital.
  EXPECT_THAT(failure_of(HttpClient(quick_options()), url), HasSubstr("onnect"));
}

}  // namespace
}  // namespace zorvek::lookup
