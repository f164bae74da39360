// SPDX-License-Identifier: GPL-3.0-or-later
// The window manager's word on the active window, as the program hears it over a connection
// of its own to the display: here a private X server, where the test plays the window manager.
#include <xcb/xcb.h>

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/qt/x11_active_window.h"
#include "platform/x11_properties.h"

namespace {

constexpr qint64 kNoWord = -1;  // no window manager publishes an active window

// Made when missing, as a window manager does; the program only looks them up.
uint32_t MakeAtom(xcb_connection_t* c, const char* name) {
    const x11::Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : uint32_t{XCB_ATOM_NONE};
}

qint64 Word(const X11ActiveWindow& watcher) {
    return watcher.Active() ? qint64{*watcher.Active()} : kNoWord;
}

}  // namespace

class X11ActiveWindowTest : public QObject {
    Q_OBJECT
private:
    QProcess xvfb_;
    xcb_connection_t* wm_ = nullptr;
    xcb_window_t root_ = 0;
    uint32_t supported_atom_ = 0;
    uint32_t active_atom_ = 0;
    std::vector<xcb_window_t> windows_;

    // Once the server has done it, the watcher's event for it is on its way.
    void Sync() { std::free(xcb_get_input_focus_reply(wm_, xcb_get_input_focus(wm_), nullptr)); }

    void SetActive(xcb_window_t window) {
        xcb_change_property(wm_, XCB_PROP_MODE_REPLACE, root_, active_atom_, XCB_ATOM_WINDOW, 32, 1,
                            &window);
        Sync();
    }

    void Publish(bool active_window) {
        xcb_change_property(wm_, XCB_PROP_MODE_REPLACE, root_, supported_atom_, XCB_ATOM_ATOM, 32,
                            active_window ? 1 : 0, &active_atom_);
        Sync();
    }

private slots:
    void initTestCase() {
        xvfb_.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp"), QStringLiteral("-noreset")});
        QVERIFY2(xvfb_.waitForStarted(), "Xvfb is not installed");
        QTRY_VERIFY_WITH_TIMEOUT(xvfb_.canReadLine(), 20000);
        const QByteArray number = xvfb_.readLine().trimmed();
        qputenv("DISPLAY", ":" + number);
        const xcb_screen_t* screen = x11::ConnectToScreen(&wm_);
        QVERIFY(screen != nullptr);
        root_ = screen->root;
        supported_atom_ = MakeAtom(wm_, "_NET_SUPPORTED");
        active_atom_ = MakeAtom(wm_, "_NET_ACTIVE_WINDOW");
        QVERIFY(supported_atom_ != XCB_ATOM_NONE && active_atom_ != XCB_ATOM_NONE);
        for (int i = 0; i < 3; ++i) {
            const xcb_window_t window = xcb_generate_id(wm_);
            xcb_create_window(wm_, XCB_COPY_FROM_PARENT, window, root_, 0, 0, 10, 10, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
            windows_.push_back(window);
        }
    }

    void cleanupTestCase() {
        if (wm_ != nullptr) xcb_disconnect(wm_);
        xvfb_.kill();
        xvfb_.waitForFinished();
    }

    void init() {
        Publish(true);
        SetActive(windows_[0]);
    }

    void theWordAtStartAndAtEachChange() {
        X11ActiveWindow watcher;
        QCOMPARE(Word(watcher), qint64{windows_[0]});
        QSignalSpy changed(&watcher, &X11ActiveWindow::changed);
        // The focus passing between two windows through none, as some window managers do.
        SetActive(XCB_WINDOW_NONE);
        QTRY_COMPARE(Word(watcher), qint64{0});
        SetActive(windows_[1]);
        QTRY_COMPARE(Word(watcher), qint64{windows_[1]});
        QCOMPARE(changed.count(), 2);
        // A window manager that stops publishing leaves no word to go by.
        Publish(false);
        QTRY_COMPARE(Word(watcher), kNoWord);
        QCOMPARE(changed.count(), 3);
    }

    // A change that reaches the watcher's connection while the watcher waits for a reply of
    // its own is heard all the same, not only at the next event.
    void aChangeThatCameWithAReply() {
        X11ActiveWindow watcher;
        QCOMPARE(Word(watcher), qint64{windows_[0]});
        QSignalSpy changed(&watcher, &X11ActiveWindow::changed);
        SetActive(windows_[1]);
        watcher.SetUrgent(windows_[2], true);  // reads a property, then writes the hint
        QTRY_COMPARE(Word(watcher), qint64{windows_[1]});
        QCOMPARE(changed.count(), 1);
    }
};

QTEST_GUILESS_MAIN(X11ActiveWindowTest)
#include "tst_x11_active_window.moc"
