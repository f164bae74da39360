// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what each arrangement of options asks for, and the texts printed.
#include "core/command_line/command_line.h"

#include <gtest/gtest.h>

#include "core/version.h"

namespace {

using odp::Command;

// Drives ParseCommandLine with argument lists, without the program's name, and checks the command,
// the two folder values and the error, then the texts a user gets to see. Arguments are read from
// left to right: --help or --version ends the reading at once, while a bad option met earlier
// wins. Repeating one command is accepted, also under its old name. The folder options may stand
// before --pripravit, so whether they belong there can be judged only after the last argument.
TEST(ParseCommandLine, WhatEachCommandLineAsksFor) {
    struct Case {
        std::vector<std::string> args;
        Command command;
        // An empty optional means the option was not given, and {} in a row stands for that. A
        // repeated option keeps its last value: --data=a --data=b yields b.
        std::optional<std::string> data_dir, samples_dir;
    };
    const Case cases[] = {
        {{}, Command::Run, {}, {}},
        {{"--help"}, Command::Help, {}, {}},
        {{"--version"}, Command::Version, {}, {}},
        // Help and version act where they stand, as with getopt.
        {{"--help", "--bogus"}, Command::Help, {}, {}},
        {{"--version", "--help"}, Command::Version, {}, {}},
        {{"--pripravit"}, Command::Prepare, {}, {}},
        {{"--pripravit", "--data=/d/ji\xC5\x99\xC3\xAD"},
         Command::Prepare,
         "/d/ji\xC5\x99\xC3\xAD",
         {}},
        {{"--data", "d", "--pripravit", "--vzory", "s"}, Command::Prepare, "d", "s"},
        {{"--pripravit", "--data=a", "--data=b"}, Command::Prepare, "b", {}},
        {{"--pripravit", "--data", "--help"}, Command::Prepare, "--help", {}},  // a value
        {{"--statistiky"}, Command::Statistics, {}, {}},
        {{"--historie"}, Command::History, {}, {}},
        {{"--csv"}, Command::Csv, {}, {}},
        {{"--csv", "--csv"}, Command::Csv, {}, {}},
        {{"--csv", "--help"}, Command::Help, {}, {}},
        {{"--podle-rozvrhu"}, Command::ScheduledStart, {}, {}},
        {{"--podle-rozvrhu", "--podle-rozvrhu"}, Command::ScheduledStart, {}, {}},
        // The old name, which units installed by earlier versions start.
        {{"--scheduled"}, Command::ScheduledStart, {}, {}},
        {{"--scheduled", "--podle-rozvrhu"}, Command::ScheduledStart, {}, {}},
        {{"--rozvrh"}, Command::ScheduleWindow, {}, {}},
        {{"--nastaveni"}, Command::SettingsWindow, {}, {}},
    };
    for (const auto& c : cases) {
        std::string shown;
        // The rows carry no name, so the joined arguments identify the one that failed.
        for (const auto& a : c.args) shown += a + " ";
        const odp::CommandLine line = odp::ParseCommandLine(c.args);
        // The parser's own error is shown as well, so a row that unexpectedly comes back as Wrong
        // tells its reason.
        EXPECT_EQ(line.command, c.command) << shown << line.error;
        EXPECT_EQ(line.data_dir, c.data_dir) << shown;
        EXPECT_EQ(line.samples_dir, c.samples_dir) << shown;
    }
}

// An option without a value rejects =1, and a folder option rejects an empty value (--vzory=) just
// like an absent one. Two different commands clash, and the message names them as typed and in
// that order, so --scheduled appears there under its old spelling.
TEST(ParseCommandLine, AWrongCommandLineSaysWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--bogus"}, "neznámá volba „--bogus“"},
        {{"-h"}, "neznámá volba „-h“"},
        {{"--help=1"}, "volba --help nebere žádnou hodnotu"},
        {{"--pripravit", "--bogus=x"}, "neznámá volba „--bogus“"},
        {{"--bogus", "--help"}, "neznámá volba „--bogus“"},
        {{"soubor.txt"}, "nečekaný argument „soubor.txt“ (program bere jen volby)"},
        {{"-"}, "nečekaný argument „-“ (program bere jen volby)"},
        // What Qt itself would take, as a session manager's restart asks for it.
        {{"-session", "1234"}, "neznámá volba „-session“"},
        {{"--pripravit", "--data"}, "volba --data potřebuje hodnotu SLOŽKA"},
        {{"--pripravit", "--vzory="}, "volba --vzory potřebuje hodnotu SLOŽKA"},
        {{"--data=x"}, "volby --data a --vzory patří k volbě --pripravit"},
        {{"--vzory", "x"}, "volby --data a --vzory patří k volbě --pripravit"},
        {{"--statistiky", "--historie"}, "volby --statistiky a --historie nelze spojit"},
        {{"--pripravit", "--csv"}, "volby --pripravit a --csv nelze spojit"},
        {{"--csv=1"}, "volba --csv nebere žádnou hodnotu"},
        {{"--historie", "--data=x"}, "volby --data a --vzory patří k volbě --pripravit"},
        {{"--podle-rozvrhu", "--csv"}, "volby --podle-rozvrhu a --csv nelze spojit"},
        {{"--podle-rozvrhu=1"}, "volba --podle-rozvrhu nebere žádnou hodnotu"},
        {{"--podle-rozvrhu", "--data=x"}, "volby --data a --vzory patří k volbě --pripravit"},
        {{"--scheduled", "--rozvrh"}, "volby --scheduled a --rozvrh nelze spojit"},
        {{"--nastaveni", "--rozvrh"}, "volby --nastaveni a --rozvrh nelze spojit"},
        {{"--nastaveni=1"}, "volba --nastaveni nebere žádnou hodnotu"},
    };
    for (const auto& c : cases) {
        const odp::CommandLine line = odp::ParseCommandLine(c.args);
        // Each row needs at least one argument, because args[0] labels the failure.
        EXPECT_EQ(line.command, Command::Wrong) << c.args[0];
        EXPECT_EQ(line.error, c.error) << c.args[0];
    }
    // The parser's error holds the bare reason; the program's name, the pointer to --help and the
    // newlines are added only here.
    EXPECT_EQ(odp::WrongUsageText("neznámá volba „--x“"),
              "odpocnik: neznámá volba „--x“\nVolby vypíše: odpocnik --help\n");
}

