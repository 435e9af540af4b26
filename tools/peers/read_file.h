/* The peers' one shared step: the whole file in a fresh buffer, as
 * zorvek-lookup --page reads it. */
#ifndef ZORVEK_PEERS_READ_FILE_H
#define ZORVEK_PEERS_READ_FILE_H

#include <stdio.h>
#include <stdlib.h>

/* The bytes of the file at `path` and their number in `size`; NULL when it
 * cannot be read. The caller frees them. */
static char* read_file(const char* path, size_t* size) {
  FILE* file = fopen(path, "rb");
  if (!file) return NULL;
  fseek(file, 0, SEEK_END);
  const long length = ftell(file);
  fseek(file, 0, SEEK_SET);
  char* bytes = length >= 0 ? malloc((size_t)length + 1) : NULL;
  if (bytes && fread(bytes, 1, (size_t)length, file) != (size_t)length) {
    free(bytes);
    bytes = NULL;
  }
  fclose(file);
  *size = bytes ? (size_t)length : 0;
  return bytes;
}

#endif
