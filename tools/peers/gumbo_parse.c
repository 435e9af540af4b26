/* Peer for tools/compare_parsers.py: parses an HTML file with Debian's gumbo
 * (libgumbo-dev) and frees the tree; nothing else. */
#include <gumbo.h>
#include <stdlib.h>

#include "read_file.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  size_t size = 0;
  char* bytes = read_file(argv[1], &size);
  if (!bytes) return 1;
  GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, bytes, size);
  const int children = (int)output->root->v.element.children.length;
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  free(bytes);
  return children >= 0 ? 0 : 1;
}
