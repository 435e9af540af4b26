// The command line of zorvek-lookup.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvek::cli {

enum class Mode { word, choice, page, help, version };

struct Options {
  Mode mode = Mode::word;
  std::string word;                     // Mode::word: the word as given
  std::string id;                       // Mode::choice
  std::string dotaz;                    // Mode::choice
  std::string page_path;                // Mode::page; "-" is standard input
  std::optional<std::string> query;     // --query: the word to mark
  std::optional<std::string> base_url;  // --base-url
  bool json = false;
  bool tsv = false;   // a table as tab-separated text
  bool all = false;   // --all: the whole table, not the first 10 rows and 3 columns
  bool anki = false;  // --anki: add the table to Anki instead of printing it
};

// A command line that does not make sense; what() says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name. Throws UsageError.
Options parse_options(const std::vector<std::string>& arguments);

// The text printed by --help.
std::string help_text();

}  // namespace zorvek::cli
