/* Peer for tools/compare_parsers.py --lexbor SRC: parses an HTML file with
 * lexbor's HTML module and destroys the document; nothing else. lexbor has
 * no Debian package, so the script compiles it from a source tree the caller
 * already has. */
#include <lexbor/html/html.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  FILE* file = fopen(argv[1], "rb");
  if (!file) return 1;
  fseek(file, 0, SEEK_END);
  const long size = ftell(file);
  fseek(file, 0, SEEK_SET);
  unsigned char* bytes = malloc((size_t)size + 1);
  if (!bytes || fread(bytes, 1, (size_t)size, file) != (size_t)size) return 1;
  fclose(file);
  lxb_html_document_t* document = lxb_html_document_create();
  if (!document || lxb_html_document_parse(document, bytes, (size_t)size) != LXB_STATUS_OK)
    return 1;
  lxb_html_document_destroy(document);
  free(bytes);
  return 0;
}
