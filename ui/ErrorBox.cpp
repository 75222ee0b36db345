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

namespace {

// The widest the message gets, in average characters.
constexpr int LineLength = 60;

// Whether the text holds a run of characters without a blank that is longer than
// a line of the box. Such a run has to be broken anywhere, and Qt's search for a
// word boundary before giving up on one grows with the square of its length.
bool HasLongWord(const QString& text)
{
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > LineLength)
            return true;
    }
    return false;
}

} // namespace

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
    const bool breakAnywhere = HasLongWord(message);
    text->setWordWrapMode(breakAnywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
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
    const int margins = static_cast<int>(std::ceil(2 * text->document()->documentMargin())) + 1;
    int natural = 0;
    for (const QString& line : message.split(u'\n'))
        natural = std::max(natural, metrics.horizontalAdvance(line));
    const int width = std::clamp(natural + margins, 1,
                                 std::min(screen.width() / 2, LineLength * metrics.averageCharWidth()));
    const QRect lines = metrics.boundingRect(QRect(0, 0, width - margins, 1 << 24),
                                             breakAnywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap, message);
    const int contentHeight = lines.height() + margins;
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
