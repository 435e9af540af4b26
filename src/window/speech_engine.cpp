/*
 * Picks a Czech voice by comparing the parts of its locale name, in two passes over the list.
 */
#include "window/speech_engine.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace zorvek::window {

namespace {

// The language and territory of a locale name, lower-cased: "cs_CZ" and
// "cs-cz" give {"cs", "cz"}, "cs" gives {"cs", ""}.
std::pair<QString, QString> locale_parts(const QString& name) {
  const QString lower = name.toLower();
  const qsizetype separator = lower.indexOf(QRegularExpression(QStringLiteral("[-_]")));
  if (separator < 0) return {lower, QString()};
  // Only the first separator splits: "cs_CZ.UTF-8" leaves "cz.utf-8", which is not "cz".
  return {lower.left(separator), lower.mid(separator + 1)};
}

}  // namespace

std::optional<SpeechVoice> pick_czech_voice(const QList<SpeechVoice>& voices) {
  const auto is_czech = [](const SpeechVoice& voice) {
    // The whole language part must match, so "csb" is not taken for Czech.
    return locale_parts(voice.locale).first == QLatin1String("cs");
  };
  const auto czech_of_czechia = std::find_if(voices.begin(), voices.end(), [&](const auto& voice) {
    return is_czech(voice) && locale_parts(voice.locale).second == QLatin1String("cz");
  });
  if (czech_of_czechia != voices.end()) return *czech_of_czechia;
  // A second pass, so that "cs-SK" listed before "cs_CZ" does not win over it.
  const auto any_czech = std::find_if(voices.begin(), voices.end(), is_czech);
  if (any_czech != voices.end()) return *any_czech;
  return std::nullopt;
}

}  // namespace zorvek::window
