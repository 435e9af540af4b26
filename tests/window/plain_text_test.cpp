// Text that comes from a page or the network is shown as written, never read
// as markup: the test walks every widget of the window that shows text after
// each kind of outcome of a page full of markup-like text.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookup/lookup_service.h"
#include "window/main_window.h"
#include "window/qt_app.h"
#include "window/qt_text.h"
#include "window/window_fixture.h"
#include "window/window_pages.h"

namespace zorvek::window::testing {
namespace {

// Page text that Qt would draw as bold, as a table, or as "<" when it read it
// as rich text. The nested tables are deep enough to freeze a window that
// laid them out as HTML.
const QString kBold = QStringLiteral("<b>x</b>");
const QString kEntity = QStringLiteral("&lt;");
QString nested_tables(int depth) {
  return QStringLiteral("<table><tr><td>").repeated(depth) + QStringLiteral("y") +
         QStringLiteral("</td></tr></table>").repeated(depth);
}
const QString kNested = nested_tables(20);
// Without spaces: the base form is the hyphenation line's first word.
const QString kHostile = kBold + kEntity + kNested;

// `text` as HTML source whose text is `text` itself.
std::string as_html_text(const QString& text) {
  return text.toHtmlEscaped().toStdString();
}

std::string hostile_choices_page() {
  std::string body = "<p>Výraz <b>pes</b> má v příručce více hesel:</p><div id=\"dalsiz\">";
  for (int i = 1; i <= 3; ++i) {
    body += "<a href=\"?id=e" + std::to_string(i) + "&amp;dotaz=pes\">" + as_html_text(kHostile) +
            "</a>\n";
  }
  return page_of(body + "</div>");
}

// What Qt draws for `text` shown in `format`: a text it takes for rich text
// is drawn from its markup.
QString drawn_text(const QString& text, Qt::TextFormat format) {
  const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
  if (!rich) return text;
  QTextDocument document;
  document.setHtml(text);
  return document.toPlainText();
}

// A button's text as drawn: "&&" is one "&", a lone "&" marks a mnemonic.
QString drawn_button_text(const QString& text) {
  QString drawn;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) ++i;
    drawn += text.at(i);
  }
  return drawn;
}

// One place where a widget shows text, and the text as drawn there.
struct Place {
  QString where;
  QString drawn;
};

std::vector<Place> places_in(QWidget* root) {
  std::vector<Place> places;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* widget : widgets) {
    if (!widget->isVisible()) continue;
    const QString name = QString::fromLatin1(widget->metaObject()->className()) +
                         QStringLiteral(" ") + widget->objectName();
    if (auto* box = qobject_cast<QMessageBox*>(widget)) {
      places.push_back({name, drawn_text(box->text(), box->textFormat())});
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      places.push_back({name, drawn_text(label->text(), label->textFormat())});
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      places.push_back({name, drawn_button_text(button->text())});
    } else if (auto* text_view = qobject_cast<QTextEdit*>(widget)) {
      places.push_back({name, text_view->toPlainText()});
    } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
      places.push_back({name, field->text()});
    }
    if (!widget->toolTip().isEmpty())
      places.push_back(
          {name + QStringLiteral(" tooltip"), drawn_text(widget->toolTip(), Qt::AutoText)});
  }
  return places;
}

// The places that show the page's text; every one must show all of it as
// written.
std::vector<Place> places_showing_page_text(QWidget* root) {
  std::vector<Place> found;
  for (Place& place : places_in(root)) {
    // Whatever markup Qt read, the "x" in bold is drawn; no fixed text of
    // the window holds an "x".
    if (place.drawn.contains(QLatin1Char('x'))) found.push_back(std::move(place));
  }
  return found;
}

void expect_shown_as_written(const std::vector<Place>& places, const QString& text,
                             const char* outcome) {
  for (const Place& place : places) {
    EXPECT_TRUE(place.drawn.contains(text)) << outcome << ", " << place.where.toStdString()
                                            << " draws " << place.drawn.left(200).toStdString();
  }
}

// The reference service answers with pages full of markup-like text.
class PlainTextTest : public WindowTest {
 protected:
  PlainTextTest() {
    const std::string table = table_page(2, as_html_text(kHostile), as_html_text(kHostile));
    site_.on_word("tabulka", {.html = table});
    site_.on_word("pes", {.html = hostile_choices_page()});
    for (const char* id : {"e1", "e2", "e3"})
      site_.on_entry(id, {.html = table});
    // The failure's description quotes this header.
    site_.on_word("chyba",
                  {.html = "x", .headers = {{"Content-Encoding", kHostile.toStdString()}}});
    // Every message box is looked at while it is open, then answered.
    QObject::connect(&boxes_, &QTimer::timeout, [this] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible()) continue;
        box_places_.push_back(places_showing_page_text(box));
        box_texts_.append(box->text());
        box->accept();
      }
    });
    boxes_.start(5);
  }

  QTimer boxes_;
  std::vector<std::vector<Place>> box_places_;
  QStringList box_texts_;
};

TEST_F(PlainTextTest, PageTextIsShownAsWrittenEverywhere) {
  // A table: the base-form line, its tooltip and the form cells.
  look_up(QStringLiteral("tabulka"));
  std::vector<Place> places = places_showing_page_text(&window_);
  // Two rows of two form cells, the base-form line and its tooltip.
  EXPECT_EQ(places.size(), 6u);
  for (const QString& text : {kBold, kEntity, kNested})
    expect_shown_as_written(places, text, "table");

  // Choices: one button per entry.
  look_up(QStringLiteral("pes"));
  places = places_showing_page_text(&window_);
  EXPECT_EQ(places.size(), 3u);
  for (const QString& text : {kBold, kEntity, kNested})
    expect_shown_as_written(places, text, "choices");

  // A choice's table: the entry's page.
  ASSERT_FALSE(choice_buttons().empty());
  choice_buttons().front()->click();
  wait_for_lookup();
  places = places_showing_page_text(&window_);
  EXPECT_EQ(places.size(), 6u);
  expect_shown_as_written(places, kHostile, "choice's table");

  // A failure whose description quotes the server: the error box.
  EXPECT_TRUE(box_texts_.isEmpty()) << box_texts_.join(QLatin1Char('\n')).toStdString();
  look_up(QStringLiteral("chyba"));
  ASSERT_EQ(box_places_.size(), 1u);
  // The box and the label inside it.
  ASSERT_FALSE(box_places_[0].empty());
  for (const QString& text : {kBold, kEntity, kNested})
    expect_shown_as_written(box_places_[0], text, "failure box");
}

TEST(PlainTooltip, MarkupIsEscapedAndOtherTextKept) {
  struct Case {
    QString text;
    bool kept;
  };
  const Case cases[] = {
      {QStringLiteral("原形（分綴）：pes"), true},
      // Qt takes an entity for markup as well.
      {QStringLiteral("a &lt; b"), false},
      {kBold, false},
      {kNested, false},
      {QStringLiteral("<ol><li>1</li></ol>").repeated(490), false},
  };
  for (const Case& c : cases) {
    const QString tooltip = plain_tooltip(c.text);
    EXPECT_EQ(tooltip == c.text, c.kept) << c.text.left(40).toStdString();
    EXPECT_EQ(drawn_text(tooltip, Qt::AutoText), c.text) << c.text.left(40).toStdString();
  }
}

}  // namespace
}  // namespace zorvek::window::testing
