// Serves one fixture page for every request on 127.0.0.1:
//   zorvek-fixture-server [--https] PAGE
// PAGE is relative to tests/data; with --https the server speaks TLS with the
// test identity of tests/data/tls. Prints "port N" once it listens, and runs
// until its standard input is closed or it is stopped.
#include <httplib.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "fixture_pages.h"

int main(int argc, char** argv) {
  const bool https = argc == 3 && std::string(argv[1]) == "--https";
  if (argc != 2 && !https) {
    std::fputs("usage: zorvek-fixture-server [--https] PAGE\n", stderr);
    return 2;
  }
  try {
    const std::string html = zorvek::tools::read_fixture(argv[argc - 1]);
    std::unique_ptr<httplib::Server> serving_server;
    if (https) {
      const std::string cert = zorvek::test_support::test_data_path("tls/cert.pem");
      const std::string key = zorvek::test_support::test_data_path("tls/key.pem");
      serving_server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    } else {
      serving_server = std::make_unique<httplib::Server>();
    }
    httplib::Server& server = *serving_server;
    server.Get("/", [&html](const httplib::Request&, httplib::Response& res) {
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
