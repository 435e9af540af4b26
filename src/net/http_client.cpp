#include "net/http_client.h"

#include <curl/curl.h>

#include <memory>
#include <optional>

#include "net/ca_source.h"
#include "net/content_decoder.h"
#include "net/curl_failure.h"
#include "net/curl_handle.h"
#include "net/response_headers.h"

namespace zorvek::net {

namespace {

using Clock = std::chrono::steady_clock;

// libcurl is asked to undo no coding: the client decodes, so that it can
// insist on a complete stream and bound the output.
constexpr const char* kAcceptEncoding = "Accept-Encoding: gzip, deflate";

// What the callbacks of one transfer share.
struct Transfer {
  bool from_https = false;
  ResponseHeaders headers;
  std::size_t received = 0;             // body bytes as sent, of the final response
  std::optional<ContentCoding> coding;  // known once the body starts
  std::unique_ptr<ContentDecoder> decoder;
  std::optional<TransferFailure> failure;  // why a callback stopped the transfer
  std::string body;
  std::chrono::milliseconds idle_timeout;
  // True once a connection stands and a request is on its way; while a
  // connection is being made the connect time-out governs instead.
  bool awaiting_data = false;
  Clock::time_point last_activity = Clock::now();
  curl_off_t last_download_count = -1;
  // Raised by another thread to stop the transfer; read in on_progress.
  CancelToken cancel;
  // Whether the blank line that ends the current response's headers came.
  bool headers_complete = false;

  void note_activity() { last_activity = Clock::now(); }
};

// Chooses how the body is decoded from the final response's headers.
std::optional<TransferFailure> start_body(Transfer& transfer) {
  transfer.coding = content_coding_named(transfer.headers.content_encoding());
  if (!transfer.coding) {
    return TransferFailure{FailureKind::broken_response,
                           "Unsupported content coding: " + transfer.headers.content_encoding()};
  }
  if (*transfer.coding != ContentCoding::identity)
    transfer.decoder = std::make_unique<ContentDecoder>(*transfer.coding, kMaxDecodedBytes);
  return std::nullopt;
}

std::optional<TransferFailure> take_body(Transfer& transfer, std::string_view data) {
  // The body of an error status is never shown; the status is the failure.
  if (transfer.headers.status() >= 400) return std::nullopt;
  transfer.received += data.size();
  if (transfer.received > kMaxReceivedBytes) {
    return TransferFailure{
        FailureKind::response_too_large,
        "Response larger than " + std::to_string(kMaxReceivedBytes >> 20) + " MiB"};
  }
  if (!transfer.coding) {
    if (auto failure = start_body(transfer)) return failure;
  }
  if (transfer.decoder) return transfer.decoder->feed(data, transfer.body);
  append_within(transfer.body, data, kMaxReceivedBytes);
  return std::nullopt;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  transfer.note_activity();
  transfer.failure = take_body(transfer, {data, size * count});
  return transfer.failure ? 0 : size * count;  // 0 stops the transfer
}

// The longest redirect address followed. A handbook redirect is a short
// URL; browsers and servers cap a whole request line near 8 KiB.
constexpr std::size_t kMaxLocationBytes = 8 * 1024;

// A redirect must name one address, of a sane length, before it is followed.
std::optional<TransferFailure> check_redirect(const ResponseHeaders& headers) {
  if (headers.conflicting_locations()) {
    return TransferFailure{FailureKind::invalid_redirect,
                           "Invalid redirect: Location headers that differ"};
  }
  if (headers.location().size() > kMaxLocationBytes) {
    return TransferFailure{FailureKind::invalid_redirect,
                           "Invalid redirect: Location longer than " +
                               std::to_string(kMaxLocationBytes >> 10) + " KiB"};
  }
  return std::nullopt;
}

// Checks a response once all its headers are in, before libcurl acts on it.
std::optional<TransferFailure> check_headers(const Transfer& transfer) {
  const ResponseHeaders& headers = transfer.headers;
  if (headers.conflicting_lengths()) {
    return TransferFailure{FailureKind::broken_response,
                           "Invalid response: conflicting Content-Length values"};
  }
  if (headers.is_redirect()) {
    if (auto failure = check_redirect(headers)) return failure;
  }
  if (transfer.from_https && headers.is_redirect() && leaves_https(headers.location())) {
    return TransferFailure{FailureKind::insecure_redirect,
                           "Redirect to an insecure address: " + headers.location()};
  }
  return std::nullopt;
}

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  transfer.note_activity();
  const std::string_view line(data, size * count);
  transfer.headers.read_line(line);
  transfer.headers_complete = line == "\r\n" || line == "\n";
  if (transfer.headers_complete) transfer.failure = check_headers(transfer);
  return transfer.failure ? 0 : size * count;
}

// A new socket is about to connect (first request, or a redirect to another
// host): the connect time-out covers it.
int on_new_socket(void* user, curl_socket_t, curlsocktype) {
  static_cast<Transfer*>(user)->awaiting_data = false;
  return CURL_SOCKOPT_OK;
}

// The connection stands and the request is about to be sent: from now on
// every wait for data is limited by the idle time-out.
int on_request_ready(void* user, char*, char*, int, int) {
  auto& transfer = *static_cast<Transfer*>(user);
  transfer.awaiting_data = true;
  transfer.note_activity();
  return CURL_PREREQFUNC_OK;
}

// libcurl's low-speed limit averages over a period; this gives an exact
// "no byte for N ms" limit. libcurl calls it at least about once a second
// while the transfer is idle. The download count is the raw body byte count,
// so compressed bytes that have not yet produced output count as data too.
int on_progress(void* user, curl_off_t, curl_off_t download_count, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  if (transfer.cancel.cancelled()) {
    transfer.failure = TransferFailure{FailureKind::cancelled, kCancelledDescription};
    return 1;  // aborts the transfer
  }
  if (download_count != transfer.last_download_count) {
    transfer.last_download_count = download_count;
    transfer.note_activity();
  }
  if (transfer.awaiting_data && Clock::now() - transfer.last_activity >= transfer.idle_timeout) {
    transfer.failure =
        TransferFailure{FailureKind::timed_out, "Operation timed out: no data received for " +
                                                    std::to_string(transfer.idle_timeout.count()) +
                                                    " milliseconds"};
    return 1;  // aborts the transfer
  }
  return 0;
}

struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

bool is_https(const std::string& url) {
  return url.size() >= 8 && curl_strnequal(url.c_str(), "https://", 8) != 0;
}

void configure(CURL* curl, const HttpClientOptions& options, const std::string& url,
               Transfer& transfer, char* error_buffer, curl_slist* request_headers,
               const std::string& ca_file) {
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_buffer);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // The header check names an insecure redirect first; this is the backstop.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, transfer.from_https ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.max_redirects);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca_file.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, request_headers);
  curl_easy_setopt(curl, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(options.connect_timeout.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.total_timeout.count()));

  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, on_new_socket);
  curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, on_request_ready);
  curl_easy_setopt(curl, CURLOPT_PREREQDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

// libcurl refuses a header line over 100 KiB before the header callback
// sees it, and says only "Out of memory" (8.6 and later: a code of its own).
bool is_header_overflow(CURLcode code, const Transfer& transfer) {
  const bool in_headers = transfer.headers.status() != 0 && !transfer.headers_complete;
#if LIBCURL_VERSION_NUM >= 0x080600
  if (code == CURLE_TOO_LARGE) return in_headers;
#endif
  return code == CURLE_OUT_OF_MEMORY && in_headers;
}

HttpError transfer_error(CURL* curl, CURLcode code, const char* error_buffer,
                         const Transfer& transfer) {
  if (transfer.failure) return HttpError(transfer.failure->description, transfer.failure->kind);
  if (is_header_overflow(code, transfer)) {
    if (transfer.headers.is_redirect()) {
      return HttpError("Invalid redirect: a header line over 100 KiB",
                       FailureKind::invalid_redirect);
    }
    return HttpError("Invalid response: a header line over 100 KiB", FailureKind::broken_response);
  }
  long os_error = 0;
  curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &os_error);
  return HttpError(error_buffer[0] != '\0' ? error_buffer : curl_easy_strerror(code),
                   failure_kind_of(code, os_error));
}

}  // namespace

