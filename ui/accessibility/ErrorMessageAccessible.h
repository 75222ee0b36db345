#pragma once

#include <QAccessibleWidget>

class QTextEdit;

// The error box's message as assistive technologies see it: static text named
// by the message, whose characters, lines and caret they can read, so that a
// screen reader follows the arrow keys through a long message.
class ErrorMessageAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ErrorMessageAccessible(QTextEdit* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    // The widget's texts by kind, beside the text interface's by range.
    using QAccessibleWidget::text;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Lines are the lines as wrapped on the screen; other boundaries as Qt has them.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;

private:
    QTextEdit* view() const;
    // The wrapped line holding the character at the offset, as [start, end).
    void LineAt(int offset, int* startOffset, int* endOffset) const;
};
