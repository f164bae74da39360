// SPDX-License-Identifier: GPL-3.0-or-later
// The warning window: it never asks for the keyboard, it counts down on the clock it is
// given, it offers a postpone only while one is left, and it stays on the screen under the
// pointer.
#include <QAccessible>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "gui/warning_window/warning_window.h"
#include "gui_test.h"

class WarningWindowTest : public GuiTest {
    Q_OBJECT
private slots:
    void neverTakesTheKeyboard() {
        WarningWindow warning([] { return qint64{0}; });
        warning.Show({60, 5, 2});
        QWidget* window = warning.Window();
        QVERIFY(window->isVisible());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(!window->isActiveWindow());
        for (QWidget* child : window->findChildren<QWidget*>()) {
            QCOMPARE(child->focusPolicy(), Qt::NoFocus);
        }
        // Inside the available area of the screen under the pointer, in its corner.
        const QRect area = QGuiApplication::screenAt(QCursor::pos()) != nullptr
                               ? QGuiApplication::screenAt(QCursor::pos())->availableGeometry()
                               : QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(area.contains(window->frameGeometry()), "off the screen");
        QVERIFY(window->geometry().center().x() > area.center().x());
        QVERIFY(window->geometry().center().y() > area.center().y());
    }

    void countsDownOnItsClock() {
        qint64 now = 1'000;
        WarningWindow warning([&] { return now; });
        warning.Show({60, 5, 2});
        QCOMPARE(warning.Countdown->text(), QStringLiteral("Přestávka za 1 minutu"));
        now += 500;  // half a second gone: still a minute, rounded up
        warning.CountdownTick();
        QCOMPARE(warning.Countdown->text(), QStringLiteral("Přestávka za 1 minutu"));
        now += 28'500;
        warning.CountdownTick();
        QCOMPARE(warning.Countdown->text(), QStringLiteral("Přestávka za 31 sekund"));
        now += 60'000;  // past the end: it says nothing below nothing
        warning.CountdownTick();
        QCOMPARE(warning.Countdown->text(), QStringLiteral("Přestávka za 0 sekund"));
    }

    void offersAPostponeWhileOneIsLeft() {
        WarningWindow warning([] { return qint64{0}; });
        QSignalSpy postponed(&warning, &BreakWarning::PostponeChosen);
        QSignalSpy now(&warning, &BreakWarning::BreakNowChosen);
        warning.Show({30, 1, 1});
        QCOMPARE(warning.PostponeButton->text(), QStringLiteral("Odložit o 1 minutu"));
        QVERIFY(warning.PostponeButton->isVisible());
        QCOMPARE(warning.BreakNowButton->text(), QStringLiteral("Přestávka hned"));
        QTest::mouseClick(warning.PostponeButton, Qt::LeftButton);
        QCOMPARE(postponed.count(), 1);
        warning.Close();
        QVERIFY(!warning.Window()->isVisible());
        warning.Show({30, 1, 0});
        QVERIFY(!warning.PostponeButton->isVisible());
        QCOMPARE(warning.Body->text(),
                 QStringLiteral("Odložit ji už nelze. Začít ji můžete i hned."));
        QTest::mouseClick(warning.BreakNowButton, Qt::LeftButton);
        QCOMPARE(now.count(), 1);
        // Plain text only: nothing in it is read as markup.
        QCOMPARE(warning.Countdown->textFormat(), Qt::PlainText);
        QCOMPARE(warning.Body->textFormat(), Qt::PlainText);
    }

    void namedForScreenReaders() {
        WarningWindow warning([] { return qint64{0}; });
        warning.Show({30, 5, 2});
        QCOMPARE(QAccessible::queryAccessibleInterface(warning.Window())->text(QAccessible::Name),
                 QStringLiteral("Upozornění na přestávku"));
        for (QPushButton* button : {warning.PostponeButton, warning.BreakNowButton}) {
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                     button->text());
        }
    }
};

QTEST_MAIN(WarningWindowTest)
#include "tst_warning_window.moc"
