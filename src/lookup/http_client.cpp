#include "lookup/http_client.h"

#include <curl/curl.h>

#include <memory>

namespace zorvek::lookup {

namespace {

using Clock = std::chrono::steady_clock;

// What the callbacks of one transfer share.
struct Transfer {
  std::string body;
  std::chrono::milliseconds idle_timeout;
  // True once a connection stands and a request is on its way; while a
  // connection is being made the connect time-out governs instead.
  bool awaiting_data = false;
  Clock::time_point last_activity = Clock::now();
  curl_off_t last_download_count = -1;
  bool timed_out = false;
  // Raised by another thread to stop the transfer; read in on_progress.
  CancelToken cancel;
  bool cancelled = false;

  void note_activity() { last_activity = Clock::now(); }
};

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  transfer.body.append(data, size * count);
  transfer.note_activity();
  return size * count;
}

size_t on_header(char*, size_t size, size_t count, void* user) {
  static_cast<Transfer*>(user)->note_activity();
  return size * count;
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
    transfer.cancelled = true;
    return 1;  // aborts the transfer
  }
  if (download_count != transfer.last_download_count) {
    transfer.last_download_count = download_count;
    transfer.note_activity();
  }
  if (transfer.awaiting_data && Clock::now() - transfer.last_activity >= transfer.idle_timeout) {
    transfer.timed_out = true;
    return 1;  // aborts the transfer
  }
  return 0;
}

struct EasyHandleDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;

void configure(CURL* curl, const HttpClientOptions& options, const std::string& url,
               Transfer& transfer, char* error_buffer) {
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_buffer);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.max_redirects);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.ca_file.c_str());
  // Offer every coding this libcurl can undo; a broken one fails the transfer.
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(options.connect_timeout.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 0L);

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

std::string failure_text(CURLcode code, const char* error_buffer, const Transfer& transfer) {
  if (transfer.cancelled) return kCancelledDescription;
  if (transfer.timed_out) {
    return "Operation timed out: no data received for " +
           std::to_string(transfer.idle_timeout.count()) + " milliseconds";
  }
  if (error_buffer[0] != '\0') return error_buffer;
  return curl_easy_strerror(code);
}

}  // namespace

std::string initialise_http_library() {
  static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
  return result == CURLE_OK ? std::string() : std::string(curl_easy_strerror(result));
}

HttpClient::HttpClient(HttpClientOptions options) : options_(std::move(options)) {}

HttpResponse HttpClient::get(const std::string& url, const CancelToken& cancel) const {
  if (std::string failure = initialise_http_library(); !failure.empty()) {
    throw HttpError(failure);
  }
  const EasyHandle curl(curl_easy_init());
  if (!curl) throw HttpError("libcurl could not create a transfer handle");

  Transfer transfer;
  transfer.idle_timeout = options_.idle_timeout;
  transfer.cancel = cancel;
  char error_buffer[CURL_ERROR_SIZE] = {};
  configure(curl.get(), options_, url, transfer, error_buffer);

  const CURLcode code = curl_easy_perform(curl.get());
  if (code != CURLE_OK) throw HttpError(failure_text(code, error_buffer, transfer));

  HttpResponse response;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
  if (response.status >= 400 && response.status <= 599) {
    throw HttpError("HTTP error " + std::to_string(response.status));
  }
  const char* content_type = nullptr;
  curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_TYPE, &content_type);
  if (content_type != nullptr) response.content_type = content_type;
  response.body = std::move(transfer.body);
  return response;
}

}  // namespace zorvek::lookup
