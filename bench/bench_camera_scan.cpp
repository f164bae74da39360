// SPDX-License-Identifier: GPL-3.0-or-later
// How long a look's camera scan takes over this user's processes in /proc, as on a computer
// with a camera: a folder of its own stands for /dev with a video0 in it (on one without,
// the scan reads nothing). Each scan has the look's deadline.
//   bench_camera_scan [SCANS]
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "session/camera_in_use.h"
#include "session/desktop_session.h"

int main(int argc, char* argv[]) {
    const int scans = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dev;
    QFile camera(dev.filePath(QStringLiteral("video0")));
    if (!dev.isValid() || !camera.open(QIODevice::WriteOnly)) return 1;
    const CameraScan scan{"/proc", dev.path().toStdString(), ::getuid(), ::getpid()};
    std::vector<double> ms;
    CameraLook last;
    for (int i = 0; i < scans; ++i) {
        QElapsedTimer timer;
        timer.start();
        last = LookForCamera(scan, LookDeadline::In(DesktopSession::kLookDeadline));
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "camera scan: median %.1f ms, slowest %.1f ms over %d scans; %zu open files read, %s\n",
        ms[ms.size() / 2], ms.back(), scans, last.files_read,
        last.cut_short ? "cut short at the deadline" : "read to the end");
    return 0;
}
