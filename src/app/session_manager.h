// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The X11 session manager asks every client to save its data and state before a logout or
// a shutdown. A break has nothing to save and is nothing to bring back at the next login;
// the answer must come at once, without any box that could hold the logout up. The end of
// the session itself reaches the main window as a close that Qt sends (TForm1::closeEvent).
#include "app/app_layer.h"

class QGuiApplication;

void AnswerSessionManager(QGuiApplication& app);
