// SPDX-License-Identifier: GPL-3.0-or-later
// How long a scheduled start's look at the session takes: the first one (which also finds
// the user's logind session) and the following ones, against whatever services the
// environment offers (bench/scheduled_look.py sets up private ones).
//   bench_session_look [LOOKS]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "session/desktop_session.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int looks = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;
    DesktopSession session;
    std::vector<double> ms;
    for (int i = 0; i < looks; ++i) {
        QElapsedTimer timer;
        timer.start();
        session.Read();
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    const double first = ms.front();
    std::vector<double> rest(ms.begin() + 1, ms.end());
    std::sort(rest.begin(), rest.end());
    std::printf("first look %.1f ms; then median %.1f ms, slowest %.1f ms over %zu looks\n", first,
                rest[rest.size() / 2], rest.back(), rest.size());
    std::printf("answered: %s\n", qPrintable(session.Answered().trimmed()));
    for (const std::string& source : session.Trouble().cut_short) {
        std::printf("cut short at the deadline: %s\n", source.c_str());
    }
    for (const odp::WrongAnswer& answer : session.Trouble().wrong_answers) {
        std::printf("answered with another type: %s\n", answer.source.c_str());
    }
    return 0;
}
