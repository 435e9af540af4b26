// Writes the big dense page of dense_page.h to standard output, for
// tools/compare_parsers.sh.
#include <cstdio>

#include "dense_page.h"

int main() {
  const std::string page = zorvek::bench::dense_page();
  return std::fwrite(page.data(), 1, page.size(), stdout) == page.size() ? 0 : 1;
}
