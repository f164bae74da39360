// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report_window/report_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

namespace {

// As far from the frame as a plain-text memo puts its text.
constexpr int kMargin = 4;

// A key that would change the text of a memo.
bool Edits(const QKeyEvent& event) {
    // Tested before the modifiers below, which would turn away shortcuts held with Ctrl.
    if (event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut)) return true;
    switch (event.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            break;
    }
    const QString text = event.text();
    // Typing counts only when it gives a printable character without Ctrl or Alt: "a" and Shift+A
    // edit, Ctrl+A does not. Arrows give no text, and Tab's character is not printable.
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

ReportView::ReportView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // Even before a text is set there is one empty line, because starts_ begins with a single 0.
    UpdateScrollBars();
}

void ReportView::setPlainText(const QString& text) { SetUtf8(text.toUtf8()); }

// Replaces the text together with everything derived from it: line starts, widest line, selection
// and scroll ranges. These must change together, since line() and the painting trust the offsets.
// An open editor is deleted first, and what was typed into it is lost.
void ReportView::SetUtf8(QByteArray text) {
    StopEditing();
    text_ = std::move(text);
    starts_.clear();
    // One start for each newline and one for the first line, so the vector does not grow again
    // while a long text is scanned.
    starts_.reserve(1 + std::count(text_.cbegin(), text_.cend(), '\n'));
    starts_.push_back(0);
    widest_ = 0;
    int columns = 0;
    const auto* bytes = reinterpret_cast<const uchar*>(text_.constData());
    const qsizetype size = text_.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (bytes[i] == '\n') {
            widest_ = std::max(widest_, columns);
            columns = 0;
            // The next line starts after the newline: "ab\ncd" gives the starts 0 and 3. Offsets
            // are 32 bits wide, so the text has to stay below 4 GiB.
            starts_.push_back(static_cast<quint32>(i + 1));
        } else if ((bytes[i] & 0xC0) != 0x80) {  // not a continuation byte
            // Counts characters, not bytes: "čas" takes four bytes and adds three.
            ++columns;
        }
    }
    // The last line has no newline to close it, so its count is taken here.
    widest_ = std::max(widest_, columns);
    // The old spots may point past the end of the new text, so they go back to the start before
    // anything is painted.
    anchor_ = cursor_ = Spot{};
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
}

QString ReportView::line(int index) const {
    if (index < 0 || index >= lineCount()) return {};
    const qsizetype begin = starts_[index];
    const qsizetype end = index + 1 < lineCount() ? starts_[index + 1] - 1 : text_.size();
    return QString::fromUtf8(text_.constData() + begin, end - begin);
}

QString ReportView::toPlainText() const {
    return editor_ ? editor_->toPlainText() : QString::fromUtf8(text_);
}

