#pragma once

#include <QDialog>

class QTextEdit;

// A modal error message with the stop icon and a single OK button. The message
// is plain text: whatever it holds is shown as written, never interpreted as
// markup. A long message wraps, anywhere if it must, and scrolls once it would
// not fit on the screen. Its parts are named "icon" and "message".
class ErrorBox : public QDialog {
    Q_OBJECT

public:
    ErrorBox(const QString& title, const QString& message, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTextEdit* text;
};
