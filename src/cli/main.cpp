// zorvek-lookup: the lookup core on the command line.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/report.h"
#include "lookup/lookup_service.h"
#include "lookup/page_outcome.h"
#include "lookup/suggestions.h"
#include "unicode/unicode.h"

namespace zorvek::cli {

namespace {

constexpr int kUsageStatus = 2;

std::string base_url_for(const Options& options) {
  if (options.base_url) return *options.base_url;
  if (const char* from_environment = std::getenv("ZORVEK_BASE_URL");
      from_environment != nullptr && *from_environment != '\0') {
    return from_environment;
  }
  return std::string(lookup::BASE_URL);
}

// The bytes of a saved page; "-" is standard input. Throws on a read error.
std::string read_page(const std::string& path) {
  if (path == "-") {
    std::ostringstream bytes;
    bytes << std::cin.rdbuf();
    if (std::cin.bad()) throw std::runtime_error("cannot read standard input");
    return bytes.str();
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw std::runtime_error("cannot read " + path);
  return bytes;
}

// A saved page analysed as a word lookup would analyse the handbook's answer;
// with no Content-Type, the bytes decide between UTF-8 and windows-1250.
lookup::LookupOutcome page_lookup(const std::string& path, const std::string& query_word) {
  try {
    return lookup::saved_page_outcome(read_page(path), query_word);
  } catch (const std::exception& error) {
    return lookup::FailureOutcome{error.what()};
  }
}

Report run(const Options& options) {
  Report report;
  report.base_url = options.base_url;
  const std::string query(unicode::trim(options.query.value_or("")));
  if (options.mode == Mode::page) {
    report.outcome = page_lookup(options.page_path, query);
    report.query_word = query;
    report.mark_word = query;
    return report;
  }
  // The dictionary is only read when a word lookup ends without a table.
  lookup::LookupService service(base_url_for(options), {}, lookup::system_suggester());
  if (options.mode == Mode::choice) {
    service.set_original_query_word(query);
    report.outcome = service.choice_lookup({options.dotaz, options.id, options.dotaz});
  } else {
    report.outcome = service.word_lookup(options.word);
  }
  // A word lookup reports its own word; --query only changes what is marked.
  report.query_word = options.mode == Mode::word ? service.original_query_word() : query;
  report.mark_word = options.query ? query : service.original_query_word();
  return report;
}

bool colour_wanted() {
  return isatty(STDOUT_FILENO) != 0 && std::getenv("NO_COLOR") == nullptr;
}

}  // namespace

int main(const std::vector<std::string>& arguments) {
  Options options;
  try {
    options = parse_options(arguments);
  } catch (const UsageError& error) {
    std::cerr << "zorvek-lookup: " << error.what() << " (see zorvek-lookup --help)\n";
    return kUsageStatus;
  }
  if (options.mode == Mode::help) {
    std::cout << help_text();
    return 0;
  }
  if (options.mode == Mode::version) {
    std::cout << "zorvek-lookup " << ZORVEK_VERSION << '\n';
    return 0;
  }
  const Report report = run(options);
  if (options.json) {
    print_json(report, std::cout);
  } else if (options.tsv) {
    print_tsv(report, std::cout, std::cerr);
  } else {
    print_text(report, colour_wanted(), std::cout, std::cerr);
  }
  std::cout.flush();
  return exit_status(report.outcome);
}

}  // namespace zorvek::cli

int main(int argc, char** argv) {
  try {
    return zorvek::cli::main(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::cerr << "zorvek-lookup: " << error.what() << '\n';
    return 1;
  }
}
