// The HTTP client against loopback servers: redirects, error statuses, the
// idle time-out, content codings, size limits, TLS verification,
// statelessness, and the kind each failure is classified as.
#include "net/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_server.h"
#include "support/raw_http_server.h"

namespace zorvek::net {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using zorvek::test_support::LoopbackServer;
using zorvek::test_support::RawHttpServer;

constexpr auto kPage = "<html><body>arrived</body></html>";

// The 400 ms idle limit is what the timing tests are built around: stalled responses must exceed
// it, and the pauses of a steady one must stay below it.
HttpClientOptions quick_options() {
  HttpClientOptions options;
  options.connect_timeout = 2s;
  options.idle_timeout = 400ms;
  return options;
}

// The failure text of a request that must fail.
std::string failure_of(const HttpClient& client, const std::string& url) {
  // An exception of another type is not caught here and fails the test through GoogleTest.
  try {
    client.get(url);
  } catch (const HttpError& error) {
    return error.what();
  }
  // Reached only when the request succeeded. ADD_FAILURE does not stop the test, so the empty text
  // goes back to the caller, whose own check then fails as well.
  ADD_FAILURE() << url << " did not fail";
  return {};
}

// The error of a request that must fail.
HttpError error_of(const HttpClient& client, const std::string& url) {
  try {
    client.get(url);
  } catch (const HttpError& error) {
    return error;
  }
  ADD_FAILURE() << url << " did not fail";
  return HttpError("did not fail");
}

// `text` compressed by zlib: window bits 31 give gzip, 15 a zlib stream,
// -15 raw deflate data.
std::string compressed(std::string_view text, int window_bits) {
  // Zeroing the struct leaves its allocator fields null, which tells zlib to use its own.
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound needs the initialised stream, and gives a size that a single deflate call with
  // Z_FINISH is sure to fit into. With a smaller buffer that call would not return Z_STREAM_END.
  std::string out(deflateBound(&z, text.size()), '\0');
  // zlib declares its input pointer as non-const but only reads through it, so the cast does not
  // lead to a write into `text`.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  // The bound is usually larger than the result. Left in place, the spare zero bytes would be sent
  // after the stream as junk, which the client must refuse.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// A whole response whose Content-Length matches the body that is sent.
std::string response_with(std::string_view extra_headers, std::string_view body) {
  // The extra headers are pasted in as they are, so a header passed here must bring its own
  // "\r\n"; an empty string adds nothing.
  return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n" +
         std::string(extra_headers) + "Content-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + std::string(body);
}

RawHttpServer::Responder sending(std::string response) {
  // The response is captured by copy because the responder is called after this function has
  // returned, when the parameter no longer exists.
  return [response](int socket, const std::atomic<bool>&) {
    RawHttpServer::send_all(socket, response);
  };
}

// A page that compresses to some kilobytes, so that cutting it anywhere
// leaves a real part of the stream.
std::string varied_page() {
  std::string page = "<html><body><table>";
  // 7919 and 10007 have no common factor, so the 2000 numbers all differ and jump about: rows 0, 1
  // and 2 hold 0, 7919 and 5831. A page of equal rows would shrink to very little, and a cut by a
  // share of its size would say less.
  for (int i = 0; i < 2000; ++i)
    page += "<tr><td>" + std::to_string(i * 7919 % 10007) + "</td></tr>";
  return page + "</table></body></html>";
}

// Holds a handler back until the test is over (or 10 s have passed), so a
// stalled response never outlives the test by much.
class Gate {
 public:
  void wait() const {
    for (int i = 0; i < 1000 && !open_; ++i)
      std::this_thread::sleep_for(10ms);
  }
  void open() { open_ = true; }

 private:
  // Atomic because the test's thread sets it while a server thread polls it. There is no way to
  // close the gate again, so a later wait() returns at once.
  std::atomic<bool> open_{false};
};

TEST(HttpClient, FollowsThirtyRedirectsAndFailsOnTheThirtyFirst) {
  LoopbackServer server;
  // /hop/N redirects to /hop/N-1; /hop/0 is the page.
  server.routes().Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    // The number in the path is the count of redirects still to come: /hop/30 is answered by 30
    // redirects and then the page, 31 requests in total, while /hop/31 needs one redirect more
    // than the client follows.
    const int left = std::stoi(req.matches[1]);
    if (left == 0) {
      res.set_content(kPage, "text/html");
    } else {
      res.set_redirect("/hop/" + std::to_string(left - 1));
    }
  });
  server.start();
  const HttpClient client(quick_options());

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

