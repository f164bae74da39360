// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_platform.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/randr.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/qt/qt_music_player.h"
#include "platform/qt/sound_helper_process.h"
#include "platform/qt/x11_active_window.h"
#include "platform/x11_properties.h"

namespace {

QString AsLines(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, AsLines(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);  // texts may come from files
    box.exec();
}

// The rectangle in pixels of the X screen's monitor that Qt names its screen after.
std::optional<QRect> MonitorArea(xcb_connection_t* c, const QString& name) {
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (root == nullptr) return std::nullopt;
    const x11::Reply<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root->root, 1), nullptr));
    if (!reply) return std::nullopt;  // a server without monitors of its own
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        const x11::Reply<xcb_get_atom_name_reply_t> atom(
            xcb_get_atom_name_reply(c, xcb_get_atom_name(c, it.data->name), nullptr));
        if (!atom) continue;
        const QString monitor = QString::fromLatin1(xcb_get_atom_name_name(atom.get()),
                                                    xcb_get_atom_name_name_length(atom.get()));
        if (monitor == name) return QRect(it.data->x, it.data->y, it.data->width, it.data->height);
    }
    return std::nullopt;
}

}  // namespace

QtPlatform::QtPlatform(const QString& sound_helper)
    : sound_(std::make_unique<SoundHelper>(sound_helper)),
      music_(std::make_unique<QtMusicPlayer>(*sound_)) {
    QObject::connect(sound_.get(), &SoundHelper::received, sound_.get(),
                     [](const odp::sound::Message& message) {
                         if (message.verb == odp::sound::kChimeFailed) QApplication::beep();
                     });
}

// The player goes first: the helper's end is no news to anyone by then.
QtPlatform::~QtPlatform() {
    music_.reset();
    sound_.reset();
}

QString QtPlatform::SoundHelperPath() { return SoundHelperNextToProgram(); }

void QtPlatform::ShowMessage(QWidget* parent, const QString& text) {
    ShowBox(parent, QMessageBox::NoIcon, QStringLiteral("Odpočník"), text);
}

void QtPlatform::ShowError(QWidget* parent, const QString& text) {
    ShowBox(parent, QMessageBox::Critical, QStringLiteral("Chyba"), text);
}

QString QtPlatform::AskMusicFile(QWidget* parent) {
    QString selected = QStringLiteral("Midi (*.mid)");
    return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                        QStringLiteral("Midi (*.mid);;Wav (*.wav)"), &selected);
}

