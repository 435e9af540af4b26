// The yardstick for zorvek's resident size: what the libraries alone take to
// show a verb table. A bare Qt window with the fixed parts of zorvek's window
// (label, field, fetch and clipboard buttons, base-form line) and the glossed
// table of "psát" in read-only text views, in the same fonts and sizes, after
// fetching one page with libcurl on a worker thread, as a lookup does. None
// of zorvek's own code is linked.
//
//   bare-qt-table-window URL [CA_FILE]
//       prints "rss_kb=N hwm_kb=M pss_kb=P" as zorvek-probe memory does.
#include <curl/curl.h>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <cstdio>
#include <string>
#include <thread>

#include "memory_report.h"

namespace {

constexpr std::array<std::array<const char*, 3>, 10> kRows = {{
    {"", "jednotné číslo(単数)", "množné číslo(複数)"},
    {"1. osoba(1人称)", "píšu / píši", "píšeme"},
    {"2. osoba(2人称)", "píšeš", "píšete"},
    {"3. osoba(3人称)", "píše", "píšou / píší"},
    {"rozkazovací způsob(命令形)", "piš", "pišme, pište"},
    {"příčestí činné(能動分詞・過去形)", "psal", "psali"},
    {"příčestí trpné(受動分詞)", "psán", "psáni"},
    {"přechodník přítomný, m.(副動詞現在男性形)", "píše", "píšíce"},
    {"přechodník přítomný, ž. + s.(副動詞現在女性・中性形)", "píšíc", "píšíce"},
    {"verbální substantivum(動名詞)", "psaní", ""},
}};

size_t discard(char* /*data*/, size_t size, size_t count, void* /*user*/) {
  return size * count;
}

// One GET of `url`, its body thrown away.
void fetch(const std::string& url, const std::string& ca_file) {
  CURL* curl = curl_easy_init();
  if (curl == nullptr) return;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (!ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca_file.c_str());
  curl_easy_perform(curl);
  curl_easy_cleanup(curl);
}

QFont font(int points, bool bold) {
  QFont font(QStringLiteral("Hiragino Sans"), points);
  font.setBold(bold);
  return font;
}

void add_table(QGridLayout* grid) {
  const QFont cell_font = font(16, false);
  const int width = 20 * QFontMetrics(cell_font).horizontalAdvance(QLatin1Char('M'));
  for (int row = 0; row < static_cast<int>(kRows.size()); ++row) {
    for (int col = 0; col < 3; ++col) {
      auto* cell = new QTextEdit;
      cell->setReadOnly(true);
      cell->setFont(cell_font);
      cell->setPlainText(QString::fromUtf8(kRows[row][col]));
      cell->setFixedWidth(width);
      cell->setFixedHeight(2 * QFontMetrics(cell_font).lineSpacing());
      grid->addWidget(cell, row, col);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: bare-qt-table-window URL [CA_FILE]\n", stderr);
    return 2;
  }
  const std::string url = argv[1];
  const std::string ca_file = argc == 3 ? argv[2] : "";
  curl_global_init(CURL_GLOBAL_DEFAULT);
  int qt_argc = 1;
  QApplication app(qt_argc, argv);

  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* top = new QHBoxLayout;
  column->addLayout(top);
  auto* label = new QLabel(QStringLiteral("単語:"));
  auto* field = new QLineEdit(QStringLiteral("psát"));
  auto* fetch_button = new QPushButton(QStringLiteral("取得"));
  auto* clipboard_button = new QPushButton(QStringLiteral("クリップボード：OFF"));
  for (QWidget* part : {static_cast<QWidget*>(label), static_cast<QWidget*>(field),
                        static_cast<QWidget*>(fetch_button),
                        static_cast<QWidget*>(clipboard_button)}) {
    part->setFont(font(18, true));
    top->addWidget(part);
  }
  auto* base_form = new QLabel(QStringLiteral("psát"));
  base_form->setFont(font(16, true));
  column->addWidget(base_form);
  auto* grid = new QGridLayout;
  column->addLayout(grid);
  window.show();

  QTimer::singleShot(0, &window, [&] {
    std::thread worker(fetch, url, ca_file);
    worker.join();
    add_table(grid);
    window.adjustSize();
    // Time for the table to be laid out and painted, as zorvek-probe waits.
    QTimer::singleShot(300, &window, [] {
      zorvek::tools::print_memory_report();
      QCoreApplication::exit(0);
    });
  });
  return QApplication::exec();
}
