// SPDX-License-Identifier: GPL-3.0-or-later
// The stretched break on a desk of three screens: the two beside the break window's own get
// covers of the program's own, which follow the window, its clock and the end of the run.
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include "form_controls.h"
#include "form_fixture.h"
#include "gui/main_window/screen_covers.h"
#include "gui_test.h"

namespace {

QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) return screen;
    }
    qFatal("no screen named %s: the test runs on three_screens.json", qPrintable(name));
}

QStringList CoveredNames(const TForm1& form) {
    QStringList names;
    for (const BreakCover* cover : form.Covers().Covers()) names << cover->CoveredScreen()->name();
    names.sort();
    return names;
}

// Every window of ours named as a cover, whether or not the covers still list it.
int CoverWindows() {
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("BreakCover")) ++count;
    }
    return count;
}

}  // namespace

class ScreenCoversTest : public GuiTest {
    Q_OBJECT
private slots:
    void init() { QCursor::setPos(ScreenNamed(QStringLiteral("left"))->geometry().center()); }

    void desk() {
        QCOMPARE(QGuiApplication::screens().size(), 3);
        QCOMPARE(ScreenNamed(QStringLiteral("right"))->geometry(), QRect(1280, 0, 1024, 768));
        QCOMPARE(ScreenNamed(QStringLiteral("right"))->devicePixelRatio(), 2.0);
    }

    // The window opens on the screen under the pointer, whole, and its stretch there is the
    // moment the others are covered.
    void everyOtherScreenAtTheFirstNotice_data() {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QStringList>("covered");
        QTest::newRow("left") << "left" << QStringList{"below", "right"};
        QTest::newRow("right") << "right" << QStringList{"below", "left"};
        QTest::newRow("below") << "below" << QStringList{"left", "right"};
    }
    void everyOtherScreenAtTheFirstNotice() {
        QFETCH(QString, pointer);
        QFETCH(QStringList, covered);
        QScreen* own = ScreenNamed(pointer);
        QCursor::setPos(own->geometry().center());
        FormFixture f;
        TForm1& form = f.StartWithSettings("[Barvy]\r\nformular=3\r\n");
        QCOMPARE(form.screen(), own);
        QVERIFY2(own->availableGeometry().contains(form.frameGeometry()),
                 qPrintable(QStringLiteral("%1 x %2").arg(form.frameGeometry().width())));
        f.Ticks(9);
        QCOMPARE(CoverWindows(), 0);
        f.Ticks(1);
        QCOMPARE(f.platform.stretches, 1);
        QCOMPARE(CoveredNames(form), covered);
        const QList<QWindow*> ours = QGuiApplication::topLevelWindows();
        for (const BreakCover* cover : form.Covers().Covers()) {
            QScreen* screen = cover->CoveredScreen();
            QVERIFY(cover->isVisible());
            QVERIFY(cover->windowFlags() & Qt::FramelessWindowHint);
            QVERIFY(ours.contains(cover->windowHandle()));
            QCOMPARE(cover->windowHandle()->screen(), screen);
            QCOMPARE(cover->geometry(), screen->geometry());
            QCOMPARE(cover->palette().color(QPalette::Window),
                     form.centralWidget()->palette().color(QPalette::Window));
            QCOMPARE(cover->palette().color(QPalette::Window), QColor(0, 0, 128));
            QCOMPARE(cover->Clock()->text(), QStringLiteral("01:50"));
            QCOMPARE(cover->Clock()->font(), LHodiny(form)->font());
            QCOMPARE(TextColour(cover->Clock()), TextColour(LHodiny(form)));
            QCOMPARE(cover->BreakLine()->text(), MPrestavka(form)->Text());
            QCOMPARE(cover->Clock()->textFormat(), Qt::PlainText);
            QCOMPARE(cover->BreakLine()->textFormat(), Qt::PlainText);
            for (const QWidget* child : cover->findChildren<QWidget*>()) {
                QCOMPARE(child->focusPolicy(), Qt::NoFocus);  // nothing to type into
            }
        }
        f.Ticks(1);
        for (const BreakCover* cover : form.Covers().Covers()) {
            QCOMPARE(cover->Clock()->text(), QStringLiteral("01:49"));
        }
    }

    // A departure shows the full break length and the penalty line on every screen.
    void coversFollowADeparture() {
        FormFixture f;
        TForm1& form = f.StartWithSettings("[Deaktivace]\r\ntrpelivost=0\r\n");
        f.Ticks(10);
        form.Deaktivace();
        QCOMPARE(form.Covers().Covers().size(), 2);
        for (const BreakCover* cover : form.Covers().Covers()) {
            QCOMPARE(cover->Clock()->text(), QStringLiteral("02:30"));
            QVERIFY(cover->BreakLine()->text().startsWith(
                QStringLiteral("Deaktivace (zbývalo 01:50)")));
        }
    }

