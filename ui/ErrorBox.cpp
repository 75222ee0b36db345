#include "ErrorBox.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

ErrorBox::ErrorBox(const QString& title, const QString& message, QWidget* parent)
    : QDialog(parent), text(new QTextEdit(this))
{
    setWindowTitle(title);
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                        .pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // A read-only text view rather than a label: a label cannot break a long
    // unbroken word, and cannot scroll.
    text->setObjectName(QStringLiteral("message"));
    text->setReadOnly(true);
    text->setAcceptRichText(false);
    text->setPlainText(message);
    text->setFrameShape(QFrame::NoFrame);
    text->viewport()->setAutoFillBackground(false);
    text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setFocusPolicy(Qt::NoFocus);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    ok->setFocus();

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setHorizontalSpacing(16);
    layout->addWidget(icon, 0, 0);
    layout->addWidget(text, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);

    // Size the text to its content, within a readable width and the screen.
    const QRect screen = (parent ? parent->screen() : this->screen())->availableGeometry();
    const QFontMetrics metrics(text->font());
    const qreal margins = 2 * text->document()->documentMargin();
    int natural = 0;
    for (const QString& line : message.split(u'\n'))
        natural = std::max(natural, metrics.horizontalAdvance(line));
    const int width = std::clamp(natural + static_cast<int>(std::ceil(margins)) + 1, 1,
                                 std::min(screen.width() / 2, 60 * metrics.averageCharWidth()));
    text->document()->setTextWidth(width);
    const int contentHeight = static_cast<int>(std::ceil(text->document()->size().height()));
    const int maxHeight = screen.height() * 2 / 3;
    const bool scrolls = contentHeight > maxHeight;
    text->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int scrollBar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    text->setFixedSize(width + scrollBar, std::min(contentHeight, maxHeight));
}

QString ErrorBox::Message() const
{
    return text->toPlainText();
}
