// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of the data directory. A file's path is DataDir followed directly by its name:
// no separator is added, "cesta" carries its own.
namespace odp {

inline constexpr char kLastRunFileName[] = "odpocnik.dat";
inline constexpr char kLogFileName[] = "statistika.odn";
inline constexpr char kPostponeFileName[] = "odlozene.odn";
inline constexpr char kNotesFileName[] = "aktualne.txt";
inline constexpr char kTipFileName[] = "tip.odn";
inline constexpr char kQuoteFileName[] = "citaty.odn";
inline constexpr char kHelpFileName[] = "odpocnik.hlp";
inline constexpr char kMusicFileName[] = "hudba.wav";
inline constexpr char kEndSoundFileName[] = "konec.wav";

}  // namespace odp
