/*
 * Sorts libcurl's error codes into the failure kinds a reader is told about. The code alone
 * decides, except for a failed connection, where the system's errno separates an unreachable
 * network from a refusal.
 */
#include "net/curl_failure.h"

#include <cerrno>

namespace zorvek::net {

namespace {

// An errno not listed, 0 included, counts as a refused connection, so this kind also covers
// connection failures whose cause the system did not name.
FailureKind connect_failure_kind(long os_error) {
  switch (os_error) {
    case ENETUNREACH:
    case ENETDOWN:
    case EHOSTUNREACH:
    case EHOSTDOWN:
      return FailureKind::no_network;
    default:
      return FailureKind::connection_refused;
  }
}

}  // namespace

FailureKind failure_kind_of(CURLcode code, long os_error) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return FailureKind::no_network;
    case CURLE_COULDNT_CONNECT:
      return connect_failure_kind(os_error);
    case CURLE_OPERATION_TIMEDOUT:
      return FailureKind::timed_out;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_USE_SSL_FAILED:
      return FailureKind::tls;
    case CURLE_TOO_MANY_REDIRECTS:
      return FailureKind::too_many_redirects;
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
      return FailureKind::broken_response;
    case CURLE_FILESIZE_EXCEEDED:
      return FailureKind::response_too_large;
    // Stops made by the HTTP client's own callbacks do not depend on this mapping: transfer_error
    // reports the failure they recorded before it looks at the code.
    default:
      return FailureKind::other;
  }
}

}  // namespace zorvek::net
