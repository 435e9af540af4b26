/* Peer for tools/compare_parsers.py --lexbor SRC: parses an HTML file with
 * lexbor's HTML module and destroys the document; nothing else. lexbor has
 * no Debian package, so the script compiles it from a source tree the caller
 * already has. */
#include <lexbor/html/html.h>
#include <stdlib.h>

#include "read_file.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  size_t size = 0;
  char* bytes = read_file(argv[1], &size);
  if (!bytes) return 1;
  lxb_html_document_t* document = lxb_html_document_create();
  if (!document ||
      lxb_html_document_parse(document, (const lxb_char_t*)bytes, size) != LXB_STATUS_OK)
    return 1;
  lxb_html_document_destroy(document);
  free(bytes);
  return 0;
}