  // Both ends of the failing range are tried, and the whole text is compared, so the description
  // must consist of the status and nothing else from the response.
  for (const int status : {400, 404, 500, 503, 599}) {
    EXPECT_EQ(failure_of(client, server.base_url() + "status/" + std::to_string(status)),
              "HTTP error " + std::to_string(status));
  }
  for (const int status : {200, 203, 299}) {
    const HttpResponse response =
        client.get(server.base_url() + "status/" + std::to_string(status));
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.body, kPage);
  }
}

TEST(HttpClient, TimesOutWhenNoDataArrivesForTheIdleLimit) {
  // Declared before the server, so it is destroyed after it: the handlers hold the gate by
  // reference.
  Gate gate;
  LoopbackServer server;
  server.routes().Get("/silent", [&](const httplib::Request&, httplib::Response& res) {
    gate.wait();  // no status line, no headers
    res.set_content(kPage, "text/html");
  });
  server.routes().Get("/stalled", [&](const httplib::Request&, httplib::Response& res) {
    // Announces 1000 bytes but delivers 23. The first call, at offset 0, writes the half page; the
    // next comes with offset 23, waits at the gate and then returns false, which ends the response
    // unfinished. The client thus stalls in the middle of a body, not before the headers.
    res.set_content_provider(1000, "application/octet-stream",
                             [&](size_t offset, size_t, httplib::DataSink& sink) {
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
    // Five seconds leave ample room above the 400 ms limit, yet stay below the 10 s after which
    // the gate gives way by itself, so a pass means that the client ended the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << path;
  }
  // Lets the handlers still waiting finish now, so that shutting down the server need not sit out
  // the rest of their 10 s.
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
  for (const Case c :
       {Case{"raised before the request", 0ms}, Case{"raised while waiting", 300ms}}) {
    const CancelToken cancel;
    std::atomic<std::chrono::steady_clock::time_point> raised{std::chrono::steady_clock::now()};
    // The first case raises the flag on this thread, since a raiser thread, even with a delay of 0
    // ms, might not get to run until the request is under way.
    if (c.raise_after == 0ms) cancel.cancel();
    std::thread raiser([&] {
      std::this_thread::sleep_for(c.raise_after);
      // Stamped before the flag goes up, so the time measured from it can come out slightly too
      // long but not too short.
      raised = std::chrono::steady_clock::now();
      cancel.cancel();
    });
    std::string failure;
    try {
      client.get(server.base_url() + "silent", cancel);
      ADD_FAILURE() << c.name << ": the request did not fail";
    } catch (const HttpError& error) {
      failure = error.what();
    }
    // The thread must be joined before it goes out of scope, or its destructor ends the program.
    // Joining also guarantees that `raised` has its final value and that the locals used by
    // reference are no longer needed.
    raiser.join();
    EXPECT_EQ(failure, kCancelledDescription) << c.name;
    // libcurl looks at the flag about once a second while idle: counted from
    // the moment the flag went up, however late the raiser got to it, the
    // wait ends within a few of those looks and far short of the idle limit.
    EXPECT_LT(std::chrono::steady_clock::now() - raised.load(), 5s) << c.name;
  }
  // A token nobody raises changes nothing.
  gate.open();
  // The gate is open by now, so the handler that stalled before answers straight away.
  EXPECT_EQ(client.get(server.base_url() + "silent", CancelToken()).body, kPage);
}

TEST(HttpClient, ASlowButSteadyResponseIsNotCutShort) {
  LoopbackServer server;
  server.routes().Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
    // Eight pieces 150 ms apart: far longer in total than the idle limit,
    // but never idle for that long.
    res.set_chunked_content_provider("application/octet-stream",
                                     [](size_t offset, httplib::DataSink& sink) {
                                       // The offset counts the bytes sent so far, one per call:
                                       // offsets 0 to 7 write a piece and offset 8 ends the
                                       // stream. Eight pauses of 150 ms make about 1.2 s, three
                                       // times the idle limit, so a limit on the total time would
                                       // fail this test.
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
  std::string accept_encoding;
  // The server compresses text responses for clients that offer codings.
  server.routes().Get("/page", [&](const httplib::Request& req, httplib::Response& res) {
    accept_encoding = req.get_header_value("Accept-Encoding");
    res.set_content(std::string(5000, 'a'), "text/html");
  });
  server.routes().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
    // The type is not a text type, so the server does not compress the body itself: the plain
    // words go out under a gzip label and the client's decoder has to reject them.
    res.set_header("Content-Encoding", "gzip");
    res.set_content("this is not gzip at all", "application/octet-stream");
  });
  server.start();
  const HttpClient client(quick_options());

  EXPECT_EQ(client.get(server.base_url() + "page").body, std::string(5000, 'a'));
  // Compared in full, so the client may offer just the codings it can undo; "br", for instance,
  // must not be in the list.
  EXPECT_EQ(accept_encoding, "gzip, deflate");
  EXPECT_THAT(failure_of(client, server.base_url() + "broken"), HasSubstr("gzip content coding"));
}

TEST(HttpClient, AContentCodingMustArriveWholeAndAlone) {
  const std::string page = varied_page();
  struct Case {
    const char* coding;
    int window_bits;
    double kept;  // the share of the compressed stream that is sent
    // Sent after the compressed stream. The two bytes 1F 8B are how a gzip stream begins, so even
    // the start of a second one counts as junk.
    const char* junk;
    bool whole;
  };
  // Under "deflate" both a zlib stream and raw data are accepted. A share of 0.9999 takes the last
  // byte off a stream of 5000, which hits only the checksum trailer of gzip or zlib: the page
  // decodes in full, and the response must still fail. The "br" and "gzip, gzip" rows carry one
  // sound gzip stream, so it is the label that makes them fail.
  const Case cases[] = {
      {"gzip", 31, 1.0, "", true},          {"x-gzip", 31, 1.0, "", true},
      {"deflate", 15, 1.0, "", true},       {"deflate", -15, 1.0, "", true},
      {"gzip", 31, 0.5, "", false},         {"gzip", 31, 0.75, "", false},
      {"gzip", 31, 0.84, "", false},        {"gzip", 31, 0.9999, "", false},
      {"deflate", 15, 0.84, "", false},     {"deflate", -15, 0.84, "", false},
      {"deflate", 15, 0.9999, "", false},   {"gzip", 31, 1.0, "junk", false},
      {"gzip", 31, 1.0, "\x1f\x8b", false}, {"deflate", 15, 1.0, "junk", false},
      {"br", 31, 1.0, "", false},           {"gzip, gzip", 31, 1.0, "", false},
  };
  for (const Case& c : cases) {
    std::string body = compressed(page, c.window_bits);
    // The cast rounds down, so a share below 1 loses at least one byte, while 1.0 keeps the stream
    // whole. The cut has to come before the junk is added, or it would take the junk off first.
    body.resize(static_cast<std::size_t>(static_cast<double>(body.size()) * c.kept));
    body += c.junk;
    const RawHttpServer server(
        sending(response_with("Content-Encoding: " + std::string(c.coding) + "\r\n", body)));
    const HttpClient client(quick_options());
    const std::string label = std::string(c.coding) + " " + std::to_string(c.window_bits) + " " +
                              std::to_string(c.kept) + " +" + std::to_string(strlen(c.junk));
    if (c.whole) {
      EXPECT_EQ(client.get(server.base_url()).body, page) << label;
    } else {
      const HttpError error = error_of(client, server.base_url());
      EXPECT_EQ(error.kind(), FailureKind::broken_response) << label << ": " << error.what();
      EXPECT_THAT(error.what(), HasSubstr("content coding")) << label;
    }
  }
}

TEST(HttpClient, AResponseBeyondTheSizeLimitsFailsWhileItArrives) {
  // An endless body, and a small gzip stream that expands far beyond the
  // limit on decoded data.
  const RawHttpServer endless([](int socket, const std::atomic<bool>& stopping) {
    const std::string chunk(64 * 1024, 'a');
    // There is no Content-Length, so the body lasts until the connection closes. The client cannot
    // refuse it from the headers and has to count what arrives. The loop below ends when the
    // client hangs up and a send fails, or when the server is being stopped.
    if (!RawHttpServer::send_all(socket, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
    while (!stopping && RawHttpServer::send_all(socket, chunk)) {
    }
  });
  // The zeros compress to a small fraction of their size, so the limit on received bytes is not
  // reached and the one on decoded bytes has to act. The two limits have different descriptions,
  // and the checks below compare them in full.
  const RawHttpServer bomb(sending(response_with(
      "Content-Encoding: gzip\r\n", compressed(std::string(kMaxDecodedBytes + 1, '\0'), 31))));
  const HttpClient client(quick_options());

  const auto started = std::chrono::steady_clock::now();
  const HttpError endless_error = error_of(client, endless.base_url());
  EXPECT_EQ(endless_error.kind(), FailureKind::response_too_large);
  EXPECT_STREQ(endless_error.what(), "Response larger than 16 MiB");
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);

  const HttpError bomb_error = error_of(client, bomb.base_url());
  EXPECT_EQ(bomb_error.kind(), FailureKind::response_too_large);
  EXPECT_STREQ(bomb_error.what(), "Response larger than 16 MiB after decompression");
}

// A body of exactly the limit arrives whole; one byte more is a failure, as
// sent and after decompression.
TEST(HttpClient, TheSizeLimitsHoldToTheByte) {
  struct Case {
    const char* name;
    std::size_t size;
    bool gzip;
    bool whole;
  };
  const Case cases[] = {
      {"as sent, at the limit", kMaxReceivedBytes, false, true},
      {"as sent, one byte over", kMaxReceivedBytes + 1, false, false},
      {"decoded, at the limit", kMaxDecodedBytes, true, true},
      {"decoded, one byte over", kMaxDecodedBytes + 1, true, false},
  };
  const HttpClient client(quick_options());
  for (const Case& c : cases) {
    const std::string body(c.size, 'a');
    // The compressed bodies of repeated letters are far smaller than what they expand to, so those
    // two rows test the decoded limit alone.
    const RawHttpServer server(
        sending(c.gzip ? response_with("Content-Encoding: gzip\r\n", compressed(body, 31))
                       : response_with("", body)));
    if (c.whole) {
      EXPECT_EQ(client.get(server.base_url()).body.size(), c.size) << c.name;
    } else {
      const HttpError error = error_of(client, server.base_url());
      EXPECT_EQ(error.kind(), FailureKind::response_too_large) << c.name;
      EXPECT_THAT(error.what(), HasSubstr("16 MiB")) << c.name;
    }
  }
}

TEST(HttpClient, ConflictingContentLengthsAreAFailure) {
  struct Case {
    const char* lengths;
    bool valid;
  };
  // Ten bytes are sent in each case. In the second row the first length is the true one, so the
  // failure comes from the disagreement and not from a short or long body. A list inside one
  // header counts as a conflict too, whereas the same value given twice is accepted.
  const Case cases[] = {
      {"Content-Length: 5\r\nContent-Length: 10\r\n", false},
      {"Content-Length: 10\r\nContent-Length: 5\r\n", false},
      {"Content-Length: 5, 10\r\n", false},
      {"Content-Length: 10\r\nContent-Length: 10\r\n", true},
  };
  for (const Case& c : cases) {
    // The lengths bring their own line ends, so the "\r\n" after them is the empty line that
    // closes the headers.
    const RawHttpServer server(sending(std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n") +
                                       c.lengths + "\r\n0123456789"));
    const HttpClient client(quick_options());
    if (c.valid) {
      EXPECT_EQ(client.get(server.base_url()).body, "0123456789") << c.lengths;
    } else {
      const HttpError error = error_of(client, server.base_url());
      EXPECT_EQ(error.kind(), FailureKind::broken_response) << c.lengths;
      EXPECT_THAT(error.what(), HasSubstr("conflicting Content-Length")) << c.lengths;
    }
  }
}

TEST(HttpClient, AnHttpsLookupIsRedirectedOnlyToHttps) {
  LoopbackServer plain;
  plain.routes().Get("/page", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kPage, "text/html");
  });
  plain.start();
  LoopbackServer secure(LoopbackServer::Scheme::https);
  secure.routes().Get("/page", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kPage, "text/html");
  });
  secure.routes().Get("/to-plain", [&](const httplib::Request&, httplib::Response& res) {
    // This address is live and would serve the page, so a client that followed the redirect would
    // succeed and the test would notice.
    res.set_redirect(plain.base_url() + "page");
  });
  secure.routes().Get("/to-plain-upper", [&](const httplib::Request&, httplib::Response& res) {
    // The scheme in capitals must be recognised as plain HTTP as well. The expected kind is an
    // insecure redirect, not a refused connection, so the decision has to be made from the
    // address, before connecting to it.
    res.set_redirect("HTTP://127.0.0.1:1/page");
  });
  secure.routes().Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("ftp://127.0.0.1/page");
  });
  secure.routes().Get("/to-relative", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("/page");
  });
  secure.routes().Get("/to-absolute", [&](const httplib::Request&, httplib::Response& res) {
    // The base URL is asked for when a request comes in, by which time the server has been
    // started.
    res.set_redirect(secure.base_url() + "page");
  });
  secure.start();
  HttpClientOptions trusting = quick_options();
  // Without this the self-signed certificate would fail the first request, and no redirect would
  // be reached.
  trusting.ca_file = zorvek::test_support::test_data_path("tls/cert.pem");
  const HttpClient client(trusting);

  for (const char* path : {"to-plain", "to-plain-upper", "to-ftp"}) {
    const HttpError error = error_of(client, secure.base_url() + path);
    EXPECT_EQ(error.kind(), FailureKind::insecure_redirect) << path;
    EXPECT_THAT(error.what(), HasSubstr("Redirect to an insecure address")) << path;
  }
  for (const char* path : {"to-relative", "to-absolute"})
    EXPECT_EQ(client.get(secure.base_url() + path).body, kPage) << path;
}

