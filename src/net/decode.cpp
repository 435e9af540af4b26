#include "net/decode.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "unicode/unicode.h"

namespace zorvek::net {

namespace {

constexpr std::string_view kAsciiSpace = " \t\r\n\f\v";

// A parameter value as written: a quoted string has its quotes and
// backslash escapes removed; a token ends at the first white space.
std::string parameter_value(std::string_view raw) {
  raw = unicode::trim_ascii(raw);
  if (raw.empty() || raw.front() != '"')
    return std::string(raw.substr(0, raw.find_first_of(kAsciiSpace)));
  std::string value;
  for (std::size_t i = 1; i < raw.size() && raw[i] != '"'; ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
    value += raw[i];
  }
  return value;
}

struct MediaType {
  std::string type;  // lower case, e.g. "text/html"
  std::optional<std::string> charset;
};

// Parameters are split at ";" (a ";" inside a quoted charset name is not
// expected and would cut it short, giving an unknown name and so UTF-8).
MediaType parse_content_type(std::string_view header) {
  MediaType media;
  std::size_t start = 0;
  bool first = true;
  while (start <= header.size()) {
    const auto end = std::min(header.find(';', start), header.size());
    const auto part = unicode::trim_ascii(header.substr(start, end - start));
    if (first) {
      media.type = unicode::ascii_lower(part);
      first = false;
    } else if (const auto equals = part.find('='); equals != std::string_view::npos) {
      const auto name = unicode::ascii_lower(unicode::trim_ascii(part.substr(0, equals)));
      if (name == "charset" && !media.charset)
        media.charset = parameter_value(part.substr(equals + 1));
    }
    start = end + 1;
  }
  return media;
}

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Writes one U+FFFD for every byte sequence that the character set leaves
// unassigned or that is ill-formed in it: ICU calls this only for those
// (UCNV_UNASSIGNED, UCNV_ILLEGAL, UCNV_IRREGULAR), never for a mapped byte.
// ICU's own substitution callback writes U+001A instead for some
// single-byte sets.
void substitute_replacement_character(const void*, UConverterToUnicodeArgs* args, const char*,
                                      int32_t, UConverterCallbackReason reason, UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close, clone: nothing to write
  static constexpr UChar kReplacement = 0xFFFD;
  *error = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, error);
}

// ICU reads a name with a comma as a name plus options, and an empty name as
// the platform default; neither names a character set here.
Converter open_converter(const std::string& name) {
  if (!name.empty() && name.find(',') == std::string::npos) {
    UErrorCode error = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.c_str(), &error));
    if (!U_FAILURE(error) && converter) return converter;  // a warning is fine
  }
  UErrorCode error = U_ZERO_ERROR;
  return Converter(ucnv_open("UTF-8", &error));
}

// Whether `converter` reads one of Microsoft's ANSI code pages (874 and
// 1250 to 1258). Their published tables leave a few bytes of 0x80 to 0x9F
// undefined (0x81, 0x83, 0x88, 0x90 and 0x98 in windows-1250), but ICU reads
// them with IBM's tables, which map each such byte to the C1 control of the
// same number as an ordinary round-trip mapping: ICU never calls the
// conversion callback for them. No ANSI code page assigns a C1 control, so in
// these sets a C1 control in the output stands for an undefined byte.
bool reads_ansi_code_page(const UConverter* converter) {
  UErrorCode error = U_ZERO_ERROR;
  const char* name = ucnv_getName(converter, &error);
  if (U_FAILURE(error)) return false;
  const char* windows_name = ucnv_getStandardName(name, "WINDOWS", &error);
  if (U_FAILURE(error) || windows_name == nullptr) return false;
  const std::string_view code_page(windows_name);
  return code_page == "windows-874" ||
         (code_page.size() == 12 && code_page.starts_with("windows-125"));
}

