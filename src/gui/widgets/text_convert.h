// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The boundary between the windows-1250 bytes of the data files and the widgets' Unicode.
#include <QString>
#include <string>
#include <string_view>

#include "gui/window_layer.h"

QString FromCp1250(std::string_view bytes);
// Characters windows-1250 cannot hold become '?'; `replaced` counts them.
std::string ToCp1250(const QString& text, std::size_t* replaced = nullptr);
QString FromUtf8(const std::string& text);
// The path of a data file: DataDir + name.
QString DataPath(const std::string& data_dir, const char* name);
