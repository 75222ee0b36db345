#pragma once

#include <QLabel>

// A label that sizes itself to its caption: its width follows the text, while its
// position and laid-out height stay as they are.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit TLabel(QWidget* parent = nullptr);

    // Hides QLabel::setText, which is not virtual, so that every caption change
    // also re-sizes the label; the layout description and the window both set
    // the caption through this.
    void setText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitToCaption();
};