// Called only while there is no editor. From here on the editor holds the current text, and text_
// stays as it was before the first edit; toPlainText() and selectedText() therefore ask the editor
// first.
void ReportView::StartEditing() {
    editor_ = new QPlainTextEdit(this);
    editor_->setFont(font());
    editor_->setFrameShape(frameShape());
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setVerticalScrollBarPolicy(verticalScrollBarPolicy());
    editor_->setPlainText(QString::fromUtf8(text_));
    // The edit goes where the selection ends, selecting what was selected.
    const auto at = [this](Spot spot) {
        const QTextBlock block = editor_->document()->findBlockByNumber(spot.line);
        // A block's length includes its separator, so the last position within the line is one
        // less.
        return block.position() + std::min(spot.column, block.length() - 1);
    };
    QTextCursor cursor(editor_->document());
    // The anchor is set first and the cursor moved with KeepAnchor, so a selection made backwards
    // stays backwards.
    cursor.setPosition(at(anchor_));
    cursor.setPosition(at(cursor_), QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
    // Covers the whole view with its frame and scroll bars, not just the viewport; that is why the
    // frame shape is copied above.
    editor_->setGeometry(rect());
    editor_->show();
    editor_->raise();
    // Later focus requests to the view go to the editor, as the view itself is hidden under it.
    setFocusProxy(editor_);
    editor_->setFocus();
}

void ReportView::StopEditing() {
    if (!editor_) return;
    setFocusProxy(nullptr);
    delete editor_;
    editor_ = nullptr;
}

QString ReportView::selectedText() const {
    if (editor_) {
        // A text cursor separates lines with U+2029, which is turned into the newline the view's
        // own selection uses.
        return editor_->textCursor().selectedText().replace(QChar::ParagraphSeparator,
                                                            QLatin1Char('\n'));
    }
    // The anchor may lie after the cursor when the user dragged upwards, so the two are put in
    // order first. Equal spots mean that nothing is selected.
    const auto [from, to] = std::minmax(anchor_, cursor_);
    if (from == to) return {};
    if (from.line == to.line) return line(from.line).mid(from.column, to.column - from.column);
    QString text = line(from.line).mid(from.column);
    for (int i = from.line + 1; i < to.line; ++i) text += QLatin1Char('\n') + line(i);
    return text + QLatin1Char('\n') + line(to.line).left(to.column);
}

void ReportView::selectAll() {
    if (editor_) return editor_->selectAll();
    anchor_ = Spot{};
    cursor_ = Spot{lineCount() - 1, static_cast<int>(line(lineCount() - 1).size())};
    viewport()->update();
}

void ReportView::copy() const {
    const QString text = selectedText();
    // With nothing selected the clipboard keeps what it has.
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

int ReportView::firstVisibleLine() const { return verticalScrollBar()->value(); }

// Never below 1, because other methods divide by it.
int ReportView::LineHeight() const { return std::max(1, fontMetrics().height()); }

// Vertical scrolling counts lines, horizontal scrolling counts pixels. The x is measured as in
// paintEvent, from the whole text before the column, so both give the same place.
QPoint ReportView::PositionOf(int index, int column) const {
    return {kMargin - horizontalScrollBar()->value() +
                fontMetrics().horizontalAdvance(line(index).left(column)),
            kMargin + (index - firstVisibleLine()) * LineHeight()};
}

ReportView::Spot ReportView::SpotAt(QPoint position) const {
    // Above the text is the line before the first in sight.
    const int row = position.y() < 0 ? -1 : std::max(0, position.y() - kMargin) / LineHeight();
    Spot spot{std::clamp(firstVisibleLine() + row, 0, lineCount() - 1), 0};
    const QString text = line(spot.line);
    const QFontMetrics metrics = fontMetrics();
    const int x = position.x() - kMargin + horizontalScrollBar()->value();
    // The character boundary nearest to the pointer.
    int left = 0;
    while (spot.column < text.size()) {
        const int right = metrics.horizontalAdvance(text.left(spot.column + 1));
        // For a character drawn from 20 to 30, x = 24 stops before it and x = 25 goes past it.
        // Beyond the end of the line the loop runs out and the column is the line's length.
        if (x < (left + right) / 2) break;
        left = right;
        ++spot.column;
    }
    return spot;
}

void ReportView::UpdateScrollBars() {
    const int visible = std::max(1, (viewport()->height() - kMargin) / LineHeight());
    // The maximum puts the last line at the bottom: 100 lines with 25 in sight scroll from 0 to
    // 75.
    verticalScrollBar()->setRange(0, std::max(0, lineCount() - visible));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
    // Reckoned from the longest line's character count and the width of a digit, so no line has to
    // be measured, however long the text is.
    const int width = 2 * kMargin + widest_ * fontMetrics().horizontalAdvance(QLatin1Char('0'));
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void ReportView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    const QFontMetrics metrics = fontMetrics();
    const int height = LineHeight();
    const int x = kMargin - horizontalScrollBar()->value();
    const QRect dirty = event->rect();
    const auto [from, to] = std::minmax(anchor_, cursor_);
    // Starts at the first line the dirty area touches: with a height of 16 and a dirty top of 100,
    // that is (100 - 4) / 16 = 6 lines below the first in sight. The loop leaves at the area's
    // bottom, so the cost does not grow with the text.
    const int first = firstVisibleLine() + std::max(0, (dirty.top() - kMargin) / height);
    for (int i = first; i < lineCount(); ++i) {
        const int top = kMargin + (i - firstVisibleLine()) * height;
        if (top > dirty.bottom()) break;
        const QString text = line(i);
        const int baseline = top + metrics.ascent();
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(x, baseline, text);
        if (from == to || i < from.line || i > to.line) continue;
        // The first and last selected lines are cut at their columns; lines between them are
        // selected from end to end.
        const int begin = i == from.line ? from.column : 0;
        const int end = i == to.line ? to.column : static_cast<int>(text.size());
        const int left = x + metrics.horizontalAdvance(text.left(begin));
        const int right = x + metrics.horizontalAdvance(text.left(end));
        const QRect selected(left, top, right - left, height);
        painter.fillRect(selected, palette().brush(QPalette::Highlight));
        painter.save();
        painter.setClipRect(selected);
        painter.setPen(palette().color(QPalette::HighlightedText));
        // The whole line is drawn again from the same x and clipped to the selection. Drawing the
        // selected piece alone could shift its letters against the rest.
        painter.drawText(x, baseline, text);
        painter.restore();
    }
}

void ReportView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (editor_) editor_->setGeometry(rect());
    UpdateScrollBars();
}

void ReportView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) UpdateScrollBars();
}

