// One asked cell of the self-test: a field laid over a table cell, inside its
// frame, that hides the cell's forms until the learner has answered, and then
// shows the answer marked ○ (right) or the expected forms marked × (wrong).
// The cell underneath is never touched, so taking the field away shows it
// exactly as it was.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QTextEdit;

namespace zorvek::window {

inline constexpr char kRightMark[] = "○";
inline constexpr char kWrongMark[] = "×";

// The field of an asked cell. Return answers (instead of starting a lookup,
// as it does elsewhere in the window); Tab and Shift+Tab go to the next and
// the previous cell still asked.
class DrillField : public QLineEdit {
  Q_OBJECT

 public:
  explicit DrillField(QWidget* parent);

 signals:
  void move_requested(bool forward);

 protected:
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
};

class DrillCell : public QWidget {
  Q_OBJECT

 public:
  // Covers `cell`, which shows `cell_text`; a child of the cell, so it goes
  // with it.
  DrillCell(QTextEdit* cell, QString cell_text);

  bool is_answered() const { return answered_; }
  bool is_right() const { return right_; }
  DrillField* field() const { return field_; }
  // The answer as shown: the mark and the form, or the mark and the
  // expected forms; empty while the cell is asked.
  QString result_text() const;

 signals:
  // The learner has answered this cell.
  void answered(bool right);
  void move_requested(bool forward);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void check_answer();
  void show_result(bool right, const QString& text);
  void cover_cell();

  QPointer<QTextEdit> cell_;
  QString cell_text_;
  DrillField* field_ = nullptr;
  QWidget* result_ = nullptr;
  QLabel* mark_ = nullptr;
  QLabel* shown_ = nullptr;
  bool answered_ = false;
  bool right_ = false;
};

}  // namespace zorvek::window
