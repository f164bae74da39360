// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/command_line/command_line.h"

#include <algorithm>
#include <array>

#include "core/version.h"

namespace odp {

namespace {

// Where an option's value goes in the parsed command line.
using ValueField = std::optional<std::string> CommandLine::*;

// One row drives parsing, command choice and help together. A row with a value name must also have
// a target, because TakeValue writes through it unchecked, and giving such an option demands
// --pripravit.
struct Option {
    std::string_view name;
    std::string_view value;  // the value's name in the help; empty: a switch
    std::string_view help;   // empty: an old name kept for what still uses it, not listed
    Command command;         // what the option asks for; Run for an option that only qualifies one
    ValueField target = nullptr;  // where a value goes
};

// The order of the rows is the order of the help. The array counts its rows itself, so adding one
// needs no other change here.
constexpr std::array kOptions = {
    Option{"--help", "", "vypíše tuto nápovědu a skončí", Command::Help},
    Option{"--version", "", "vypíše verzi a licenci a skončí", Command::Version},
    Option{"--pripravit", "",
           "vytvoří soubor nastavení vedle programu, nemá-li ho,\n"
           "a složku dat, nemá-li ji; vypíše obojí a skončí",
           Command::Prepare},
    Option{"--statistiky", "", "vypíše text stránky Statistika a skončí", Command::Statistics},
    Option{"--historie", "", "vypíše historii a skončí", Command::History},
    Option{"--csv", "", "vypíše deník jako CSV, řádek za každý den, a skončí", Command::Csv},
    Option{"--nastaveni", "",
           "otevře jen okno Nastavení: délka přestávky, návrat\n"
           "a penalizace, poznámky, trpělivost, barva okna, zakrytí\n"
           "ostatních obrazovek a rozvrh; bez přestávky a bez deníku,\n"
           "soubor nastavení se změní až tlačítkem Uložit",
           Command::SettingsWindow},
    Option{"--rozvrh", "",
           "otevře jen okno Nastavení na stránce Rozvrh: zapne nebo\n"
           "vypne přestávky podle rozvrhu, nastaví interval a pravidla\n"
           "skupiny [Rozvrh]; bez přestávky a bez deníku",
           Command::ScheduleWindow},
    Option{"--podle-rozvrhu", "",
           "přestávka podle rozvrhu (tak ji spouští časovač systemd):\n"
           "je-li sezení zamčené nebo uživatel pryč aspoň po délku\n"
           "přestávky, počká na jeho návrat a skončí bez přestávky;\n"
           "celoobrazovkové okno jiného programu ji odloží; je-li okno\n"
           "přestávky už otevřené, skončí hned (skupina [Rozvrh])",
           Command::ScheduledStart},
    // The timer's start as units of earlier versions name it.
    Option{"--scheduled", "", "", Command::ScheduledStart},
    Option{"--data", "SLOŽKA", "složka dat pro --pripravit (jinak ~/.local/share/odpocnik/)",
           Command::Run, &CommandLine::data_dir},
    Option{"--vzory", "SLOŽKA",
           "odkud --pripravit kopíruje vzorové soubory do nové složky\n"
           "dat (jinak z nainstalovaných)",
           Command::Run, &CommandLine::samples_dir},
};

constexpr std::string_view kProgram = "odpocnik";

// Starts from a fresh CommandLine, so values stored before the error do not reach the caller.
CommandLine Wrong(std::string error) {
    CommandLine wrong;
    wrong.command = Command::Wrong;
    wrong.error = std::move(error);
    return wrong;
}

std::string Quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

// Takes the value of `option`, which `args[i]` names: what follows its "=", or else the next
// argument, which `i` then steps over. What is wrong with it, if anything.
std::optional<std::string> TakeValue(const Option& option, const std::vector<std::string>& args,
                                     std::size_t& i, CommandLine& line) {
    // The reference stays on the option itself even after `i` moves on to its value.
    const std::string& arg = args[i];
    const auto equals = arg.find('=');
    const std::string name(option.name);
    // A switch refuses even an empty value: "--csv=" is an error, because the equals sign alone
    // counts.
    if (option.value.empty()) {
        if (equals != std::string::npos) return "volba " + name + " nebere žádnou hodnotu";
        return std::nullopt;
    }
    std::string value;
    if (equals != std::string::npos) {
        // Splits at the first equals sign, so "--data=a=b" gives the value "a=b".
        value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it looks like: "--data --csv" makes "--csv" the
        // folder and does not ask for the CSV.
        value = args[++i];
    }
    // Catches three cases at once: nothing after the option, an empty next argument, and
    // "--data=", which does not fall back to the next argument.
    if (value.empty()) return "volba " + name + " potřebuje hodnotu " + std::string(option.value);
    // A repeated option overwrites the earlier value, so the last one counts.
    line.*(option.target) = std::move(value);
    return std::nullopt;
}

}  // namespace

// One pass from left to right; the first error or the first --help or --version ends it. The
// command stays Run until an option names another, so an empty `args` means the break window.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    bool qualified = false;   // an option that needs --pripravit was given
    std::string_view chosen;  // the option that chose the command
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Values given as separate arguments never arrive here, since TakeValue has stepped over
        // them. An empty argument and a lone "-" are refused too.
        if (arg.size() < 2 || arg.front() != '-') {
            return Wrong("nečekaný argument " + Quoted(arg) + " (program bere jen volby)");
        }
        // Without an equals sign find gives npos and substr keeps the whole argument. The view
        // points into `args`, which must stay unchanged during the parse.
        const std::string_view name = std::string_view(arg).substr(0, arg.find('='));
        const auto option = std::find_if(kOptions.begin(), kOptions.end(),
                                         [&](const Option& o) { return o.name == name; });
        if (option == kOptions.end()) return Wrong("neznámá volba " + Quoted(name));
        // Runs before the command is looked at, so "--help=x" is an error and not a request for
        // help.
        if (auto wrong = TakeValue(*option, args, i, line)) return Wrong(std::move(*wrong));
        qualified = qualified || !option->value.empty();
        // Answers with a fresh result, so "--csv --data x --help" is plain help and the earlier
        // options are dropped. An error standing before --help still wins.
        if (option->command == Command::Help || option->command == Command::Version) {
            CommandLine at_once;
            at_once.command = option->command;
            return at_once;
        }
        if (option->command != Command::Run) {
            // Two different things asked at once: doing one silently would surprise.
            if (line.command != Command::Run && line.command != option->command) {
                return Wrong("volby " + std::string(chosen) + " a " + std::string(name) +
                             " nelze spojit");
            }
            // Reached by the first command or by a repeat of the same one: --podle-rozvrhu with
            // --scheduled passes, as both mean ScheduledStart.
            line.command = option->command;
            chosen = option->name;
        }
    }
    // Checked after the loop so that the order does not matter: "--data x --pripravit" is
    // accepted, while "--data x" alone or with --csv is refused.
    if (qualified && line.command != Command::Prepare) {
        return Wrong("volby --data a --vzory patří k volbě --pripravit");
    }
    return line;
}