// A redirect names one address of a sane length, or it is not followed:
// libcurl follows the first of two Location headers, and a check of the
// other would check the wrong address.
TEST(HttpClient, ARedirectWithTwoAddressesOrAHugeOneIsAFailure) {
  const std::string page = response_with("", "<p>page</p>");
  // Answers a request with the page whatever its path or query, so the long padded addresses below
  // still lead to it.
  const RawHttpServer target(sending(page));
  const std::string redirect = "HTTP/1.1 302 Found\r\nContent-Length: 0\r\n";
  struct Case {
    const char* name;
    std::string locations;
    const char* failure;  // nullptr: the redirect is followed
  };
  // The limit covers the whole address. With a base of 23 characters, the "8 KiB" row pads with
  // 8192 - 23 - 1 = 8168 letters, and base, "?" and padding make exactly 8192, which is still
  // followed. Two equal Location headers are followed as well; in the first row the first address
  // works, so only the check for a difference can fail it.
  const Case cases[] = {
      {"http first, https second",
       "Location: " + target.base_url() + "\r\nLocation: https://127.0.0.1:1/\r\n",
       "Location headers that differ"},
      {"the same address twice",
       "Location: " + target.base_url() + "\r\nLocation: " + target.base_url() + "\r\n", nullptr},
      {"just over 8 KiB", "Location: " + target.base_url() + "?" + std::string(8192, 'a') + "\r\n",
       "Location longer than 8 KiB"},
      {"8 KiB",
       "Location: " + target.base_url() + "?" +
           std::string(8192 - target.base_url().size() - 1, 'a') + "\r\n",
       nullptr},
      // Past libcurl's own limit on one header line, which it reports as
      // running out of memory.
      {"200 KiB", "Location: " + target.base_url() + "?" + std::string(200 << 10, 'a') + "\r\n",
       "Invalid redirect: a header line over 100 KiB"},
  };
  for (const Case& c : cases) {
    const RawHttpServer server(sending(redirect + c.locations + "\r\n"));
    const HttpClient client(quick_options());
    if (c.failure == nullptr) {
      EXPECT_EQ(client.get(server.base_url()).body, "<p>page</p>") << c.name;
      continue;
    }
    const HttpError error = error_of(client, server.base_url());
    EXPECT_EQ(error.kind(), FailureKind::invalid_redirect) << c.name;
    EXPECT_THAT(error.what(), HasSubstr(c.failure)) << c.name;
  }
}

