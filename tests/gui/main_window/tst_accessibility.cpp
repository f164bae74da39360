// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in both windows: every control it reaches has a name, labels
// name their controls, the status line and the break bar say when they change.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>
#include <vector>

#include "form_controls.h"
#include "form_fixture.h"
#include "gui/report_window/Unit6a.h"
#include "gui/report_window/chart_page.h"
#include "gui/report_window/chart_view.h"
#include "gui/report_window/report_view.h"
#include "gui/widgets/announcements.h"
#include "gui_test.h"

namespace {

// The kinds of object a reader lands on and must be able to name.
bool MustBeNamed(QAccessible::Role role) {
    switch (role) {
        case QAccessible::ProgressBar:
        case QAccessible::EditableText:
        case QAccessible::PushButton:
        case QAccessible::RadioButton:
        case QAccessible::CheckBox:
        case QAccessible::ComboBox:
        case QAccessible::PageTab:
        case QAccessible::PageTabList:
        case QAccessible::Chart:
        case QAccessible::Graphic:
            return true;
        default:
            return false;
    }
}

// Every object under `iface` that must be named and is not, as "role (object name)": the
// kinds above, the menu bar, and whatever takes the focus (a reader says where it landed).
void CollectUnnamed(QAccessibleInterface* iface, QStringList& unnamed, int depth = 0) {
    if (!iface || depth > 40) return;
    const bool must = MustBeNamed(iface->role()) || iface->role() == QAccessible::MenuBar ||
                      iface->state().focusable;
    if (must && iface->text(QAccessible::Name).trimmed().isEmpty()) {
        const QObject* object = iface->object();
        unnamed << QStringLiteral("%1 (%2 %3)")
                       .arg(int(iface->role()))
                       .arg(object ? object->metaObject()->className() : "?",
                            object ? object->objectName() : QString());
    }
    for (int i = 0; i < iface->childCount(); ++i)
        CollectUnnamed(iface->child(i), unnamed, depth + 1);
}

QAccessibleInterface* Iface(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString Name(QObject* object) { return Iface(object)->text(QAccessible::Name); }

// The labels a reader gives for `object`.
QList<QObject*> LabelsOf(QObject* object) {
    QList<QObject*> labels;
    for (const auto& [label, relation] : Iface(object)->relations(QAccessible::Label)) {
        labels << label->object();
    }
    return labels;
}

// The events the window raised, as the bridge to a reader would get them.
struct Heard {
    QObject* object;
    QAccessible::Event type;
    QVariant value;  // of a value change
};
std::vector<Heard>* g_heard = nullptr;

void Record(QAccessibleEvent* event) {
    if (!g_heard) return;
    QVariant value;
    if (event->type() == QAccessible::ValueChanged) {
        value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        value = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
    }
#else
    // A notification that shows is spoken by its name at that moment.
    if (event->type() == QAccessible::ObjectShow) {
        value = QAccessible::queryAccessibleInterface(event->object())->text(QAccessible::Name);
    }
#endif
    g_heard->push_back({event->object(), event->type(), value});
}

class Listening {
public:
    Listening() {
        g_heard = &heard;
        previous_ = SetAnnouncementObserver(Record);
    }
    ~Listening() {
        SetAnnouncementObserver(previous_);
        g_heard = nullptr;
    }
    // The texts a reader hears of `object`: the notices it gives (an announcement, or before
    // Qt 6.8 a notification showing under its name), its value texts.
    QStringList NoticesOf(QObject* object) const {
        QStringList notices;
        for (const Heard& h : heard) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            const bool notice = h.type == QAccessible::Announcement;
#else
            const bool notice = h.type == QAccessible::ObjectShow;
#endif
            if (h.object == object && notice) notices << h.value.toString();
        }
        return notices;
    }
    QStringList ValueTextsOf(QObject* object) const {
        QStringList texts;
        for (const Heard& h : heard) {
            if (h.object == object && h.type == QAccessible::ValueChanged &&
                h.value.typeId() == QMetaType::QString) {
                texts << h.value.toString();
            }
        }
        return texts;
    }
    void Clear() { heard.clear(); }

    std::vector<Heard> heard;

private:
    AnnouncementObserver previous_ = nullptr;
};

// Where the focus is, as a reader names it: the object's name and its accessible name.
QString FocusName() {
    QWidget* w = QApplication::focusWidget();
    if (!w) return QStringLiteral("(none)");
    QString name = w->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
    return QStringLiteral("%1 \"%2\"").arg(name, Name(w));
}

// Presses Tab from where the focus is until it comes back, and gives the stops in order. The
// notes editor keeps Tab for the text (Ctrl+Tab goes on to the next page from there); the
// chain ends there.
QStringList TabChain() {
    QStringList chain{FocusName()};
    for (int i = 0; i < 40; ++i) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab);
        if (QApplication::focusWidget() == before) {
            chain.last() += QStringLiteral(" (keeps Tab)");
            break;
        }
        if (FocusName() == chain.front()) break;
        chain << FocusName();
    }
    return chain;
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

