// Serves one fixture page for every request on 127.0.0.1:
//   zorvek-fixture-server [--https] [--delay MS] PAGE
// PAGE is relative to tests/data; with --https the server speaks TLS with the
// test identity of tests/data/tls; with --delay each answer waits MS
// milliseconds first, as a distant server's round trip would (a handbook
// reached from Japan answers after about 300 ms). Prints "port N" once it
// listens, and runs until its standard input is closed or it is stopped.
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "fixture_pages.h"

namespace {

struct ServerOptions {
  bool https = false;
  int delay_ms = 0;
  std::string page;
};

// False when the command line does not fit the usage.
bool parse_arguments(int argc, char** argv, ServerOptions& options) {
  int next = 1;
  for (; next < argc - 1; ++next) {
    const std::string argument = argv[next];
    if (argument == "--https") {
      options.https = true;
    } else if (argument == "--delay" && next + 1 < argc - 1) {
      try {
        options.delay_ms = std::stoi(argv[++next]);
      } catch (const std::exception&) {
        return false;
      }
      if (options.delay_ms < 0) return false;
    } else {
      return false;
    }
  }
  if (next != argc - 1) return false;
  options.page = argv[next];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ServerOptions options;
  if (!parse_arguments(argc, argv, options)) {
    std::fputs("usage: zorvek-fixture-server [--https] [--delay MS] PAGE\n", stderr);
    return 2;
  }
  try {
    const std::string html = zorvek::tools::read_fixture(options.page);
    std::unique_ptr<httplib::Server> serving_server;
    if (options.https) {
      const std::string cert = zorvek::test_support::test_data_path("tls/cert.pem");
      const std::string key = zorvek::test_support::test_data_path("tls/key.pem");
      serving_server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    } else {
      serving_server = std::make_unique<httplib::Server>();
    }
    httplib::Server& server = *serving_server;
    const std::chrono::milliseconds delay(options.delay_ms);
    server.Get("/", [&html, delay](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(delay);
      res.set_content(html, "text/html; charset=utf-8");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("cannot bind");
    std::thread serving([&server] { server.listen_after_bind(); });
    std::printf("port %d\n", port);
    std::fflush(stdout);
    std::string ignored;
    while (std::getline(std::cin, ignored)) {
    }
    server.stop();
    serving.join();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorvek-fixture-server: %s\n", e.what());
    return 1;
  }
  return 0;
}
