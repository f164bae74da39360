// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in the program's windows are Czech whatever the locale: the file dialog of
// "Nový zvuk..." and the notes editor's context menu.
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

#include "app/qt_texts.h"
#include "form_controls.h"
#include "form_fixture.h"
#include "gui_test.h"
#include "platform/qt/qt_platform.h"

namespace {

// The visible texts of a widget's labels and buttons, without accelerator marks.
QStringList TextsIn(QWidget* widget) {
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty()) texts << label->text();
    }
    for (const QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty()) texts << button->text();
    }
    texts.replaceInStrings(QStringLiteral("&"), QString());
    return texts;
}

}  // namespace

class QtTextsTest : public GuiTest {
    Q_OBJECT
private slots:
    void initTestCase() {
        InitGuiTests();
        // The tests run in the C locale: the texts must not depend on it.
        QVERIFY(InstallCzechQtTexts(*qApp));
    }

    void theMusicFileDialogIsCzech() {
        QtPlatform platform;
        QWidget parent;
        QStringList texts;
        QString title;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(qobject_cast<QFileDialog*>(dialog));
            QTRY_VERIFY(dialog->isVisible());
            title = dialog->windowTitle();
            texts = TextsIn(dialog);
            static_cast<QDialog*>(dialog)->reject();
        });
        QCOMPARE(platform.AskMusicFile(&parent), QString());
        QCOMPARE(title, QStringLiteral("Otevřít"));
        for (const char* expected :
             {"Hledat v:", "Název souboru:", "Soubory typu:", "Otevřít", "Zrušit"}) {
            QVERIFY2(texts.contains(QString::fromUtf8(expected)),
                     qPrintable(expected + QStringLiteral(" not in ") + texts.join(u'|')));
        }
    }

    void theNotesEditorsContextMenuIsCzech() {
        FormFixture f;
        TForm1& form = f.Start();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        MAktualne(form)->setPlainText(QStringLiteral("poznámka"));
        MAktualne(form)->selectAll();
        // As a right click asks for it: the editor opens its menu and returns.
        QWidget* viewport = MAktualne(form)->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                viewport->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(viewport, &event);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
        }
        menu->close();
        texts.replaceInStrings(QStringLiteral("&"), QString());
        QCOMPARE(texts, (QStringList{"Zpět", "Znovu", "Vyjmout", "Kopírovat", "Vložit", "Smazat",
                                     "Vybrat vše"}));
    }
};

QTEST_MAIN(QtTextsTest)
#include "tst_qt_texts.moc"