std::string initialise_http_library() {
  static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
  return result == CURLE_OK ? std::string() : std::string(curl_easy_strerror(result));
}

HttpClient::HttpClient(HttpClientOptions options) : options_(std::move(options)) {}

HttpResponse HttpClient::get(const std::string& url, const CancelToken& cancel) const {
  return perform(url, nullptr, cancel);
}

HttpResponse HttpClient::post(const std::string& url, const PostBody& body,
                              const CancelToken& cancel) const {
  return perform(url, &body, cancel);
}

HttpResponse HttpClient::perform(const std::string& url, const PostBody* post,
                                 const CancelToken& cancel) const {
  if (std::string failure = initialise_http_library(); !failure.empty()) {
    throw HttpError(failure);
  }
  const EasyHandle curl(curl_easy_init());
  if (!curl) throw HttpError("libcurl could not create a transfer handle");

  HeaderList request_headers(curl_slist_append(nullptr, kAcceptEncoding));
  if (!request_headers) throw HttpError("libcurl could not build the request headers");
  if (post != nullptr) {
    const std::string content_type = "Content-Type: " + post->content_type;
    curl_slist* with_type = curl_slist_append(request_headers.get(), content_type.c_str());
    if (with_type == nullptr) throw HttpError("libcurl could not build the request headers");
    (void)request_headers.release();
    request_headers.reset(with_type);
  }

  Transfer transfer;
  transfer.idle_timeout = options_.idle_timeout;
  transfer.from_https = is_https(url);
  transfer.cancel = cancel;
  char error_buffer[CURL_ERROR_SIZE] = {};
  const std::string ca_file = ca_file_to_use(ca_facts(options_.ca_file));
  configure(curl.get(), options_, url, transfer, error_buffer, request_headers.get(), ca_file);
  if (post != nullptr) {
    // libcurl sends the body from this buffer, which outlives the transfer.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, post->body.data());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(post->body.size()));
  }

  const CURLcode code = curl_easy_perform(curl.get());
  if (code != CURLE_OK) throw transfer_error(curl.get(), code, error_buffer, transfer);

  HttpResponse response;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
  if (response.status >= 400 && response.status <= 599) {
    throw HttpError("HTTP error " + std::to_string(response.status), FailureKind::http_status,
                    response.status);
  }
  if (transfer.decoder) {
    if (auto failure = transfer.decoder->finish())
      throw HttpError(failure->description, failure->kind);
  }
  const char* content_type = nullptr;
  curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_TYPE, &content_type);
  if (content_type != nullptr) response.content_type = content_type;
  response.body = std::move(transfer.body);
  return response;
}

}  // namespace zorvek::net
