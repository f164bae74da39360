// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A view of a long plain text in lines of one height. It draws only the lines in sight, so
// the report of a diary of a hundred years opens at once, and it keeps the text as UTF-8
// with one offset per line. The text is never interpreted; it can be selected with the
// mouse and copied (Ctrl+C, Ctrl+A, the context menu). The pages are editable memos whose
// edits are never saved: the first key that edits hands the text to a plain-text editor laid
// over the view, so the cost of laying out every line is paid only by someone who types.
#include <QAbstractScrollArea>
#include <QByteArray>
#include <vector>

#include "gui/window_layer.h"

class QPlainTextEdit;

class ReportView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    void setPlainText(const QString& text);
    // Lines end at "\n"; a text that ends with one has an empty last line.
    void SetUtf8(QByteArray text);
    QString toPlainText() const;
    // The editor that took over after the first edit, or nothing.
    QPlainTextEdit* Editor() const { return editor_; }
    int lineCount() const { return static_cast<int>(starts_.size()); }
    QString line(int index) const;

    QString selectedText() const;
    void selectAll();
    void copy() const;

    // The first line in sight, and where a character of a line is drawn in the viewport.
    int firstVisibleLine() const;
    QPoint PositionOf(int line, int column) const;
    int LineHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Spot {
        int line = 0;
        int column = 0;
        auto operator<=>(const Spot&) const = default;
    };
    Spot SpotAt(QPoint viewport_position) const;
    void UpdateScrollBars();
    void StartEditing();
    void StopEditing();

    QByteArray text_;
    std::vector<quint32> starts_{0};  // where each line starts in text_
    int widest_ = 0;                  // characters in the longest line
    Spot anchor_;
    Spot cursor_;
    QPlainTextEdit* editor_ = nullptr;
};
