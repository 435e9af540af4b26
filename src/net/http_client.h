// A minimal HTTPS client on libcurl: GET for pages, POST for local services.
//
// Every request uses a fresh libcurl handle: no cookies, no cache and no open
// connection survive from one request to the next. Proxies named by the usual
// environment variables (https_proxy, no_proxy, ...) are honoured as libcurl
// does by default.
#pragma once

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "net/cancel_token.h"
#include "net/failure_kind.h"

namespace zorvek::net {

// The handbook's pages are 50 to 200 KB; these limits leave a wide margin
// while keeping a broken or hostile server from filling the memory with an
// endless body or a small compressed one that expands enormously. Parsing
// and reading a page costs up to 16 times its size in memory, so 16 MiB
// decoded keeps one lookup within 16 × 16 MiB + 15 MB, about 285 MB,
// whatever the page holds.
// At most this many bytes of body are received, as sent (still compressed).
inline constexpr std::size_t kMaxReceivedBytes = std::size_t{16} << 20;
// At most this many bytes of body after undoing its content coding.
inline constexpr std::size_t kMaxDecodedBytes = std::size_t{16} << 20;

struct HttpClientOptions {
  // Limit on establishing each connection (TCP and TLS handshake).
  std::chrono::milliseconds connect_timeout{20'000};
  // Limit on each wait for response data once a request has been sent: the
  // request fails when no byte arrives for this long. There is no limit on
  // the total time of a request unless total_timeout sets one.
  std::chrono::milliseconds idle_timeout{20'000};
  // Limit on the whole request, connection included; zero means none. The
  // handbook's pages have none (a slow line still gets its page); a local
  // service that should answer at once can have one.
  std::chrono::milliseconds total_timeout{0};
  // Redirects followed; one more is a failure.
  long max_redirects = 30;
  // A PEM file of trusted certificates to use instead of the system's; empty
  // means the system's. Verification itself is always on.
  std::string ca_file;
};

struct HttpResponse {
  long status = 0;           // final status after redirects
  std::string content_type;  // the final response's Content-Type, empty when none
  std::string body;          // content codings already undone
};

// A failed request; what() is the failure's text as libcurl words it,
// "HTTP error N" for a final status from 400 to 599, or this client's own
// text for a broken content coding, a limit or an insecure redirect.
class HttpError : public std::runtime_error {
 public:
  explicit HttpError(const std::string& description, FailureKind kind = FailureKind::other,
                     long http_status = 0)
      : std::runtime_error(description), kind_(kind), http_status_(http_status) {}

  FailureKind kind() const { return kind_; }
  long http_status() const { return http_status_; }

 private:
  FailureKind kind_;
  long http_status_;
};

// Initialises libcurl once per process. Returns an empty text on success,
// else libcurl's description of the failure.
std::string initialise_http_library();

class HttpClient {
 public:
  explicit HttpClient(HttpClientOptions options = {});

  // Sends a plain GET for `url`, following redirects (from an https address
  // only to https addresses). Offers gzip and deflate and undoes them itself,
  // so that a coding that is broken, cut short or followed by other bytes is
  // a failure. Throws HttpError; a request stopped through `cancel` fails
  // with kCancelledDescription, within about a second of the flag being raised.
  HttpResponse get(const std::string& url, const CancelToken& cancel = {}) const;

  // A request body and its media type.
  struct PostBody {
    std::string content_type;  // "application/json"
    std::string body;
  };
  // Sends `body` by POST to `url`; otherwise as get().
  HttpResponse post(const std::string& url, const PostBody& body,
                    const CancelToken& cancel = {}) const;

  const HttpClientOptions& options() const { return options_; }

 private:
  // A GET when `post` is null, else a POST of it.
  HttpResponse perform(const std::string& url, const PostBody* post,
                       const CancelToken& cancel) const;

  HttpClientOptions options_;
};

}  // namespace zorvek::net
