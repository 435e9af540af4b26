// The one way text crosses between the core's UTF-8 strings and Qt's QString.
#pragma once

#include <QString>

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

}  // namespace zorvek::window
