/* Peer for tools/compare_parsers.py: parses an HTML file with libxml2's HTML
 * parser (libxml2-dev) and frees the tree; nothing else. */
#include <libxml/HTMLparser.h>
#include <stdlib.h>

#include "read_file.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  size_t size = 0;
  char* bytes = read_file(argv[1], &size);
  if (!bytes) return 1;
  htmlDocPtr doc = htmlReadMemory(
      bytes, (int)size, NULL, "UTF-8",
      HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  if (!doc) return 1;
  xmlFreeDoc(doc);
  free(bytes);
  xmlCleanupParser();
  return 0;
}
