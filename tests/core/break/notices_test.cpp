// SPDX-License-Identifier: GPL-3.0-or-later
// The status remarks, every one to the letter, and their frames.
#include "core/break/notices.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Pins the remarks by index, then the frame put round two of them. The order matters as much as
// the wording, since callers pick a remark by its number alone.
TEST(Notices, EveryRemarkToTheLetter) {
    // The array is sized by kNoticeCount: one text too many does not compile, and one too few
    // leaves an empty string at the end that no real remark matches.
    const std::array<std::string, odp::kNoticeCount> expected = {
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
    for (int i = 0; i < odp::kNoticeCount; ++i) EXPECT_EQ(odp::NoticeText(i), expected[i]) << i;
    // Indexes run from 0 to kNoticeCount - 1; one past either end gives an empty string, not a
    // null pointer.
    EXPECT_STREQ(odp::NoticeText(odp::kNoticeCount), "");
    EXPECT_STREQ(odp::NoticeText(-1), "");
}

TEST(Notices, FramedAsTheStatusLineShowsThem) {
    // Index 11 is the twelfth remark. Two spaces follow the text, but only one precedes it.
    EXPECT_EQ(odp::FramedNotice(11), "- - - Kuk!  - - -");
    EXPECT_EQ(odp::FramedNotice(22), "- - - Nuda, co?  - - -");
}

}  // namespace
