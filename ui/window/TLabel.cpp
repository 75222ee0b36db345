/*
 * Keeps the label as wide as its caption by measuring the text again whenever either thing that
 * width depends on, caption or font, changes.
 */
#include "TLabel.h"

#include <QEvent>
#include <QFontMetrics>

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void TLabel::setText(const QString& text)
{
    QLabel::setText(text);
    FitToCaption();
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToCaption();
}

void TLabel::FitToCaption()
{
    resize(fontMetrics().horizontalAdvance(text()), height());
}
