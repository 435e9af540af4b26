// A libcurl easy handle that cleans itself up.
#pragma once

#include <curl/curl.h>

#include <memory>

namespace zorvek::net {

struct EasyHandleDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;

}  // namespace zorvek::net