TEST(HttpClient, AHeaderLinePastLibcurlsLimitIsABrokenResponse) {
  // As long a line as the largest Location above, but in a 200 response: the same excess is
  // reported as a broken response here and as an invalid redirect there.
  const RawHttpServer server(
      sending("HTTP/1.1 200 OK\r\nX-Filler: " + std::string(200 << 10, 'a') + "\r\n\r\n<p>x</p>"));
  const HttpClient client(quick_options());
  const HttpError error = error_of(client, server.base_url());
  EXPECT_EQ(error.kind(), FailureKind::broken_response);
  EXPECT_THAT(error.what(), HasSubstr("a header line over 100 KiB"));
}

TEST(HttpClient, EachFailureIsClassifiedFromCodesAndStatus) {
  Gate gate;
  LoopbackServer server;
  server.routes().Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.status = std::stoi(req.matches[1]);
    res.set_content(kPage, "text/html");
  });
  // Redirects to itself without end, so the client's own limit on redirects is what stops the
  // request.
  server.routes().Get(
      "/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
  server.routes().Get("/silent", [&](const httplib::Request&, httplib::Response& res) {
    gate.wait();
    res.set_content(kPage, "text/html");
  });
  server.start();
  LoopbackServer self_signed(LoopbackServer::Scheme::https);
  self_signed.routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kPage, "text/html");
  });
  self_signed.start();
  std::string truncated = compressed(varied_page(), 31);
  // Multiplying first matters, since 84 / 100 is 0 in whole numbers: 5000 bytes become 4200. The
  // Content-Length is worked out after the cut, so the transfer itself is complete and only the
  // gzip stream breaks off.
  truncated.resize(truncated.size() * 84 / 100);
  const RawHttpServer cut_short(sending(response_with("Content-Encoding: gzip\r\n", truncated)));
  const RawHttpServer empty_reply([](int, const std::atomic<bool>&) {});  // closes without a byte
  const std::string refused_url = zorvek::test_support::refused_base_url();

  struct Case {
    std::string url;
    FailureKind kind;
    // The response's status for an HTTP error, and 0 where the failure is of another kind, even if
    // some response did arrive.
    long status;
  };
  const std::vector<Case> cases = {
      {refused_url, FailureKind::connection_refused, 0},
      {"http://zorvek-unknown-host.invalid/", FailureKind::no_network, 0},
      {server.base_url() + "silent", FailureKind::timed_out, 0},
      {server.base_url() + "status/404", FailureKind::http_status, 404},
      {server.base_url() + "status/500", FailureKind::http_status, 500},
      {server.base_url() + "loop", FailureKind::too_many_redirects, 0},
      {self_signed.base_url(), FailureKind::tls, 0},
      {cut_short.base_url(), FailureKind::broken_response, 0},
      {empty_reply.base_url(), FailureKind::broken_response, 0},
  };
  const HttpClient client(quick_options());
  for (const Case& c : cases) {
    const HttpError error = error_of(client, c.url);
    EXPECT_EQ(error.kind(), c.kind) << c.url << ": " << error.what();
    EXPECT_EQ(error.http_status(), c.status) << c.url;
  }
  gate.open();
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

  // The type must be that of the page at the end of the redirect, not of the redirect response
  // before it.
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
    // Appended rather than assigned, because this handler runs twice, after the redirect and for
    // the second request: a cookie sent on either visit would remain visible.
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
    // The old value is copied before setenv runs, as the pointer from getenv may stop being valid
    // once the environment changes.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name_;
  // Empty when the variable was not set at all. That differs from a variable set to "", and the
  // destructor removes the one and restores the other.
  std::optional<std::string> old_;
};

