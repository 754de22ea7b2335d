#pragma once
// The box that reports an error: a caption, the error icon, the text and one OK
// button, modal for the whole application. OK, Enter, Space or Escape closes it.
// It belongs to its owner, a window of the program: the desktop keeps it above
// that window and opens it over it. A box without an owner (no window of the
// program is active) belongs to no window.
//
// The box never grows wider or taller than half the screen. A text too wide for
// it wraps between words, or inside a word longer than a line; a text too tall
// for it scrolls. A text longer than 40,000 UTF-16 units (more than a full edit
// box gives) is shown up to there, in whole characters, with an ellipsis, so
// that the box opens at once. Ctrl+C copies the box's whole text, caption and
// button included (the button's caption followed by three blanks):
//
//     ---------------------------
//     tempconv
//     ---------------------------
//     'abc' is not a valid floating point value.
//     ---------------------------
//     OK
//     ---------------------------
//
// To a screen reader the box is an alert, named by its caption and described by
// its text, announced when it appears.

#include <QDialog>

class QAbstractButton;
class QLabel;
class QTextEdit;

class ErrorBox : public QDialog {
public:
    ErrorBox(const QString& caption, const QString& text, QWidget* owner);

    QString Text() const { return text_; }
    // What the box shows of it.
    QString ShownText() const { return shown_; }
    // The label that shows the error icon.
    const QLabel* IconView() const { return icon_; }
    QAbstractButton* OkButton() const { return ok_; }

    // The box's whole text as Ctrl+C copies it.
    QString CopiedText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitTextToScreen();

    QString text_;
    QString shown_;
    QLabel* icon_ = nullptr;
    QTextEdit* view_ = nullptr;
    QAbstractButton* ok_ = nullptr;
};
