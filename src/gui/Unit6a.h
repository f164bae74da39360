#pragma once
// The report window: history, statistics and help.
#include <QWidget>

class TForm3 : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};