// The vertical value counts lines, not pixels, so the viewport is repainted rather than shifted.
void ReportView::scrollContentsBy(int, int) { viewport()->update(); }

void ReportView::keyPressEvent(QKeyEvent* event) {
    if (editor_ || Edits(*event)) {
        if (!editor_) StartEditing();
        // The key that opened the editor is passed on to it, so the first typed character is not
        // lost.
        QCoreApplication::sendEvent(editor_, event);
        return;
    }
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument) ||
               event->key() == Qt::Key_Home) {
        vertical->setValue(0);
        horizontal->setValue(0);
    } else if (event->matches(QKeySequence::MoveToEndOfDocument) || event->key() == Qt::Key_End) {
        // Unlike Home, End leaves the horizontal position alone.
        vertical->setValue(vertical->maximum());
    } else {
        // The arrows and the page keys scroll, as in a read-only editor.
        struct ScrollKey {
            int key;
            QScrollBar* bar;
            QAbstractSlider::SliderAction action;
        };
        const ScrollKey keys[] = {
            {Qt::Key_Up, vertical, QAbstractSlider::SliderSingleStepSub},
            {Qt::Key_Down, vertical, QAbstractSlider::SliderSingleStepAdd},
            {Qt::Key_PageUp, vertical, QAbstractSlider::SliderPageStepSub},
            {Qt::Key_PageDown, vertical, QAbstractSlider::SliderPageStepAdd},
            {Qt::Key_Left, horizontal, QAbstractSlider::SliderSingleStepSub},
            {Qt::Key_Right, horizontal, QAbstractSlider::SliderSingleStepAdd}};
        for (const ScrollKey& scroll : keys) {
            if (event->key() == scroll.key) {
                scroll.bar->triggerAction(scroll.action);
                // A scroll key is used up here even when its bar is already at the end.
                return;
            }
        }
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void ReportView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    cursor_ = SpotAt(event->position().toPoint());
    // A plain click brings both spots together, which clears the selection; with Shift the anchor
    // stays and the selection stretches to the click.
    if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = cursor_;
    viewport()->update();
}

void ReportView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
    const QPoint position = event->position().toPoint();
    // Dragging past the top or the bottom scrolls on.
    if (position.y() < 0) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (position.y() > viewport()->height()) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    // Taken after the scrolling above, so the spot belongs to the lines now in sight. The anchor
    // does not move during a drag.
    cursor_ = SpotAt(position);
    viewport()->update();
}

void ReportView::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QApplication::clipboard();
    // Some platforms, such as X11, keep a second clipboard for selected text. It is filled once
    // when the button is let go, not at each move.
    if (event->button() == Qt::LeftButton && clipboard->supportsSelection() && anchor_ != cursor_) {
        clipboard->setText(selectedText(), QClipboard::Selection);
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void ReportView::contextMenuEvent(QContextMenuEvent* event) {
    // The words Qt's own text fields use, in the user's language where Qt has it.
    QMenu menu(this);
    // The tab character makes the menu show the shortcut in a column of its own.
    QAction* copy_action = menu.addAction(
        QCoreApplication::translate("QWidgetTextControl", "&Copy") + QLatin1Char('\t') +
            QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText),
        this, &ReportView::copy);
    // Both spots are equal when nothing is selected, and copy() would then do nothing.
    copy_action->setEnabled(anchor_ != cursor_);
    menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All") +
                       QLatin1Char('\t') +
                       QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText),
                   this, &ReportView::selectAll);
    menu.exec(event->globalPos());
}
