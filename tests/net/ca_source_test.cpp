#include "net/ca_source.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvek::net {
namespace {

constexpr const char* kHomebrewFile = "/opt/homebrew/etc/openssl@3/cert.pem";

struct CaCase {
  const char* name;
  CaFacts facts;
  std::string file;  // empty: libcurl's own choice
};

TEST(CaFileToUse, FallsBackToTheSystemBundleOnlyOnAMacWhoseTlsFileIsMissing) {
  const CaCase cases[] = {
      // A configured file wins everywhere, whether or not it exists.
      {"configured, Linux",
       {false, "/tmp/test-ca.pem", "/etc/ssl/certs/ca.crt", false, false},
       "/tmp/test-ca.pem"},
      {"configured, macOS",
       {true, "/tmp/test-ca.pem", kHomebrewFile, false, true},
       "/tmp/test-ca.pem"},
      // Linux: libcurl's choice stands, even with its file missing.
      {"Linux, file there", {false, "", "/etc/ssl/certs/ca-certificates.crt", true, false}, ""},
      {"Linux, file missing", {false, "", "/etc/ssl/certs/ca-certificates.crt", false, true}, ""},
      // The SDK's libcurl, or a TLS library that asks the system's store.
      {"macOS, names no file", {true, "", "", false, true}, ""},
      {"macOS, system bundle named", {true, "", kMacSystemCaFile, true, true}, ""},
      // Homebrew's libcurl: its OpenSSL's file with Homebrew, without it.
      {"macOS with Homebrew", {true, "", kHomebrewFile, true, true}, ""},
      {"macOS without Homebrew", {true, "", kHomebrewFile, false, true}, kMacSystemCaFile},
      {"macOS without either file", {true, "", kHomebrewFile, false, false}, ""},
  };
  for (const CaCase& c : cases) {
    EXPECT_EQ(ca_file_to_use(c.facts), c.file) << c.name;
  }
}

}  // namespace
}  // namespace zorvek::net
