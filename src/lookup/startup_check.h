// The check, made once at start, that the components a lookup needs work.
#pragma once

#include <string>

namespace zorvek::lookup {

struct StartupCheckResult {
  bool ok = true;
  // What is missing, one sentence per fault; empty when ok.
  std::string description;
  // The command line that installs the missing runtime packages (Debian
  // names); empty when ok or when no package would help.
  std::string install_command;
};

// Checks that libcurl initialises and speaks HTTPS, that it finds trusted CA
// certificates, that ICU has the character sets pages come in, and that the
// HTML parser and the table analysis find the table of a small probe page.
StartupCheckResult check_startup();

}  // namespace zorvek::lookup
