// Which CA certificates libcurl verifies a peer with.
//
// On Linux libcurl's own choice always stands. On macOS the disk image may
// run on a Mac without Homebrew: a libcurl whose TLS library looks for its
// CA file under Homebrew's prefix would then trust nothing, so the system's
// own bundle takes its place.
#pragma once

#include <string>

namespace zorvek::net {

// The CA bundle that macOS itself keeps, on every Mac.
inline constexpr const char* kMacSystemCaFile = "/etc/ssl/cert.pem";

// What the choice depends on.
struct CaFacts {
  bool on_macos = false;
  // HttpClientOptions::ca_file: a bundle the caller asked for, or empty.
  std::string configured_file;
  // The CA file libcurl's TLS library reads when given none; empty when it
  // names no file (it then asks a store of the system's).
  std::string tls_default_file;
  bool tls_default_file_exists = false;
  bool mac_system_file_exists = false;
};

// The CA file to hand libcurl (CURLOPT_CAINFO), or empty to leave libcurl's
// own choice: the configured file always; on macOS the system's bundle when
// the TLS library's own file is named but absent; else nothing.
std::string ca_file_to_use(const CaFacts& facts);

// The facts of this process, for `configured_file`.
CaFacts ca_facts(const std::string& configured_file);

}  // namespace zorvek::net
