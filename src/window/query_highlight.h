// Marks the word the user looked up wherever it stands in a table cell.
#pragma once

#include <QString>

class QTextEdit;

namespace zorvek::window {

// Marks in "gold" ("queryhl") every whole-word occurrence of
// `highlight_word` in the cell that shows `prepared_text`.
void set_up_query_highlight(QTextEdit* cell, const QString& prepared_text,
                            const QString& highlight_word);

}  // namespace zorvek::window