// Every C1 control (C2 80 to C2 9F in UTF-8) in `text` replaced by U+FFFD.
void replace_c1_controls(std::string& text) {
  std::string out;
  std::size_t copied = 0;
  for (std::size_t i = text.find('\xC2'); i != std::string::npos && i + 1 < text.size();
       i = text.find('\xC2', i + 1)) {
    if ((static_cast<unsigned char>(text[i + 1]) & 0xE0) != 0x80) continue;
    out.append(text, copied, i - copied);
    out += "\xEF\xBF\xBD";
    copied = i + 2;
  }
  if (copied == 0) return;
  out.append(text, copied, std::string::npos);
  text = std::move(out);
}

bool names_utf8(std::string_view charset) {
  const std::string name = unicode::ascii_lower(charset);
  return name == "utf-8" || name == "utf8";
}

// How a body is read: in which charset, and whether it may be taken as it is
// (well-formed UTF-8 read as UTF-8). The body is scanned at most once, and
// only when its charset is guessed or named UTF-8.
struct Reading {
  std::string charset;
  bool as_is = false;
};

Reading reading_of(std::string_view content_type, std::string_view body) {
  const MediaType media = parse_content_type(content_type);
  const bool guessed = !media.charset && !media.type.starts_with("text/");
  const bool named_utf8 = media.charset && names_utf8(*media.charset);
  const bool valid = (guessed || named_utf8) && is_valid_utf8(body);
  Reading reading;
  if (media.charset) {
    reading.charset = *media.charset;
  } else if (!guessed) {
    reading.charset = "ISO-8859-1";
  } else {
    reading.charset = valid ? "UTF-8" : "windows-1250";
  }
  reading.as_is = valid && names_utf8(reading.charset);
  return reading;
}

// Converts `body` from `charset` with ICU.
std::string convert(std::string_view body, const std::string& charset) {
  if (body.empty()) return {};
  const Converter source = open_converter(charset);
  UErrorCode error = U_ZERO_ERROR;
  const Converter target(ucnv_open("UTF-8", &error));
  if (!source || !target || U_FAILURE(error)) return unicode::sanitize_utf8(body);
  error = U_ZERO_ERROR;
  ucnv_setToUCallBack(source.get(), substitute_replacement_character, nullptr, nullptr, nullptr,
                      &error);

  std::string text;
  std::array<char, 64 * 1024> buffer;
  std::array<UChar, 1024> pivot;
  UChar* pivot_source = pivot.data();
  UChar* pivot_target = pivot.data();
  const char* input = body.data();
  const char* const input_end = body.data() + body.size();
  bool reset = true;
  do {
    char* output = buffer.data();
    error = U_ZERO_ERROR;
    ucnv_convertEx(target.get(), source.get(), &output, buffer.data() + buffer.size(), &input,
                   input_end, pivot.data(), &pivot_source, &pivot_target,
                   pivot.data() + pivot.size(), reset, /*flush=*/true, &error);
    text.append(buffer.data(), output);
    reset = false;
  } while (error == U_BUFFER_OVERFLOW_ERROR);
  if (U_FAILURE(error)) return unicode::sanitize_utf8(body);
  if (reads_ansi_code_page(source.get())) replace_c1_controls(text);
  return text;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  return unicode::is_well_formed_utf8(bytes);
}

std::string body_charset(std::string_view content_type, std::string_view body) {
  return reading_of(content_type, body).charset;
}

std::string decode_body(std::string_view body, std::string_view content_type) {
  const Reading reading = reading_of(content_type, body);
  if (reading.as_is) return std::string(body);
  return convert(body, reading.charset);
}

std::string decode_body(std::string&& body, std::string_view content_type) {
  // Well-formed UTF-8 read as UTF-8 comes out unchanged: no conversion and
  // no copy of a big page.
  const Reading reading = reading_of(content_type, body);
  if (reading.as_is) return std::move(body);
  return convert(body, reading.charset);
}

std::optional<std::string> decode_body_unless_as_is(std::string_view body,
                                                    std::string_view content_type) {
  const Reading reading = reading_of(content_type, body);
  if (reading.as_is) return std::nullopt;
  return convert(body, reading.charset);
}

}  // namespace zorvek::net
