// The font substitutes: Czech text comes from one family, Japanese from
// another, and no character is drawn as an empty box.
#include "window/fonts.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <set>

#include "window/qt_app.h"

namespace zorvek::window {
namespace {

// One stretch of glyphs drawn from a single font; a text that needs several fonts yields several
// of these.
struct GlyphRunFont {
  QString family;
  // Glyph index 0 is the font's "no such character" glyph, usually drawn as an empty box.
  bool has_missing_glyph;
};

// The font family of each glyph run of `text` laid out in `font`.
std::vector<GlyphRunFont> glyph_runs(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  // Glyph runs exist only for lines that have been laid out; without this sequence the result
  // would be empty.
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  std::vector<GlyphRunFont> runs;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    bool missing = false;
    for (quint32 glyph : run.glyphIndexes())
      missing = missing || glyph == 0;
    // The raw font is the one the glyphs really came from, after substitution, whereas `font`
    // holds only the family asked for.
    runs.push_back({run.rawFont().familyName(), missing});
  }
  return runs;
}

TEST(Fonts, CzechAndJapaneseBothRenderFromOneFamilyEach) {
  // With the real family present, Qt would draw from it and the substitutes would not be put to
  // use.
  if (QFontDatabase::hasFamily(QString::fromUtf8(kFontFamily))) {
    GTEST_SKIP() << "Hiragino Sans itself is installed";
  }
  if (!QFontDatabase::hasFamily(QStringLiteral("Noto Sans")) ||
      !QFontDatabase::hasFamily(QStringLiteral("Noto Sans CJK JP"))) {
    GTEST_SKIP() << "the Noto fonts of tools/deps.sh are not installed";
  }
  register_font_substitutes();
  // Qt keeps family names in lower case.
  const QStringList substitutes = QFont::substitutes(QString::fromUtf8(kFontFamily));
  // Stops here if the list is too short, since the next lines index it.
  ASSERT_GE(substitutes.size(), 2);
  // Order matters: the CJK family has Latin letters too, so listed first it could supply the Czech
  // text.
  EXPECT_EQ(substitutes[0].toLower().toStdString(), "noto sans");
  EXPECT_EQ(substitutes[1].toLower().toStdString(), "noto sans cjk jp");

  struct Case {
    QString text;
    QString family;
  };
  const Case cases[] = {
      {QStringLiteral("přechodník čeřící ůžasně ĚŠČŘŽÝÁÍÉŮÚ"), QStringLiteral("Noto Sans")},
      {QStringLiteral("副動詞現在女性・中性形（分綴）：単語"), QStringLiteral("Noto Sans CJK JP")},
  };
  // Covers 16 and 12 point regular and 18 point bold.
  for (const FontStyle spec : {CELL_FONT, FONT, kStatusFont}) {
    for (const Case& c : cases) {
      const std::vector<GlyphRunFont> runs = glyph_runs(c.text, make_font(spec));
      // With no runs the loop below would check nothing and pass.
      ASSERT_FALSE(runs.empty());
      for (const GlyphRunFont& run : runs) {
        EXPECT_EQ(run.family.toLower().toStdString(), c.family.toLower().toStdString())
            << c.text.toStdString();
        EXPECT_FALSE(run.has_missing_glyph) << c.text.toStdString();
      }
    }
  }
}

TEST(Fonts, SpecsAreOfTheOneFamily) {
  struct Case {
    FontStyle spec;
    int points;
    bool bold;
  };
  const Case cases[] = {
      {FONT, 18, true},        {CELL_FONT, 16, false},       {kClipboardButtonFont, 14, false},
      {kLemmaFont, 16, true},  {kChoiceLabelFont, 16, true}, {kChoiceButtonFont, 16, false},
      {kStatusFont, 12, false}};
  for (const Case& c : cases) {
    const QFont font = make_font(c.spec);
    // This is the family requested, not the one resolved, so the test needs no installed font and
    // no skip.
    EXPECT_EQ(font.family(), QStringLiteral("Hiragino Sans"));
    EXPECT_EQ(font.pointSize(), c.points);
    EXPECT_EQ(font.bold(), c.bold);
  }
}

}  // namespace
}  // namespace zorvek::window
