/*
 * Answers text queries from the view's own document and cursor and keeps no copy, so the answers
 * follow what the user sees and selects. Offsets run from 0 to characterCount() and are mostly
 * clamped to that range, since callers may hold stale ones. Changes to caret or selection go
 * through a copied cursor that is handed back to the view. Line queries rest on LineAt(), which
 * asks the text layout where the wrapped lines fall.
 */
#include "ErrorMessageAccessible.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextEdit>

#include <algorithm>

ErrorMessageAccessible::ErrorMessageAccessible(QTextEdit* textView)
    : QAccessibleWidget(textView, QAccessible::StaticText)
{
}

QTextEdit* ErrorMessageAccessible::view() const
{
    // The constructor takes nothing but a QTextEdit, which is what makes this downcast valid.
    return static_cast<QTextEdit*>(widget());
}

void* ErrorMessageAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The text interface is a second base class at its own address, so the cast must come before
    // the pointer becomes void*.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ErrorMessageAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

void ErrorMessageAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    const QTextCursor cursor = view()->textCursor();
    *startOffset = *endOffset = 0;
    // A text cursor holds one selection, so index 0 is the sole valid one; otherwise both offsets
    // stay 0.
    if (selectionIndex == 0 && cursor.hasSelection()) {
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
}

int ErrorMessageAccessible::selectionCount() const
{
    return view()->textCursor().hasSelection() ? 1 : 0;
}

void ErrorMessageAccessible::addSelection(int startOffset, int endOffset)
{
    // With room for a single selection, adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void ErrorMessageAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    // textCursor() returns a copy, so the change shows only once it is set back. The caret stays
    // where it was.
    QTextCursor cursor = view()->textCursor();
    cursor.clearSelection();
    view()->setTextCursor(cursor);
}

void ErrorMessageAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = view()->textCursor();
    // The first call places the anchor, the second drags the caret away from it. Offsets 8 and 3
    // thus select 3 to 8 with the caret at 3.
    cursor.setPosition(std::clamp(startOffset, 0, characterCount()));
    cursor.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
    view()->setTextCursor(cursor);
}

int ErrorMessageAccessible::cursorPosition() const
{
    return view()->textCursor().position();
}

void ErrorMessageAccessible::setCursorPosition(int position)
{
    QTextCursor cursor = view()->textCursor();
    // Moving without KeepAnchor also drops a selection.
    cursor.setPosition(std::clamp(position, 0, characterCount()));
    view()->setTextCursor(cursor);
}

QString ErrorMessageAccessible::text(int startOffset, int endOffset) const
{
    const QString all = view()->toPlainText();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    // Clamping the end from the start up turns a reversed range into an empty one. For "Disk
    // full", 5 to 20 becomes 5 to 9 and gives "full", while 5 to 2 gives nothing.
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int ErrorMessageAccessible::characterCount() const
{
    // The document also counts its final paragraph separator, so an empty message has a count of 1
    // there and 0 here.
    return view()->document()->characterCount() - 1;
}

QRect ErrorMessageAccessible::characterRect(int offset) const
{
    // A separate cursor on the document lets the place be measured without moving the user's
    // caret.
    QTextCursor cursor(view()->document());
    cursor.setPosition(std::clamp(offset, 0, characterCount()));
    const QRect caret = view()->cursorRect(cursor);
    // The caret's rectangle gives position and height; the width is the font's average, not that
    // of this character.
    const QRect character(caret.topLeft(), QSize(view()->fontMetrics().averageCharWidth(), caret.height()));
    return QRect(view()->viewport()->mapToGlobal(character.topLeft()), character.size());
}

int ErrorMessageAccessible::offsetAtPoint(const QPoint& point) const
{
    return view()->cursorForPosition(view()->viewport()->mapFromGlobal(point)).position();
}

void ErrorMessageAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Selecting moves the caret to endIndex, and it is the caret that the view then scrolls to.
    setSelection(0, startIndex, endIndex);
    view()->ensureCursorVisible();
}

QString ErrorMessageAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // Plain text throughout: one run without attributes.
    *startOffset = 0;
    *endOffset = characterCount();
    (void)offset;
    return {};
}

void ErrorMessageAccessible::LineAt(int offset, int* startOffset, int* endOffset) const
{
    offset = std::clamp(offset, 0, characterCount());
    const QTextBlock block = view()->document()->findBlock(offset);
    const QTextLayout* layout = block.layout();
    // The layout counts from the start of its paragraph, the callers from the start of the
    // document: in a block at 40, offset 47 is position 7.
    const QTextLine line = layout ? layout->lineForTextPosition(offset - block.position()) : QTextLine();
    // Without a laid-out line the whole paragraph stands in for it, less the separator that
    // length() includes.
    if (!line.isValid()) {
        *startOffset = block.position();
        *endOffset = block.position() + block.length() - 1;
        return;
    }
    *startOffset = block.position() + line.textStart();
    *endOffset = std::min(*startOffset + line.textLength(), characterCount());
}

QString ErrorMessageAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                 int* startOffset, int* endOffset) const
{
    // Wrapping is known to the layout alone, so only lines are handled here.
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
    int start = 0, end = 0;
    LineAt(offset, &start, &end);
    if (start == 0) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // The offset before a line's start belongs to the line above, or is the separator ending the
    // paragraph above: from a line at 20, offset 19 finds it.
    LineAt(start - 1, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString ErrorMessageAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    LineAt(offset, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString ErrorMessageAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
    int start = 0, end = 0;
    LineAt(offset, &start, &end);
    // A line ends where the next begins; past the last character there is none.
    if (end >= characterCount() || end == start) {
        *startOffset = *endOffset = -1;
        return {};
    }
    LineAt(end, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}
