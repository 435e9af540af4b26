// The one way text crosses between the core's UTF-8 strings and Qt's QString.
#pragma once

#include <QString>
#include <QTextDocument>

#include <string>
#include <string_view>

#include "unicode/unicode.h"

namespace zorvek::window {

inline QString to_qstring(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string to_utf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// `text` without the white space (the 29 characters of the text rules) at
// either end.
inline QString trimmed_text(const QString& text) {
  return to_qstring(unicode::trim(to_utf8(text)));
}

// A tooltip that shows `text` as written. Qt renders a tooltip as rich text
// whenever it looks like markup, so page text such as "<b>x</b>" or nested
// tables would be drawn (and laid out, at any cost) as HTML; such a text is
// escaped into a paragraph of its own. Any other text is kept as it is.
inline QString plain_tooltip(const QString& text) {
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

}  // namespace zorvek::window