const QString kNotesFile = QStringLiteral("[1;Nákupy]\r\nchleba\r\n");

}  // namespace

class AccessibilityTest : public GuiTest {
    Q_OBJECT
private slots:
    void mainWindowHasNoUnnamedControl() {
        FormFixture f;
        TForm1& form = f.Start();
        form.BuildDeferredPages();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QStringList unnamed;
        CollectUnnamed(Iface(&form), unnamed);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));

        const std::pair<QObject*, const char*> names[] = {
            {ProgressBar1(form), "Průběh přestávky"},
            {ProgressBar2(form), "Hodiny dnes"},
            {MPrestavka(form), "Přestávka"},
            {MUpominka(form), "Připomínka"},
            {MTip(form), "Tip"},
            {MAktualne(form), "Poznámky"},
            {MNaposledy1(form), "Poslední spuštění"},
            {MCitat(form), "Citát"},
            {ComboBox1(form)->lineEdit(), "Činnost"},
            {ComboPozn(form)->lineEdit(), "Sekce"},
            {Button1(form), "Povolené ukončení programu"},
        };
        for (const auto& [object, name] : names) {
            QCOMPARE(Name(object), QString::fromUtf8(name));
        }
        // The exit button keeps its caption; the reader hears what it does.
        QCOMPARE(Button1(form)->text(), QStringLiteral("x"));
        QVERIFY(!Iface(Button1(form))->text(QAccessible::Description).isEmpty());
        // The status line is a notification named by its text; the clock keeps its name while
        // its text moves every second.
        QCOMPARE(Iface(LStatus(form))->role(), QAccessible::Notification);
        QCOMPARE(Name(LStatus(form)), QStringLiteral("- - - přestávka - - -"));
        QCOMPARE(Name(LHodiny(form)), QStringLiteral("Zbývající čas"));
        QCOMPARE(Name(PageControl1(form)), QStringLiteral("Stránky"));
        QCOMPARE(Name(form.menuBar()), QStringLiteral("Nabídka"));
        // The window is named once; its title counts the seconds down.
        form.setWindowTitle(QStringLiteral("Odpočník:o)     Do konce přestávky zbývá: 01:59 min"));
        QCOMPARE(Name(&form), QStringLiteral("Odpočník:o)"));
        // Labels name the control beside them; a combo box is heard by its text and the
        // label it is labelled by.
        QCOMPARE(LabelsOf(ComboBox1(form)), QList<QObject*>{LCinnost(form)});
        QCOMPARE(LabelsOf(ComboPozn(form)), QList<QObject*>{LPoznPopis(form)});
        QCOMPARE(LabelsOf(ProgressBar2(form)), QList<QObject*>{LHodin(form)});
    }

    // The pages built after start get their names as well as the ones built at once.
    void deferredPagesAreNamedWhenBuilt() {
        FormFixture f;
        TForm1& form = f.Start();
        PageControl1(form)->setCurrentWidget(TabSheet3(form));
        QCOMPARE(Name(Child<QWidget>(form, "MCitat")), QStringLiteral("Citát"));
        QCOMPARE(LabelsOf(Child<QWidget>(form, "ComboBox1")),
                 QList<QObject*>{Child<QWidget>(form, "LCinnost")});
    }

    void reportWindowAndChartHaveNoUnnamedControl() {
        FormFixture f({{"statistika.odn", "\r\n131207 0815 315\r\n141207 0905 20"}});
        f.Start().Graf1Click();
        TForm3* report = f.form->ReportWindow();
        QVERIFY(QTest::qWaitForWindowExposed(report));
        QStringList unnamed;
        CollectUnnamed(Iface(report), unnamed);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        const std::pair<QObject*, const char*> names[] = {
            {report->TabHistorie, "Historie"},
            {report->TabNapoveda, "Nápověda"},
            {report->TabStatistika, "Statistika"},
            {report->TabGraf, "Graf"},
            {report->MHistorie, "Historie"},
            {report->MNapoveda, "Nápověda"},
            {report->MStatistika, "Statistika"},
            {report->GGraf->View, "Graf hodin běhu"},
            {report->GGraf->Days, "Posledních 30 dní"},
            {report->GGraf->Weeks, "Týdny"},
            {report->GGraf->Months, "Měsíce"},
        };
        for (const auto& [object, name] : names) {
            QCOMPARE(Name(object), QString::fromUtf8(name));
        }

        // The chart is described by the figures line under it, and says when it changes.
        ChartPage* page = report->GGraf;
        QAccessibleInterface* chart = Iface(page->View);
        QCOMPARE(chart->text(QAccessible::Description), page->FiguresLabel->text());
        Listening listening;
        QTest::keyClick(page->View, Qt::Key_Left);
        QVERIFY(page->FiguresLabel->text() !=
                QStringLiteral("Šipky vlevo a vpravo vybírají sloupec."));
        QCOMPARE(chart->text(QAccessible::Description), page->FiguresLabel->text());
        int described = 0;
        for (const Heard& h : listening.heard) {
            described += h.object == page->View && h.type == QAccessible::DescriptionChanged;
        }
        QCOMPARE(described, 1);
    }

    // Each change of the status line is heard once, with its new text: the remark, the
    // warning on leaving and the penalty (both on the return: a reader speaks a notice in
    // whichever window is active), and the end of the break. F5 tells the time left.
    void statusChangesAreHeard() {
        FormFixture f;
        TForm1& form = f.StartWithSettings("[Deaktivace]\r\ntrpelivost=1\r\n");
        form.show();
        Listening listening;
        f.Ticks(9);
        QCOMPARE(listening.NoticesOf(LStatus(form)), QStringList());  // only its colour changed
        f.Ticks(1);
        const QStringList notice = listening.NoticesOf(LStatus(form));
        QCOMPARE(notice.size(), 1);
        QVERIFY(notice[0].startsWith(QStringLiteral("- - - ")));
        QCOMPARE(notice[0], LStatus(form)->text());
        const char* const departures[] = {
            "Deaktivace programu. Jeste 1x a uvidíš!",
            "Tak dost už! Navyšuji přestávku o 00:30 min",
        };
        for (const char* shown : departures) {
            listening.Clear();
            form.Deaktivace();
            QCOMPARE(LStatus(form)->text(), QString::fromUtf8(shown));
            QCOMPARE(Name(LStatus(form)), QString::fromUtf8(shown));
            QCOMPARE(listening.NoticesOf(LStatus(form)), QStringList());
            f.Ticks2(1);
            form.Aktivace();
            QCOMPARE(listening.NoticesOf(LStatus(form)), QStringList{QString::fromUtf8(shown)});
        }
        listening.Clear();
        f.Ticks(7);
        QTest::keyClick(&form, Qt::Key_F5);
        QCOMPARE(listening.NoticesOf(LStatus(form)), QStringList{QStringLiteral("zbývá 02:23")});
        QCOMPARE(LStatus(form)->text().startsWith(QStringLiteral("zbývá")), false);  // only said
        f.Ticks(142);
        listening.Clear();
        f.Ticks(1);
        QCOMPARE(listening.NoticesOf(LStatus(form)),
                 QStringList{QStringLiteral("Konec přestávky! Nyní můžete program ukončit...")});
        QTest::keyClick(&form, Qt::Key_F5);
        QCOMPARE(listening.NoticesOf(LStatus(form)).last(), QStringLiteral("přestávka skončila"));
    }

    // The break bar's value text moves once a minute, not every second; its number moves with
    // the bar, and a reader paces the updates of a progress bar by its own interval.
    void barValueTextChangesOncePerMinute() {
        FormFixture f;
        TForm1& form = f.StartWithSettings("[Limity]\r\nprestavka=150\r\n");
        form.show();
        QAccessibleInterface* bar = Iface(ProgressBar1(form));
        QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("zbývá 02:30"));
        QCOMPARE(bar->text(QAccessible::Description), QStringLiteral("zbývá 02:30"));
        QVERIFY(bar->valueInterface());
        QCOMPARE(bar->valueInterface()->maximumValue().toInt(), 150);
        Listening listening;
        QStringList seen;  // "tick text" at each tick whose value text differs from before
        QString last = bar->text(QAccessible::Value);
        for (int tick = 1; tick <= 150; ++tick) {
            f.Ticks(1);
            const QString text = bar->text(QAccessible::Value);
            if (text != last) seen << QStringLiteral("%1 %2").arg(tick).arg(text);
            last = text;
        }
        QCOMPARE(seen,
                 (QStringList{QStringLiteral("60 zbývá 01:30"), QStringLiteral("120 zbývá 00:30"),
                              QStringLiteral("150 přestávka skončila")}));
        QCOMPARE(bar->valueInterface()->currentValue().toInt(), 150);
        QCOMPARE(listening.ValueTextsOf(ProgressBar1(form)),
                 (QStringList{QStringLiteral("zbývá 01:30"), QStringLiteral("zbývá 00:30"),
                              QStringLiteral("přestávka skončila")}));
    }

    // Leaving empties the bar and says so; the return starts the minutes over.
    void barValueTextOnLeavingAndReturning() {
        FormFixture f;
        TForm1& form = f.Start();
        f.Ticks(70);
        QAccessibleInterface* bar = Iface(ProgressBar1(form));
        QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("zbývá 01:00"));
        form.Deaktivace();
        QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("přestávka přerušena"));
        f.Ticks2(3);
        QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("přestávka přerušena"));
        form.Aktivace();
        QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("zbývá 02:00"));
    }

    // The gauge never moves during a run: it keeps its number, and its hint describes it.
    void gaugeOffersItsNumber() {
        FormFixture f;
        TForm1& form = f.Start();
        QAccessibleInterface* gauge = Iface(ProgressBar2(form));
        QVERIFY(gauge->valueInterface());
        QCOMPARE(gauge->valueInterface()->currentValue().toInt(), ProgressBar2(form)->value());
        QCOMPARE(gauge->valueInterface()->maximumValue().toInt(), 8);
        QCOMPARE(gauge->text(QAccessible::Description), ProgressBar2(form)->toolTip());
    }

    // A whole run without a mouse: the pages by Tab and Ctrl+Tab, the report window and the
    // chart from the menu by their access keys, the activity chosen by arrows, the exit by
    // Esc and its box. The Tab chain of each page is printed.
    void wholeRunByKeyboard() {
        FormFixture f({{"statistika.odn", "\r\n131207 0815 315"}});
        TForm1& form = f.Start();
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTabBar* tabs = PageControl1(form)->tabBar();
        tabs->setFocus();  // where the first Tab from the menu bar lands
        QStringList pages;
        for (int page = 0; page < 3; ++page) {
            QCOMPARE(PageControl1(form)->currentIndex(), page);
            const QStringList chain = TabChain();
            qInfo().noquote() << "Tab chain on" << PageControl1(form)->tabText(page) << ":"
                              << chain.join(QStringLiteral(" -> "));
            pages << chain.join(QStringLiteral(" -> "));
            Press(Qt::Key_Tab, Qt::ControlModifier);  // next page
        }
        QVERIFY(pages[1].contains(QStringLiteral("ComboPozn")));
        QVERIFY(pages[1].contains(QStringLiteral("MAktualne \"Poznámky\" (keeps Tab)")));
        QVERIFY(pages[2].contains(QStringLiteral("ComboBox1")));

        // The report window on its history page, then the chart: Alt+Z opens "Zobrazit".
        Press(Qt::Key_Z, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        Press(Qt::Key_H);
        QTRY_VERIFY(form.ReportWindow() && form.ReportWindow()->isVisible());
        QCOMPARE(form.ReportWindow()->PageControl1->currentWidget(),
                 form.ReportWindow()->TabHistorie);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        Press(Qt::Key_Z, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        Press(Qt::Key_G);
        QTRY_COMPARE(form.ReportWindow()->PageControl1->currentWidget(),
                     form.ReportWindow()->TabGraf);
        // The window manager's Alt+F4 closes the report window, which only hides it.
        form.ReportWindow()->close();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        // The activity by arrows on the record page, once the break is over.
        f.Ticks(f.form->Session().Length());
        PageControl1(form)->setCurrentWidget(TabSheet3(form));
        tabs->setFocus();
        for (int i = 0; i < 10 && QApplication::focusWidget() != ComboBox1(form)->lineEdit() &&
                        QApplication::focusWidget() != ComboBox1(form);
             ++i) {
            Press(Qt::Key_Tab);
        }
        QVERIFY(ComboBox1(form)->hasFocus());
        for (int i = 0; i < 8; ++i) Press(Qt::Key_Down);
        QCOMPARE(ComboBox1(form)->currentText(), QStringLiteral("8 - Zábava"));
        qInfo().noquote() << "Tab chain on Záznam after the break:"
                          << TabChain().join(QStringLiteral(" -> "));
        QVERIFY(ComboBox1(form)->hasFocus());
        f.platform.ExpectMessage(QStringLiteral(
            "Konec přestávky!\rData uložena. Statistika zapsana.\rDélka přestávky: 00:00"));
        Press(Qt::Key_Escape);
        QVERIFY(form.TerminationRequested());
        // Recorded as "8", entertainment, after the day's earlier hours.
        QCOMPARE(f.ReadData(QStringLiteral("statistika.odn")), QByteArray("\r\n131207 0815 3158"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
