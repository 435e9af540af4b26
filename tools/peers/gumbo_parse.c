/* Peer for tools/compare_parsers.py: parses an HTML file with Debian's gumbo
 * (libgumbo-dev) and frees the tree; nothing else. */
#include <gumbo.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  FILE* file = fopen(argv[1], "rb");
  if (!file) return 1;
  fseek(file, 0, SEEK_END);
  const long size = ftell(file);
  fseek(file, 0, SEEK_SET);
  char* bytes = malloc((size_t)size + 1);
  if (!bytes || fread(bytes, 1, (size_t)size, file) != (size_t)size) return 1;
  fclose(file);
  GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, bytes, (size_t)size);
  const int children = (int)output->root->v.element.children.length;
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  free(bytes);
  return children >= 0 ? 0 : 1;
}
