// Serves one fixture page for every request on 127.0.0.1:
//   zorvek-fixture-server PAGE
// PAGE is relative to tests/data. Prints "port N" once it listens, and runs
// until its standard input is closed or it is stopped.
#include <httplib.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <thread>

#include "fixture_pages.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: zorvek-fixture-server PAGE\n", stderr);
    return 2;
  }
  try {
    const std::string html = zorvek::tools::read_fixture(argv[1]);
    httplib::Server server;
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
