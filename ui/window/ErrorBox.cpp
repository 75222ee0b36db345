#include "ErrorBox.h"

#include "AccessibleRoles.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

// The widest the message gets, in average characters.
constexpr int LineLength = 60;

// The advance of the message's longest line.
int LongestLine(const QString& text, const QFontMetrics& metrics)
{
    int longest = 0;
    for (const QString& line : text.split(u'\n'))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    return longest;
}

// Whether some word of the text is wider than a line. Such a word has to be
// broken anywhere, and then so is all the text: Qt's search for a word boundary
// before it gives up on a word grows with the square of the word's length.
bool HasWordWiderThan(const QString& text, const QFontMetrics& metrics, int width)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text.at(i).isSpace())
            continue;
        if (i > start && metrics.horizontalAdvance(text.mid(start, i - start)) > width)
            return true;
        start = i + 1;
    }
    return false;
}

} // namespace

// The message: a read-only text view, which unlike a label can break a long
// unbroken word and scroll. Screen readers are told it is static text named by
// the message itself, which they read out with the alert.
class ErrorMessage : public QTextEdit {
    Q_OBJECT

public:
    using QTextEdit::QTextEdit;
};

ErrorBox::ErrorBox(const QString& title, const QString& message, QWidget* parent)
    : QDialog(parent), text(new ErrorMessage(this))
{
    InstallAccessibleRoles();
    setWindowTitle(title);
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                        .pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    text->setObjectName(QStringLiteral("message"));
    text->setReadOnly(true);
    text->setAcceptRichText(false);
    text->setPlainText(message);
    text->setAccessibleName(message);
    // The sentence is English and reads left to right whatever the field held:
    // text typed right to left stays a run inside it instead of turning the
    // whole line around.
    QTextCursor all(text->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat leftToRight;
    leftToRight.setLayoutDirection(Qt::LeftToRight);
    all.mergeBlockFormat(leftToRight);
    text->setFrameShape(QFrame::NoFrame);
    text->viewport()->setAutoFillBackground(false);
    // Reachable with Tab, where the arrow, Page and Home/End keys scroll it.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setFocusPolicy(Qt::StrongFocus);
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

    // As wide as the longest line, up to a readable width; as high as the wrapped
    // lines, up to two thirds of the screen, past which the text scrolls.
    const QRect screen = (parent ? parent->screen() : this->screen())->availableGeometry();
    const QFontMetrics metrics(text->font());
    const int margins = static_cast<int>(std::ceil(2 * text->document()->documentMargin())) + 1;
    const int width = std::clamp(LongestLine(message, metrics) + margins, 1,
                                 std::min(screen.width() / 2, LineLength * metrics.averageCharWidth()));
    const bool breakAnywhere = HasWordWiderThan(message, metrics, width - margins);
    text->setWordWrapMode(breakAnywhere ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
    const QRect lines = metrics.boundingRect(QRect(0, 0, width - margins, 1 << 24),
                                             breakAnywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap, message);
    int height = lines.height() + margins;
    const int maxHeight = screen.height() * 2 / 3;
    if (height <= maxHeight) {
        // A text short enough not to scroll is laid out at once, and its own
        // layout has the last word: the font engine's line spacing can run a
        // pixel a line past the metrics' estimate (as Windows' does).
        text->document()->setTextWidth(width);
        height = std::max(height, static_cast<int>(std::ceil(text->document()->size().height())));
    }
    const bool scrolls = height > maxHeight;
    text->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int scrollBar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    text->setFixedSize(width + scrollBar, std::min(height, maxHeight));
}

void ErrorBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Screen readers speak an alert as it opens.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);

    // Qt centres a dialog over its window and keeps it on the screen, but can
    // miss by a pixel when the window is larger than the screen at a scale
    // above 100 %; the whole box must stay in view.
    const QRect screen = this->screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const QPoint inside(std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.right() - frame.width() + 1)),
                        std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() - frame.height() + 1)));
    if (inside != frame.topLeft())
        move(pos() + (inside - frame.topLeft()));
}

#include "ErrorBox.moc"
