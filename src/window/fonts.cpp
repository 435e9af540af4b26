#include "window/fonts.h"

#include <QFontDatabase>

#include "window/qt_text.h"

namespace zorvek::window {

namespace {

// Noto Sans has every Czech letter but no kana or kanji; Noto Sans CJK JP has
// kana and kanji but lacks ř, ů and other Czech letters. Listed in this order
// the Czech text comes from one family and Japanese falls back to the second.
// IPAGothic and DejaVu Sans are the fallbacks on systems without Noto.
constexpr const char* kPreferredSubstitutes[] = {"Noto Sans", "Noto Sans CJK JP", "IPAGothic",
                                                 "IPAPGothic", "DejaVu Sans"};

}  // namespace

// Asks for single families: listing all of them costs start-up time on a
// system with many fonts.
QStringList substitute_families() {
  QStringList families;
  for (const char* name : kPreferredSubstitutes) {
    const QString family = to_qstring(name);
    if (QFontDatabase::hasFamily(family)) families.append(family);
  }
  return families;
}

void register_font_substitutes() {
  const QString family = to_qstring(kFontFamily);
  if (QFontDatabase::hasFamily(family)) return;
  if (!QFont::substitutes(family).isEmpty()) return;
  const QStringList families = substitute_families();
  if (!families.isEmpty()) QFont::insertSubstitutions(family, families);
}

QFont make_font(FontStyle style) {
  QFont font(to_qstring(kFontFamily), style.point_size, style.bold ? QFont::Bold : QFont::Normal);
  return font;
}

}  // namespace zorvek::window