QString QtPlatform::AskImageFile(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Uložit obrázek"), QString(),
                       QStringLiteral("Obrázek PNG (*.png)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without ".png" gets it before the dialog asks about replacing a file, so
    // the question is about the file that is then written.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(QStringLiteral("graf.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

uint32_t QtPlatform::TickCount() { return SystemTickCount(); }

uint32_t QtPlatform::SystemTickCount() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

uint32_t QtPlatform::HighResolutionCounter() {
    return static_cast<uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

QDateTime QtPlatform::Now() { return QDateTime::currentDateTime(); }

void QtPlatform::StretchOverScreen(QWidget* window) {
    // The window's own screen, the one it opened on: never a box spanning two screens.
    QScreen* screen = window->screen();
    QWindow* handle = window->windowHandle();
    if (!screen || !handle) return;
    handle->setFlag(Qt::WindowStaysOnTopHint, true);
    // The whole window, frame and title included, covers the screen: the client area is the
    // screen less the frame the window manager draws around it.
    window->setGeometry(screen->geometry().marginsRemoved(handle->frameMargins()));
    window->raise();
    window->activateWindow();
    // Back out of the topmost band, staying in front of the ordinary windows.
    handle->setFlag(Qt::WindowStaysOnTopHint, false);
    window->raise();
}

void QtPlatform::AlignWithScreen(QWidget* window, QScreen* screen) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || screen == nullptr || window->windowHandle() == nullptr) return;
    xcb_connection_t* c = x11->connection();
    const std::optional<QRect> area = MonitorArea(c, screen->name());
    if (!area) return;
    // What Qt asks of the display server for the logical geometry: where that is the
    // monitor's size already, the window fills it.
    const qreal scale = screen->devicePixelRatio();
    const QSize asked(qRound(screen->geometry().width() * scale),
                      qRound(screen->geometry().height() * scale));
    if (asked == area->size()) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const uint32_t values[] = {static_cast<uint32_t>(area->x()), static_cast<uint32_t>(area->y()),
                               static_cast<uint32_t>(area->width()),
                               static_cast<uint32_t>(area->height())};
    // Qt asks the window manager to size the window in steps of whole logical pixels (its
    // resize increment), which at such a scale never meet the monitor's edge: the cover is
    // sized in pixels, so it asks for none.
    std::vector<uint32_t> hints =
        x11::ListProperty(c, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    constexpr uint32_t kResizeIncrement = 1U << 6;  // PResizeInc of the ICCCM's size hints
    if (hints.size() >= 5) {
        hints[0] &= ~kResizeIncrement;
        std::copy(std::begin(values), std::end(values), hints.begin() + 1);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS,
                            XCB_ATOM_WM_SIZE_HINTS, 32, static_cast<uint32_t>(hints.size()),
                            hints.data());
    }
    xcb_configure_window(c, id,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(c);
}

void QtPlatform::BringToFront(QWidget* window) {
    window->raise();
    window->activateWindow();
    if (QWindow* handle = window->windowHandle()) handle->requestActivate();
}

void QtPlatform::RestoreApplication(QWidget* window) {
    if (window->isMinimized()) window->showNormal();
}

bool QtPlatform::ApplicationActive() {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void QtPlatform::WatchApplicationActive(QObject* context, std::function<void(bool)> changed) {
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, context,
                     [changed = std::move(changed)](Qt::ApplicationState state) {
                         changed(state == Qt::ApplicationActive);
                     });
}

// Where Qt runs on X11 (Xorg, or Xwayland under a Wayland compositor); on native Wayland no
// such word exists for another program's window.
X11ActiveWindow* QtPlatform::ActiveWindowWatcher() {
    if (!active_window_tried_) {
        active_window_tried_ = true;
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            active_window_ = std::make_unique<X11ActiveWindow>();
            // The urgency mark is ours to take back once the window is active.
            QObject::connect(active_window_.get(), &X11ActiveWindow::changed, active_window_.get(),
                             [this] {
                                 const std::optional<uint32_t> active = active_window_->Active();
                                 if (active && urgent_.removeAll(*active) > 0) {
                                     active_window_->SetUrgent(*active, false);
                                 }
                             });
        }
    }
    return active_window_.get();
}

std::optional<quintptr> QtPlatform::ActiveWindow() {
    X11ActiveWindow* watcher = ActiveWindowWatcher();
    if (watcher == nullptr || !watcher->Active()) return std::nullopt;
    return quintptr{*watcher->Active()};
}

void QtPlatform::WatchActiveWindow(QObject* context, std::function<void()> changed) {
    if (X11ActiveWindow* watcher = ActiveWindowWatcher()) {
        QObject::connect(watcher, &X11ActiveWindow::changed, context, std::move(changed));
    }
}

// Not QApplication::alert: it does nothing for a window the toolkit takes for active, and
// after a refused request to come to the front the toolkit may do just that.
void QtPlatform::Alert(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (handle == nullptr) return;
    handle->alert(0);
    if (X11ActiveWindow* watcher = ActiveWindowWatcher()) {
        const auto id = static_cast<uint32_t>(handle->winId());
        watcher->SetUrgent(id, true);
        if (!urgent_.contains(id)) urgent_.append(id);
    }
}

MusicPlayer& QtPlatform::Music() { return *music_; }

void QtPlatform::PlayEndSound(const QString& path) {
    // Where the file cannot be played the desktop's bell stands in, as the system's own
    // sound would; the helper says so when it finds out itself.
    const QFileInfo info(path);
    const std::string uri = QUrl::fromLocalFile(info.absoluteFilePath()).toEncoded().toStdString();
    if (!info.isFile() || !sound_->Send({odp::sound::kChime, 0, uri})) QApplication::beep();
}