TEST(HelpText, ListsEveryOptionInOneColumn) {
    const std::string help = odp::HelpText();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(help.rfind("Použití: odpocnik [VOLBA]...\n", 0), 0u);
    // The descriptions start in one column, whatever the letters before them, and a
    // description's second line too.
    for (const char* line :
         {"\n  --help              vypíše tuto nápovědu a skončí\n",
          "\n  --version           vypíše", "\n  --pripravit         vytvoří",
          ",\n                      a složku dat",
          "\n  --statistiky        vypíše text stránky Statistika a skončí\n",
          "\n  --historie          vypíše historii a skončí\n",
          "\n  --csv               vypíše deník jako CSV",
          "\n  --nastaveni         otevře jen okno Nastavení",
          "\n  --rozvrh            otevře jen okno Nastavení na stránce Rozvrh",
          "\n  --podle-rozvrhu     přestávka podle rozvrhu",
          "\n                      přestávky už otevřené, skončí hned (skupina [Rozvrh])\n",
          "\n  --data=SLOŽKA       složka dat pro --pripravit", "\n  --vzory=SLOŽKA      odkud"}) {
        // The newline that opens most fragments pins the start of the line. Descriptions begin
        // after 22 columns: two spaces, the 6 letters of --help and 14 spaces. In --data=SLOŽKA
        // the Ž takes two bytes in UTF-8 but one column, so the padding has to count letters: 2 +
        // 13 + 7.
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
    // The parser still accepts this name, so leaving it out of the help does not disable it.
    EXPECT_EQ(help.find("--scheduled"), std::string::npos) << "the old name is not offered";
}

TEST(VersionText, NamesTheProjectsVersionAndTheLicence) {
    const std::string text = odp::VersionText();
    // The newline right after kVersion makes the name and the version the whole first line.
    EXPECT_EQ(text.rfind(std::string("Odpočník ") + odp::kVersion + "\n", 0), 0u);
    EXPECT_NE(text.find("GPL-3.0-or-later"), std::string::npos);
}

// An empty display name selects the wording for an unset DISPLAY; another name, such as :7, is
// quoted in the text. Each message ends with a newline, ready to be printed.
TEST(NoGraphicalSessionText, OneLineNamingTheDisplay) {
    EXPECT_EQ(odp::NoGraphicalSessionText(""),
              "odpocnik: Odpočník potřebuje grafické sezení, ale žádné nenašel (proměnná "
              "DISPLAY není nastavena).\n");
    EXPECT_EQ(odp::NoGraphicalSessionText(":7"),
              "odpocnik: Odpočník potřebuje grafické sezení, ale k displeji „:7“ se "
              "nepřipojil.\n");
}

}  // namespace
