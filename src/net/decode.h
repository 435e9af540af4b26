// Turning a response body into text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvek::net {

// The character set to decode a body with, chosen from its Content-Type:
// - the header's charset parameter when there is one (quoted or not);
// - "ISO-8859-1" for a text/* type without one;
// - otherwise (no type, or a non-text type without charset) it is guessed
//   from the bytes: "UTF-8" when the body is well-formed UTF-8, else
//   "windows-1250", the usual single-byte set of Czech pages.
// A charset named only inside the page (<meta>) is never consulted.
std::string body_charset(std::string_view content_type, std::string_view body);

// Decodes `body` into UTF-8 text with `body_charset`. A name that ICU does
// not know reads as UTF-8. A byte becomes U+FFFD only when the set leaves it
// undefined or it is ill-formed there; bytes that a set maps to C1 controls
// (the ISO 8859 sets, EBCDIC's 0x15 as U+0085) keep them.
// Never fails; an empty body gives empty text.
std::string decode_body(std::string_view body, std::string_view content_type);
// The same, taking the body over: well-formed UTF-8 is returned as it is.
std::string decode_body(std::string&& body, std::string_view content_type);
// The decoded text, or nothing when `body` is already that text (well-formed
// UTF-8 read as UTF-8), so that a caller holding the bytes can read them
// where they lie.
std::optional<std::string> decode_body_unless_as_is(std::string_view body,
                                                    std::string_view content_type);

// Whether `bytes` are well-formed UTF-8.
bool is_valid_utf8(std::string_view bytes);

}  // namespace zorvek::net
