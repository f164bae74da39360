// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/text_convert.h"

#include "core/files/cp1250.h"

// Both directions go through UTF-8, which QString's std::string conversions use.
QString FromCp1250(std::string_view bytes) {
    return QString::fromStdString(odp::Cp1250ToUtf8(bytes));
}

std::string ToCp1250(const QString& text, std::size_t* replaced) {
    return odp::Utf8ToCp1250(text.toStdString(), replaced);
}

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Plain concatenation, so data_dir must bring its own final slash: "/d" and "a.txt" give
// "/da.txt".
QString DataPath(const std::string& data_dir, const char* name) {
    return QString::fromStdString(data_dir + name);
}
