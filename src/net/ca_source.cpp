#include "net/ca_source.h"

#include <curl/curl.h>

#include <filesystem>

namespace zorvek::net {

namespace {

bool file_exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(path, error);
}

// The bundle libcurl was built to read. A libcurl that names none leaves the
// choice to its TLS library: a build against Homebrew's curl is told the
// OpenSSL default file at configure time (ZORVEK_TLS_CA_FILE).
std::string tls_default_file() {
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  if (info != nullptr && info->age >= CURLVERSION_NINTH && info->cainfo != nullptr)
    return info->cainfo;
#ifdef ZORVEK_TLS_CA_FILE
  return ZORVEK_TLS_CA_FILE;
#else
  return {};
#endif
}

}  // namespace

std::string ca_file_to_use(const CaFacts& facts) {
  if (!facts.configured_file.empty()) return facts.configured_file;
  if (!facts.on_macos) return {};
  // A TLS library that names no file uses the system's store; one whose file
  // is there reads it.
  if (facts.tls_default_file.empty() || facts.tls_default_file_exists) return {};
  // Its file is missing (a Homebrew path on a Mac without Homebrew): the
  // system's bundle, where there is one; else libcurl fails as it would.
  return facts.mac_system_file_exists ? kMacSystemCaFile : std::string();
}

CaFacts ca_facts(const std::string& configured_file) {
  CaFacts facts;
#ifdef __APPLE__
  facts.on_macos = true;
#endif
  facts.configured_file = configured_file;
  if (!facts.on_macos || !configured_file.empty()) return facts;
  facts.tls_default_file = tls_default_file();
  facts.tls_default_file_exists = file_exists(facts.tls_default_file);
  facts.mac_system_file_exists = file_exists(kMacSystemCaFile);
  return facts;
}

}  // namespace zorvek::net
