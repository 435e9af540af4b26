// A bare TCP server on 127.0.0.1 for responses that a real HTTP server would
// never send: cut-short bodies, conflicting headers, endless streams. For
// every connection it reads the request head, then lets the test write
// whatever bytes it likes, then closes the connection.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "support/loopback_server.h"

namespace zorvek::test_support {

class RawHttpServer {
 public:
  // Writes the response on `socket`; `stopping` turns true when the test ends.
  using Responder = std::function<void(int socket, const std::atomic<bool>& stopping)>;

  explicit RawHttpServer(Responder responder) : responder_(std::move(responder)) {
    bypass_proxies_for_loopback();
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("raw test server could not listen");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  RawHttpServer(const RawHttpServer&) = delete;
  RawHttpServer& operator=(const RawHttpServer&) = delete;

  ~RawHttpServer() {
    stopping_ = true;
    thread_.join();
    close(listener_);
  }

  std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  // Writes all of `bytes`; false once the client has gone away.
  static bool send_all(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

 private:
  // Waits up to 20 ms for `socket` to become readable.
  static bool readable(int socket) {
    pollfd poll_fd{socket, POLLIN, 0};
    return poll(&poll_fd, 1, 20) > 0;
  }

  void serve() {
    while (!stopping_) {
      if (!readable(listener_)) continue;
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      if (read_request_head(client)) responder_(client, stopping_);
      close(client);
    }
  }

  bool read_request_head(int client) const {
    std::string head;
    char buffer[4096];
    for (int waits = 0; waits < 250 && !stopping_; ++waits) {
      if (!readable(client)) continue;
      const ssize_t got = recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return false;
      head.append(buffer, static_cast<std::size_t>(got));
      if (head.find("\r\n\r\n") != std::string::npos) return true;
    }
    return false;
  }

  Responder responder_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace zorvek::test_support
