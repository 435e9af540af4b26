/*
 * Tries out libcurl, ICU and the HTML parser with real calls and gathers what fails into one
 * description and one install command. check_startup() hands the same Findings to three checks in
 * turn, and a fault in one does not keep the next from running. Within the libcurl check the first
 * fault ends the work, because each later step builds on the one before.
 */
#include "lookup/startup_check.h"

#include <curl/curl.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "html/document.h"
#include "net/curl_handle.h"
#include "net/http_client.h"

namespace zorvek::lookup {

namespace {

struct Findings {
  std::vector<std::string> faults;
  std::vector<std::string> packages;

  // Faults stay in the order found, while each package is listed once however many faults need it.
  // An empty `needed` records a fault that no package would mend.
  void add(std::string fault, std::vector<std::string_view> needed) {
    faults.push_back(std::move(fault));
    for (const auto package : needed) {
      if (std::find(packages.begin(), packages.end(), package) == packages.end()) {
        packages.emplace_back(package);
      }
    }
  }
};

bool supports_https(const curl_version_info_data& info) {
  if ((info.features & CURL_VERSION_SSL) == 0) return false;
  // The protocol list ends with a null pointer. It is searched as well as the TLS flag, since
  // libcurl can be built with TLS but without the https protocol.
  for (const char* const* protocol = info.protocols; *protocol != nullptr; ++protocol) {
    if (std::string_view(*protocol) == "https") return true;
  }
  return false;
}

bool path_exists(const char* path) {
  std::error_code error;
  // The overload with an error code returns false where the other would throw, for instance when a
  // parent directory may not be searched.
  return path != nullptr && std::filesystem::exists(path, error);
}

// Whether the CA bundle or directory that this build of libcurl uses exists.
bool finds_ca_certificates() {
  const net::EasyHandle curl(curl_easy_init());
  if (!curl) return false;
  // Both start as null, so a path that libcurl does not report reads as not built in. The strings
  // belong to libcurl and are not freed here.
  char* bundle = nullptr;
  char* directory = nullptr;
  curl_easy_getinfo(curl.get(), CURLINFO_CAINFO, &bundle);
  curl_easy_getinfo(curl.get(), CURLINFO_CAPATH, &directory);
  // Without a built-in bundle or directory, the TLS library uses the
  // system's own store, which there is no portable way to inspect.
  return (bundle == nullptr && directory == nullptr) || path_exists(bundle) ||
         path_exists(directory);
}

void check_http_client(Findings& findings) {
  // This comes before the other libcurl calls, which need the library initialised. An empty string
  // means success.
  if (const std::string failure = net::initialise_http_library(); !failure.empty()) {
    findings.add("libcurl does not initialise (" + failure + ").", {"libcurl4"});
    return;
  }
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  if (info == nullptr || !supports_https(*info)) {
    findings.add("libcurl has no HTTPS support.", {"libcurl4"});
    return;
  }
  if (!finds_ca_certificates()) {
    findings.add("no trusted CA certificates were found for HTTPS.", {"ca-certificates"});
  }
}

void check_character_sets(Findings& findings) {
  for (const char* name : {"windows-1250", "ISO-8859-2", "ISO-8859-1"}) {
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name, &error);
    if (converter != nullptr) ucnv_close(converter);
    // U_FAILURE is false for ICU's warnings, so a converter opened with a warning still counts as
    // present.
    if (U_FAILURE(error)) {
      findings.add(std::string("ICU lacks the character set ") + name + ".", {"libicu72"});
      // One missing set is enough: the others would name the same package again.
      return;
    }
  }
}

constexpr std::string_view kProbePage =
    "<!DOCTYPE html><html><body><table>"
    "<tr><td>pád</td><td>jednotné číslo</td><td>množné číslo</td></tr>"
    "<tr><td>1. pád</td><td>žena</td><td>ženy</td></tr>"
    "<tr><td>2. pád</td><td>ženy</td><td>žen</td></tr>"
    "</table></body></html>";

void check_html_parser(Findings& findings) {
  try {
    const html::Document doc = html::parse(kProbePage);
    const auto rows = analysis::choose_table(doc);
    // The probe page's only table has three rows, so any other count means that rows were lost or
    // added on the way.
    if (!rows || rows->size() != 3) {
      findings.add("the HTML parser does not find the table of a probe page.", {});
    }
  } catch (const std::exception& error) {
    // Catching the exception turns a failing parser into a reported fault, so the start check
    // still returns a result.
    findings.add(std::string("the HTML parser fails on a probe page (") + error.what() + ").", {});
  }
}

}  // namespace

StartupCheckResult check_startup() {
  Findings findings;
  check_http_client(findings);
  check_character_sets(findings);
  check_html_parser(findings);

  StartupCheckResult result;
  result.ok = findings.faults.empty();
  for (const auto& fault : findings.faults) {
    if (!result.description.empty()) result.description += ' ';
    result.description += fault;
  }
  if (!findings.packages.empty()) {
    // Packages follow the order of the checks: faults in both libcurl and ICU can give "sudo
    // apt-get install libcurl4 libicu72". A parser fault alone leaves the command empty.
    result.install_command = "sudo apt-get install";
    for (const auto& package : findings.packages)
      result.install_command += " " + package;
  }
  return result;
}

}  // namespace zorvek::lookup
