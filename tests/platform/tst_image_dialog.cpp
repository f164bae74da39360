// SPDX-License-Identifier: GPL-3.0-or-later
// The save dialog of "Uložit obrázek...": a name typed without ".png" names the file that is
// written, and replacing that file is asked about first.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "gui_test.h"
#include "platform/qt/qt_platform.h"

// Runs the save dialog of QtPlatform and plays the user from timers, since AskImageFile() returns
// only once the dialog has closed. The outer timer must be set before that call; it types the name
// and accepts, and the inner one answers No to a question about replacing a file. The path
// returned and the question's text are then compared with the row.
class ImageDialogTest : public GuiTest {
    Q_OBJECT
private slots:
    void aTypedNameGetsThePngSuffixBeforeTheQuestion_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("written");
        QTest::newRow("new name without suffix") << "novy" << false << "novy.png";
        QTest::newRow("existing file, name without suffix") << "graf" << true << "";
        QTest::newRow("existing file, name with suffix") << "graf.png" << true << "";
        QTest::newRow("new name with suffix") << "jiny.png" << false << "jiny.png";
    }
    void aTypedNameGetsThePngSuffixBeforeTheQuestion() {
        QFETCH(QString, typed);
        QFETCH(bool, exists);
        QFETCH(QString, written);
        QTemporaryDir dir;
        // The file is graf.png even where "graf" is typed, so the question comes only if the
        // suffix is added before the dialog looks for an existing file.
        if (exists) {
            QFile old(dir.filePath(QStringLiteral("graf.png")));
            QVERIFY(old.open(QIODevice::WriteOnly));
        }
        QtPlatform platform;
        QWidget parent;
        QString question;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->selectFile(dir.filePath(typed));
            // The question, if any, comes from within accept(); "No" leaves the dialog open.
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    question = box->text();
                    box->button(QMessageBox::No)->click();
                }
            });
            // Called by name because accept() is protected in QFileDialog.
            QMetaObject::invokeMethod(dialog, "accept");
            // After a No the dialog is still open and would keep AskImageFile() waiting; rejecting
            // it gives the empty answer those rows expect.
            if (dialog->isVisible()) dialog->reject();
        });
        const QString answer = platform.AskImageFile(&parent);
        QCOMPARE(answer, written.isEmpty() ? QString() : dir.filePath(written));
        QCOMPARE(question.contains(QStringLiteral("graf.png")), exists);
    }
};

QTEST_MAIN(ImageDialogTest)
#include "tst_image_dialog.moc"
