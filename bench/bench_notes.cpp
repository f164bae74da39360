// SPDX-License-Identifier: GPL-3.0-or-later
// How long a 10 MB notes file takes to load, switch and save, in the core and through the
// main window, and how long one draw from a 100,000-line tip file takes.
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "bench_app.h"
#include "bench_timing.h"
#include "core/files/file_io.h"
#include "core/files/notes.h"
#include "core/files/random_line.h"
#include "gui/main_window/Unit6.h"
#include "platform/qt/qt_platform.h"

namespace {

// About `bytes` of Czech notes in ten titled sections, windows-1250, CR LF.
std::string MakeNotes(std::size_t bytes) {
    // A hex escape takes in every hex digit after it, so a letter from a to f that follows one is
    // itself written as an escape: \xE9\x62 is two bytes, where \xE9b would be read as one number
    // too large for a char.
    const std::string lines[] = {
        "Zavolat do servisu kv\xF9li tisk\xE1rn\xEB a domluvit term\xEDn opravy.",
        "1.bod: p\xF8ipravit podklady na poradu ve \xE8tvrtek",
        "N\xE1kup: chl\xE9\x62, ml\xE9ko, m\xE1slo, jablka, k\xE1va",
        "",
        "- p\xF8\x65\xE8\xEDst \xE8l\xE1nek o zdrav\xE9m sezen\xED u po\xE8\xEDta\xE8\x65",
    };
    std::string text = "Pozn\xE1mky na tento t\xFD\x64\x65n\r\n";
    // The slack takes the ten headers and the last line of each section, which runs past its
    // share, so the text grows without being moved.
    text.reserve(bytes + 4096);
    const std::size_t per_section = bytes / 10;
    for (int k = 1; k <= 10; ++k) {
        text += "[" + std::to_string(k) + ";Sekce " + std::to_string(k) + "]\r\n";
        // Measured after the header: for 10u << 20 bytes each section gets 1,048,576 bytes of
        // lines, plus less than one line more. The blank line still adds its CR LF, so the loop
        // always advances.
        const std::size_t end = text.size() + per_section;
        for (std::size_t i = 0; text.size() < end; ++i) {
            text += lines[i % std::size(lines)];
            text += "\r\n";
        }
    }
    return text;
}

// Replaces what the file held. Opened without the Text flag, so CR LF goes out as given; the
// destructor closes the file, so a later reader finds all the bytes.
void WriteFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), qint64(bytes.size()));
}

}  // namespace

int main(int argc, char* argv[]) {
    BenchApplication app(argc, argv);
    QTemporaryDir dir;
    // File names are appended directly, hence the closing slash.
    const std::string data_dir = dir.path().toStdString() + "/";
    const std::string notes_path = data_dir + "aktualne.txt";

    const std::string notes = MakeNotes(10u << 20);
    WriteFile(dir.filePath(QStringLiteral("aktualne.txt")), notes);

    // Core: the file format alone.
    odp::ParsedNotes parsed;
    // Each of the three runs reads the file again; the last result stays in parsed for the steps
    // below.
    const double load_ms = TimeMs([&] { parsed = odp::ParseNotes(odp::ReadFile(notes_path)); });
    std::string composed;
    const double compose_ms =
        TimeMs([&] { composed = odp::ComposeNotes(parsed.sections, parsed.titles); });
    // Writes over the generated file, so the window further down loads what this call left there.
    const double save_ms =
        TimeMs([&] { odp::SaveNotesFile(notes_path, parsed.sections, parsed.titles); });
    std::size_t line_count = 0;
    for (const auto& section : parsed.sections) line_count += section.size();
    std::printf("notes file: %zu bytes, %zu lines, %zu sections\n", notes.size(), line_count,
                parsed.titles.size());
    std::printf("  core  read + parse      %8.1f ms\n", load_ms);
    std::printf("  core  compose           %8.1f ms\n", compose_ms);
    std::printf("  core  compose + replace %8.1f ms (flushed to disk)\n", save_ms);

    // Through the main window: start-up (settings, records, notes, tip, quote), a switch to
    // another 1 MB section, and the save command's work.
    WriteFile(dir.filePath(QStringLiteral("odpocnik.INI")),
              "[Systemove]\r\ncesta=" + data_dir + "\r\n");
    for (const char* name : {"odpocnik.dat", "statistika.odn"}) {
        WriteFile(dir.filePath(QString::fromLatin1(name)), "");
    }
    QtPlatform platform;
    std::unique_ptr<TForm1> form;
    const double start_ms = TimeMs(
        [&] {
            // With more than one run this would destroy the old window before the next is built;
            // the assignment alone would keep both alive for a while.
            form.reset();
            form = std::make_unique<TForm1>(
                platform, StartupPaths{data_dir + "odpocnik.INI", dir.path().toStdString()});
        },
        1);
    // Outside the timing, and ahead of the lookups, since findChild returns null for a control
    // that does not exist yet.
    form->BuildDeferredPages();
    auto* sections = form->findChild<QComboBox*>(QStringLiteral("ComboPozn"));
    auto* editor = form->findChild<QPlainTextEdit*>(QStringLiteral("MAktualne"));
    // The three runs choose indexes 1, 2 and 3, so each moves on from the one before; the
    // remainder keeps the index within the ten sections.
    int next = 1;
    const double switch_ms = TimeMs([&] {
        sections->setCurrentIndex(next++ % 10);
        form->ComboPoznChange();
    });
    bool saved = false;
    const double window_save_ms = TimeMs([&] { saved = form->SaveNotes(editor, sections); });
    std::printf("  window start-up         %8.1f ms (the whole sequence)\n", start_ms);
    std::printf("  window section switch   %8.1f ms (1 MB section)\n", switch_ms);
    std::printf("  window save             %8.1f ms (%s)\n", window_save_ms,
                saved ? "saved" : "FAILED");
    form->EndWithoutRecord();
    form.reset();

    // One draw from a tip file of 100,000 lines.
    std::string tips;
    for (int i = 0; i < 100000; ++i) {
        tips +=
            "Tip " + std::to_string(i) + ": ka\x9E\x64ou hodinu se projdi a prot\xE1hni se.\r\n";
    }
    // Written only now, so the window's start-up above did not have these 100,000 lines to read.
    WriteFile(dir.filePath(QStringLiteral("tip.odn")), tips);
    odp::RandomGenerator generator;
    uint32_t seed = 1;
    std::string line;
    // Seeds 1 to 20, one for each run; the figure is the quickest draw, not an average.
    const double pick_ms =
        TimeMs([&] { line = odp::PickRandomLine(data_dir + "tip.odn", generator, seed++); }, 20);
    std::printf("tip file: %zu bytes, 100000 lines\n", tips.size());
    std::printf("  core  one draw          %8.2f ms (best of 20)\n", pick_ms);
    return 0;
}
