// Why a request failed, in kinds a reader can act on.
#pragma once

namespace zorvek::net {

// What kind of failure ended a lookup, as far as a reader needs to know why:
// classified from the HTTP layer's error codes and the response status, never
// from the wording of a description.
enum class FailureKind {
  other,               // anything else (a parser fault, a local error, ...)
  no_network,          // no network, or the server's name did not resolve
  connection_refused,  // the server refused the connection
  timed_out,           // no connection, or no data, within the time limit
  tls,                 // the TLS handshake or the certificate check failed
  too_many_redirects,  // more redirects than allowed
  insecure_redirect,   // an https address redirected to a plain one
  invalid_redirect,    // a redirect with Location headers that differ, or one too long
  http_status,         // a final status from 400 to 599
  broken_response,     // a transfer or content coding broken or cut short
  response_too_large,  // more data than a page may take
  cancelled,           // the user stopped the request
};

}  // namespace zorvek::net
