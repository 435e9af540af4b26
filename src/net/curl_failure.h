// Which kind of failure a libcurl error code stands for.
#pragma once

#include <curl/curl.h>

#include "net/failure_kind.h"

namespace zorvek::net {

// `os_error` is the system's errno for the failed connection (libcurl's
// CURLINFO_OS_ERRNO), which tells a refused connection from an unreachable
// network.
FailureKind failure_kind_of(CURLcode code, long os_error);

}  // namespace zorvek::net
