/*
 * Decodes a gzip or deflate body piece by piece as it arrives, with a bound on the decoded size.
 * Each feed passes its bytes to zlib, whose state lives in stream_ between calls; that stream is
 * created late, because deflate needs two bytes before its format can be told. The caller calls
 * finish after the last feed, since only then does a stream without its end count as cut short.
 */
#include "net/content_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace zorvek::net {

namespace {

// zlib's window bits: gzip wrapper only (header, CRC-32 and length checked),
// zlib wrapper only (Adler-32 checked), or a raw deflate stream.
constexpr int kGzipWindow = 16 + MAX_WBITS;
constexpr int kZlibWindow = MAX_WBITS;
constexpr int kRawDeflateWindow = -MAX_WBITS;

const char* name_of(ContentCoding coding) {
  return coding == ContentCoding::gzip ? "gzip" : "deflate";
}

TransferFailure broken(ContentCoding coding, std::string_view why) {
  return {FailureKind::broken_response,
          std::string("Broken ") + name_of(coding) + " content coding: " + std::string(why)};
}

// "deflate" is meant to be a zlib stream, but some servers send raw deflate
// data. A zlib stream starts with a method byte (deflate, window ≤ 32 KiB)
// and a check byte making the pair a multiple of 31.
bool looks_like_zlib(unsigned char first, unsigned char second) {
  // For example 78 9C: the low nibble is 8 (deflate), the high one 7, and 0x789C = 30876 = 31 *
  // 996.
  return (first & 0x0F) == Z_DEFLATED && (first >> 4) <= 7 && (first * 256 + second) % 31 == 0;
}

}  // namespace

struct ContentDecoder::Stream {
  z_stream z{};
  // Set only once inflateInit2 has succeeded, so the destructor never ends a stream that zlib did
  // not set up.
  bool open = false;
  ~Stream() {
    if (open) inflateEnd(&z);
  }
};

std::optional<ContentCoding> content_coding_named(std::string_view value) {
  if (value.empty() || value == "identity") return ContentCoding::identity;
  if (value == "gzip" || value == "x-gzip") return ContentCoding::gzip;
  if (value == "deflate") return ContentCoding::deflate;
  return std::nullopt;
}

bool append_within(std::string& out, std::string_view data, std::size_t limit) {
  // Compares with the room left, so no sum can overflow; if `out` is already past the limit the
  // room is 0 and only empty data passes.
  if (data.size() > limit - std::min(limit, out.size())) return false;
  const std::size_t needed = out.size() + data.size();
  // Doubles the capacity to keep appends cheap, but stops at the limit: with limit 100 and
  // capacity 60, needing 70 reserves 100, not 120.
  if (needed > out.capacity()) out.reserve(std::min(limit, std::max(needed, 2 * out.capacity())));
  out.append(data);
  return true;
}

ContentDecoder::ContentDecoder(ContentCoding coding, std::size_t output_limit)
    : coding_(coding), output_limit_(output_limit) {}

ContentDecoder::~ContentDecoder() = default;

std::optional<TransferFailure> ContentDecoder::start_stream() {
  int window = kGzipWindow;
  if (coding_ == ContentCoding::deflate) {
    const auto first = static_cast<unsigned char>(header_bytes_[0]);
    const auto second = static_cast<unsigned char>(header_bytes_[1]);
    window = looks_like_zlib(first, second) ? kZlibWindow : kRawDeflateWindow;
  }
  stream_ = std::make_unique<Stream>();
  if (inflateInit2(&stream_->z, window) != Z_OK) {
    stream_.reset();
    return TransferFailure{FailureKind::other, "zlib could not start decoding"};
  }
  stream_->open = true;
  return std::nullopt;
}

std::optional<TransferFailure> ContentDecoder::feed(std::string_view data, std::string& out) {
  if (data.empty()) return std::nullopt;
  received_any_ = true;
  if (ended_) return broken(coding_, "data after the end of the compressed stream");
  if (!stream_) {
    // Two bytes tell a zlib stream from raw deflate; gzip needs no look.
    header_bytes_.append(data);
    if (coding_ == ContentCoding::deflate && header_bytes_.size() < 2) return std::nullopt;
    if (auto failure = start_stream()) return failure;
    // zlib reads straight from this string, so it has to live until inflate_input returns; it
    // holds the bytes kept from earlier feeds as well as the new ones.
    const std::string held = std::move(header_bytes_);
    header_bytes_.clear();
    return inflate_input(held, out);
  }
  return inflate_input(data, out);
}

std::optional<TransferFailure> ContentDecoder::inflate_input(std::string_view data,
                                                             std::string& out) {
  std::array<unsigned char, 64 * 1024> buffer;
  z_stream& z = stream_->z;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  while (!ended_) {
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    const int result = inflate(&z, Z_NO_FLUSH);
    const std::size_t produced = buffer.size() - z.avail_out;
    // Output is stored before the result is looked at, because the call that ends the stream may
    // also produce bytes. Checking each buffer of at most 64 KiB stops a small input that expands
    // hugely soon after the limit.
    if (!append_within(out, {reinterpret_cast<const char*>(buffer.data()), produced},
                       output_limit_)) {
      return TransferFailure{FailureKind::response_too_large,
                             "Response larger than " + std::to_string(output_limit_ >> 20) +
                                 " MiB after decompression"};
    }
    // A full output buffer with Z_OK goes round again even when the input is used up, as zlib may
    // still hold output. If it holds none, that extra pass gives Z_BUF_ERROR, which here means
    // "wait for more", not a fault.
    if (result == Z_STREAM_END) {
      ended_ = true;
    } else if (result == Z_BUF_ERROR || (result == Z_OK && z.avail_in == 0 && z.avail_out > 0)) {
      break;  // all input used; the rest of the stream has not arrived yet
    } else if (result != Z_OK) {
      return broken(coding_, z.msg != nullptr ? z.msg : "not a valid compressed stream");
    }
  }
  // Catches extra bytes within the same piece; feed rejects those that come in a later one.
  if (ended_ && z.avail_in > 0)
    return broken(coding_, "data after the end of the compressed stream");
  return std::nullopt;
}

std::optional<TransferFailure> ContentDecoder::finish() const {
  // A deflate body of a single byte never opens a stream, yet it counts as received and so is
  // reported as cut short.
  if (!received_any_ || ended_) return std::nullopt;
  return broken(coding_, "the compressed stream is cut short");
}

}  // namespace zorvek::net