    void switchedOffOrOn_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("covers");
        QTest::newRow("0") << QByteArray("zakryt_obrazovky=0\r\n") << 0;
        QTest::newRow("1") << QByteArray("zakryt_obrazovky=1\r\n") << 2;
        QTest::newRow("missing") << QByteArray() << 2;
    }
    void switchedOffOrOn() {
        QFETCH(QByteArray, value);
        QFETCH(int, covers);
        FormFixture f;
        TForm1& form = f.StartWithSettings("[Limity]\r\n" + value);
        f.Ticks(10);
        QCOMPARE(f.platform.stretches, 1);  // the window's own screen, as ever
        QCOMPARE(form.Covers().Covers().size(), covers);
        QCOMPARE(CoverWindows(), covers);
    }

    // However the run ends, or the break, no cover is left behind.
    void coversGo_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("end of the break") << 0;
        QTest::newRow("Alt+F4") << 1;
        QTest::newRow("the session ends") << 2;
        QTest::newRow("the window goes") << 3;
    }
    void coversGo() {
        QFETCH(int, way);
        FormFixture f;
        TForm1& form = f.StartWithSettings("[Limity]\r\nprestavka=12\r\n");
        f.Ticks(10);
        QCOMPARE(CoverWindows(), 2);
        switch (way) {
            case 0:
                f.Ticks(2);
                QVERIFY(Button1(form)->isEnabled());
                break;
            case 1:
                f.platform.ExpectMessageMatching(QStringLiteral("Nepovolené ukončení.*"));
                form.KonecAltF41Click();
                break;
            case 2:
                form.EndWithoutRecord();
                break;
            case 3:
                f.form.reset();
                break;
            default:
                QFAIL("no such way");
        }
        if (f.form) QVERIFY(form.Covers().Covers().isEmpty());
        QCOMPARE(CoverWindows(), 0);
    }

    // The compositor may put a window elsewhere; the covers go back to their screens, and
    // follow the break window when it is moved to a screen of its own choosing.
    void coversKeepToTheirScreens() {
        FormFixture f;
        TForm1& form = f.Start();
        f.Ticks(10);
        const QList<BreakCover*> before = form.Covers().Covers();
        BreakCover* right = nullptr;
        for (BreakCover* cover : before) {
            if (cover->CoveredScreen()->name() == QLatin1String("right")) right = cover;
        }
        QVERIFY(right);
        right->move(100, 100);
        const_cast<ScreenCovers&>(form.Covers()).Update();
        QCOMPARE(form.Covers().Covers(), before);  // the same windows, not new ones
        QCOMPARE(right->windowHandle()->screen(), ScreenNamed(QStringLiteral("right")));
        QCOMPARE(right->geometry(), ScreenNamed(QStringLiteral("right"))->geometry());

        form.setScreen(ScreenNamed(QStringLiteral("below")));
        form.move(ScreenNamed(QStringLiteral("below"))->geometry().topLeft());
        QCOMPARE(form.screen(), ScreenNamed(QStringLiteral("below")));
        const_cast<ScreenCovers&>(form.Covers()).Update();
        QCOMPARE(CoveredNames(form), (QStringList{"left", "right"}));
        QCOMPARE(CoverWindows(), 2);
    }

    // A screen at twice the scale gets a cover that fills it and draws at its resolution.
    void crispOnAScreenOfScaleTwo() {
        FormFixture f;
        TForm1& form = f.Start();
        f.Ticks(10);
        for (BreakCover* cover : form.Covers().Covers()) {
            const qreal scale = cover->CoveredScreen()->devicePixelRatio();
            QCOMPARE(cover->devicePixelRatioF(), scale);
            const QPixmap picture = cover->grab();
            QCOMPARE(picture.devicePixelRatio(), scale);
            QCOMPARE(picture.size(), cover->CoveredScreen()->geometry().size() * scale);
        }
    }

    // The covers are the program's own windows and take no activation: a click on one leaves
    // the break window active and the break going on.
    void aCoverLeavesTheFocusWithTheBreakWindow() {
        FormFixture f;
        TForm1& form = f.Start();
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        f.Ticks(10);
        QTRY_VERIFY(form.isActiveWindow());
        for (BreakCover* cover : form.Covers().Covers()) {
            QVERIFY(cover->windowFlags() & Qt::WindowDoesNotAcceptFocus);
            QTest::mouseClick(cover, Qt::LeftButton, {}, cover->rect().center());
            QVERIFY(form.isActiveWindow());
        }
        QVERIFY(Timer1(form)->isActive());
        QVERIFY(!Timer2(form)->isActive());
    }
};

QTEST_MAIN(ScreenCoversTest)
#include "tst_screen_covers.moc"