std::string HelpText() {
    std::string text =
        "Použití: odpocnik [VOLBA]...\n"
        "Přiměje ke krátké přestávce od počítače a vede deník jeho používání.\n"
        "Bez voleb otevře okno přestávky; k tomu potřebuje grafické sezení.\n"
        "\n"
        "Volby:\n";
    // Descriptions start after 22 characters: "  --help" takes 8 and gets 14 spaces.
    constexpr std::size_t kHelpColumn = 22;
    for (const Option& option : kOptions) {
        if (option.help.empty()) continue;
        std::string left = "  " + std::string(option.name);
        if (!option.value.empty()) left += "=" + std::string(option.value);
        // The value names hold two-byte letters: pad by characters, not bytes.
        std::size_t width = 0;
        // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "  --data=SLOŽKA" has
        // 16 bytes but 15 characters, so it gets 7 spaces.
        for (const char c : left) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // The comparison keeps the unsigned subtraction from wrapping; a left part of 22
        // characters or more is followed by a single space.
        text += left + std::string(width < kHelpColumn ? kHelpColumn - width : 1, ' ');
        for (const char c : option.help) {
            text += c;
            // Indents the continuation lines, so the help texts in the table need only bare line
            // breaks.
            if (c == '\n') text += std::string(kHelpColumn, ' ');
        }
        text += '\n';
    }
    text +=
        "\n"
        "Nastavení čte ze souboru vedle programu se jménem programu a příponou .INI,\n"
        "jinak z ~/.config/odpocnik/odpocnik.INI. Podrobnosti: man odpocnik\n";
    return text;
}

std::string VersionText() {
    return "Odpočník " + std::string(kVersion) +
           "\n"
           "Licence GPL-3.0-or-later: GNU GPL verze 3 nebo pozdější\n"
           "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
           "Toto je svobodný software: smíte jej měnit a šířit dál.\n"
           "Není poskytována ŽÁDNÁ ZÁRUKA, v rozsahu povoleném zákonem.\n";
}

std::string WrongUsageText(std::string_view error) {
    return std::string(kProgram) + ": " + std::string(error) + "\nVolby vypíše: odpocnik --help\n";
}

// Tells apart a display that was never named from one that was named but not reached, and quotes
// the name in the second case.
std::string NoGraphicalSessionText(std::string_view display) {
    const std::string start = std::string(kProgram) + ": Odpočník potřebuje grafické sezení, ale ";
    if (display.empty()) return start + "žádné nenašel (proměnná DISPLAY není nastavena).\n";
    return start + "k displeji " + Quoted(display) + " se nepřipojil.\n";
}

}  // namespace odp
