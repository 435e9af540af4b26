// An HTTP or HTTPS server on 127.0.0.1 and a free port, serving whatever the
// test registers, for the lifetime of the object.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace zorvek::test_support {

// libcurl honours proxy variables even for 127.0.0.1; the tests' servers are
// always reached directly. (The program itself keeps its proxy support.)
inline void bypass_proxies_for_loopback() {
  setenv("no_proxy", "*", 1);
  setenv("NO_PROXY", "*", 1);
}

inline std::string test_data_path(std::string_view relative) {
  return std::string(ZORVEK_TEST_DATA) + "/" + std::string(relative);
}

class LoopbackServer {
 public:
  enum class Scheme { http, https };

  explicit LoopbackServer(Scheme scheme = Scheme::http) : scheme_(scheme) {
    bypass_proxies_for_loopback();
    if (scheme == Scheme::https) {
      server_ = std::make_unique<httplib::SSLServer>(test_data_path("tls/cert.pem").c_str(),
                                                     test_data_path("tls/key.pem").c_str());
    } else {
      server_ = std::make_unique<httplib::Server>();
    }
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  ~LoopbackServer() {
    if (!thread_.joinable()) return;
    // stop() only works once the accept loop runs.
    for (int i = 0; i < 500 && !server_->is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    server_->stop();
    thread_.join();
  }

  httplib::Server& routes() { return *server_; }

  // Starts serving on a free port; register routes before.
  void start() {
    if (!server_->is_valid()) throw std::runtime_error("test server could not be set up");
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test server could not bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
  }

  // "http://127.0.0.1:PORT/" (or https), the root the lookups append to.
  std::string base_url() const {
    return std::string(scheme_ == Scheme::https ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(port_) + "/";
  }

 private:
  Scheme scheme_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

// "http://127.0.0.1:PORT/" where nothing listens: a server bound the port
// and has stopped, so a connection there is refused.
inline std::string refused_base_url() {
  LoopbackServer gone;
  gone.start();
  return gone.base_url();
}

}  // namespace zorvek::test_support
