// Text from outside (a page, a server, the command line) made safe to write
// to a terminal: no control character that the program did not write itself
// reaches it, so a page cannot set the clipboard (OSC 52), hide a link
// (OSC 8), retitle the window, reset or clear the screen; and no character
// that reorders or hides text, so what the terminal shows is what is there.
#pragma once

#include <string>
#include <string_view>

namespace zorvek::cli {

// Whether `c` reorders or hides text on a terminal: every default-ignorable
// code point (the bidi marks, embeddings, overrides and isolates, the
// zero-width characters, the soft hyphen, variation selectors, tag
// characters, which can hide a whole ASCII text, Hangul fillers, invisible
// operators), the line and paragraph separators U+2028 and U+2029, and the
// interlinear annotation characters U+FFF9 to U+FFFB.
bool reorders_or_hides(char32_t c);

// `text` with every C0 control (U+0000 to U+001F), DEL, C1 control (U+0080
// to U+009F) and character that reorders_or_hides replaced by U+FFFD, and
// ill-formed UTF-8 too.
std::string terminal_safe(std::string_view text);

// `text` with only the characters that reorders_or_hides replaced by U+FFFD
// (and ill-formed UTF-8); for text whose controls are dealt with elsewhere.
std::string without_reordering(std::string_view text);

// A JSON text with DEL and the C1 controls written as \u escapes. A JSON
// writer escapes the C0 controls itself but leaves these raw, and a terminal
// may act on a raw C1 control (U+009B starts a control sequence). Outside
// strings, JSON text holds only ASCII, so this changes no value.
std::string escape_json_controls(std::string_view json);

}  // namespace zorvek::cli
