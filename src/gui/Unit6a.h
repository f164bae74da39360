#pragma once
// The report window: history, statistics and help. It builds its texts once, when it is
// created; the log does not change while the program runs.
#include <QWidget>
#include <string>

class Platform;
class QPlainTextEdit;
class QTabWidget;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    // `owner` is the main window: the report window stays with it and goes with it.
    TForm3(Platform& platform, std::string data_dir, QWidget* owner);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabHistorie = nullptr;    // "Historie"
    QWidget* TabNapoveda = nullptr;    // "Nápověda"
    QWidget* TabStatistika = nullptr;  // "Statistika"
    QPlainTextEdit* MHistorie = nullptr;
    QPlainTextEdit* MNapoveda = nullptr;
    QPlainTextEdit* MStatistika = nullptr;

public slots:
    void FormCreate();

private:
    void BuildControls();

    Platform& platform_;
    std::string data_dir_;
};