TEST(HttpClient, HonoursTheProxyEnvironment) {
  LoopbackServer proxy;
  std::string target_seen;
  proxy.routes().Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
    // A client talking to a proxy puts the full URL in its request line, so this records the host
    // as well as the path.
    target_seen = req.target;
    res.set_content(kPage, "text/html");
  });
  proxy.start();
  // The lower-case name is used because libcurl ignores HTTP_PROXY in capitals. Both spellings of
  // the exclusion list are emptied below, so the machine's own settings cannot steer the request
  // around the proxy.
  const ScopedEnv http_proxy("http_proxy", proxy.base_url().c_str());
  const ScopedEnv no_proxy("no_proxy", "");
  const ScopedEnv no_proxy_upper("NO_PROXY", "");

  // The name never resolves: only the proxy can answer.
  EXPECT_EQ(HttpClient(quick_options()).get("http://zorvek-proxy-test.invalid/?slovo=x").body,
            kPage);
  EXPECT_EQ(target_seen, "http://zorvek-proxy-test.invalid/?slovo=x");
}

TEST(HttpClient, ConnectionRefusedIsAFailure) {
  const std::string url = zorvek::test_support::refused_base_url();
  // The first letter is left out so that both "Connection" and "connect" match.
  EXPECT_THAT(failure_of(HttpClient(quick_options()), url), HasSubstr("onnect"));
}

}  // namespace
}  // namespace zorvek::net
