// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/break/notices.h"

#include <array>

namespace odp {
namespace {

// Keeps the remarks in one table and hands them out by position, bare or framed; the framed form
// goes through the bare lookup, so both share its range check. Moving an entry changes which
// remark a number gives. With fewer entries than kNoticeCount the table still compiles, but its
// tail holds null pointers.
constexpr std::array<const char*, kNoticeCount> kNotices = {
    "Přestávka slouží k odpočinku...",
    "Zacvič si, protáhni se...",
    "Nemáš žízeň?",
    "Nemáš na něco chuť?",
    "Projdi se, zacvič si...",
    "Nekoukej na mně - koukej si zacvičit!",
    "Což takhle pár kliků...",
    "Nebolí tě už oči?",
    "To tě to ještě baví?",
    "Vyvětrej ať je tu čerstvý vzduch...",
    "Nejez a nepij :]",
    "Kuk!",
    "Pracuj do noci! :]",
    "Pracuj v kuse! :]",
    "Seď křivě! :]",
    "Nepřerušuj práci! :]",
    "Práce nade vše! :]",
    "Odpočinek zdržuje! :]",
    "Makám, makám, neflákám se! :]",
    "Pracuj do roztrhání těla! :]",
    "Co na mě furt koukáš?",
    "Je přestávka - koukej jít pryč!",
    "Nuda, co?",
    "Vem si nějaké ovoce...",
    "Taky už tě to nebaví?",
    "Marš pryč!",
    "Huš! Je přestávka...",
    "Vem si švihadlo ty kašpare!",
    "Popadni činky a posiluj!",
    "Což pár výponů na špičkách?",
    "Pár sedů lehů by ti neškodilo...",
    "Co na to pořád civíš? Koukej cvičit!",
    "Zkus nějaký ten cvik na záda...",
    "Taky už jsi unavenej?",
};

}  // namespace

// Outside 0 to 33 the result is an empty text, never null, so FramedNotice can append it
// unchecked.
const char* NoticeText(int number) {
    return number >= 0 && number < kNoticeCount ? kNotices[number] : "";
}

std::string FramedNotice(int number) {
    return std::string("- - - ") + NoticeText(number) + "  - - -";
}

}  // namespace odp
