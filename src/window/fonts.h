// The window's fonts: one family, "Hiragino Sans", in a handful of sizes.
//
// Hiragino Sans ships with macOS only. Elsewhere register_font_substitutes()
// maps the family name to installed families that cover both Czech (č ř š ž ů)
// and Japanese, so every QFont below renders properly and every measurement
// follows the font actually used.
#pragma once

#include <QFont>
#include <QStringList>

namespace zorvek::window {

inline constexpr char kFontFamily[] = "Hiragino Sans";

struct FontStyle {
  int point_size;
  bool bold;
};

// FONT: the label, word field and fetch button of the top bar.
inline constexpr FontStyle FONT{18, true};
// CELL_FONT: the table cells.
inline constexpr FontStyle CELL_FONT{16, false};
inline constexpr FontStyle kClipboardButtonFont{14, false};
inline constexpr FontStyle kLemmaFont{16, true};
inline constexpr FontStyle kChoiceLabelFont{16, true};
inline constexpr FontStyle kChoiceButtonFont{16, false};
inline constexpr FontStyle kStatusFont{12, false};
inline constexpr FontStyle kMessageBoxFont{14, false};

// Installed families that stand in for kFontFamily, in order of preference:
// a Latin family with Czech letters first (it supplies the Czech glyphs and
// the metrics), then Japanese families for the glyphs it lacks.
QStringList substitute_families();

// Registers substitute_families() for kFontFamily unless kFontFamily itself
// is installed. Needs the QApplication and must run before the first font of
// kFontFamily is made; registering again changes nothing.
void register_font_substitutes();

QFont make_font(FontStyle style);

}  // namespace zorvek::window
