// Undoing a response's content coding (gzip or deflate) while its bytes
// arrive, with a bound on what the decoded body may take.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/failure_kind.h"

namespace zorvek::net {

// Why a transfer was stopped: a broken or cut stream, too much data, ...
struct TransferFailure {
  FailureKind kind;
  std::string description;
};

enum class ContentCoding { identity, gzip, deflate };

// The coding named by a Content-Encoding value ("" and "identity" mean
// none; "x-gzip" is gzip); nullopt for any other value, a list of several
// codings included, since the client asks only for gzip and deflate.
std::optional<ContentCoding> content_coding_named(std::string_view header_value);

// Appends `data` to `out` unless `out` would then hold more than `limit`
// bytes. The string's capacity never grows past `limit`, so a body near the
// limit does not briefly take twice the memory.
bool append_within(std::string& out, std::string_view data, std::size_t limit);

class ContentDecoder {
 public:
  // `output_limit`: the most decoded bytes the body may have.
  ContentDecoder(ContentCoding coding, std::size_t output_limit);
  ~ContentDecoder();
  ContentDecoder(const ContentDecoder&) = delete;
  ContentDecoder& operator=(const ContentDecoder&) = delete;

  // Decodes the next coded bytes, appending the result to `out`. After a
  // failure, nothing more is decoded.
  std::optional<TransferFailure> feed(std::string_view data, std::string& out);
  // Once the last byte has arrived: a failure unless the coded stream ended
  // properly (or no byte arrived at all: an empty body stays empty).
  std::optional<TransferFailure> finish() const;

 private:
  struct Stream;
  std::optional<TransferFailure> start_stream();
  std::optional<TransferFailure> inflate_input(std::string_view data, std::string& out);

  ContentCoding coding_;
  std::size_t output_limit_;
  std::unique_ptr<Stream> stream_;
  std::string header_bytes_;  // deflate: the first bytes, held until the format is known
  bool ended_ = false;        // the coded stream reached its proper end
  bool received_any_ = false;
};

}  // namespace zorvek::net
