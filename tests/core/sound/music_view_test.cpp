// SPDX-License-Identifier: GPL-3.0-or-later
// The window's view of the music in the sound helper: what each step sends, and what the
// user sees, in scenarios written as tables. "<- verb" is news from the helper about the
// current file, "<- verb stale" about the file before it.
#include "core/sound/music_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using odp::sound::Message;
using odp::sound::MusicView;
using Phase = MusicView::Phase;
using Playback = MusicView::Playback;

// One line of a scenario: an action in the words `Do` understands, and the exact text that `Sent`
// must give for the reaction. An empty `sent` is a demand too: the step must send nothing.
struct Step {
    std::string action;
    std::string sent;  // the messages sent, "; " between them
};

// A scenario starts from a new view and runs its steps in order. What each step sends is checked
// at that step; `phase` and `playback` are compared once, after the last one.
struct Scenario {
    const char* name;
    std::vector<Step> steps;
    Phase phase;
    Playback playback;
    int failures;  // how many steps reported a failed load
};

// Joins the messages in sending order, each in its protocol form, so one string comparison checks
// verb, file number, argument and order together. No message gives "", one gives "play 1", two
// would give "close 1; play 2".
std::string Sent(const MusicView::Reaction& reaction) {
    std::string text;
    for (const Message& message : reaction.send) {
        if (!text.empty()) text += "; ";
        text += odp::sound::Format(message);
    }
    return text;
}

// Turns the words of a table into one call on the view. The view must be the same for a whole
// scenario, as the meaning of an action depends on the steps before it.
MusicView::Reaction Do(MusicView& view, const std::string& action) {
    if (action == "open a") return view.Open("file:///a.wav");
    if (action == "open b") return view.Open("file:///b.mid");
    if (action == "later a") return view.OpenLater("file:///a.wav");
    if (action == "close") return view.Close();
    if (action == "play") return view.Play();
    if (action == "pause") return view.Pause();
    if (action == "resume") return view.Resume();
    if (action == "seek") return view.SeekToStart();
    if (action == "ask") return view.AskPosition();
    if (action == "lost") return view.OnHelperLost();
    // `rfind` with position 0 can match only at the very start, so this is a prefix test.
    if (action.rfind("<- ", 0) == 0) {
        std::string verb = action.substr(3);
        // The number is taken from the view at this moment, so plain news always fits the file it
        // has now, however many were opened before.
        uint32_t id = view.id();
        // A second word makes the news stale: the verb is cut at the space and the number goes one
        // down. With file 2 open, "<- failed stale" becomes the verb "failed" for file 1.
        if (const size_t space = verb.find(' '); space != std::string::npos) {
            verb.resize(space);
            --id;
        }
        return view.OnMessage({verb, id, {}});
    }
    // The empty reaction below would pass for a step that expects nothing sent, so a mistyped
    // action has to fail here by itself.
    ADD_FAILURE() << "unknown action " << action;
    return {};
}

// File numbers are written out, as each scenario counts from a new view. Opening at once sends
// "open 1"; opening for later sends nothing, and the first play then sends "open 2", so the load
// has a number of its own. After a lost helper the next load is expected as 3.
const Scenario kScenarios[] = {
    {"a file loads and plays from the start",
     {{"open a", "open 1 file:///a.wav"},
      {"<- loaded", ""},
      {"seek", "seek0 1"},
      {"play", "play 1"},
      {"<- playing", ""}},
     Phase::Loaded,
     Playback::Playing,
     0},
    {"pause and resume once loaded",
     {{"open a", "open 1 file:///a.wav"},
      {"<- loaded", ""},
      {"play", "play 1"},
      {"pause", "pause 1"},
      {"pause", ""},
      {"resume", "play 1"},
      {"pause", "pause 1"}},
     Phase::Loaded,
     Playback::Paused,
     0},
    {"play while loading is applied when loaded",
     {{"open a", "open 1 file:///a.wav"}, {"seek", ""}, {"play", ""}, {"<- loaded", "play 1"}},
     Phase::Loaded,
     Playback::Playing,
     0},
    {"a pause while loading keeps the music paused when loaded",
     {{"later a", ""},
      {"seek", ""},
      {"play", "open 2 file:///a.wav"},
      {"pause", ""},
      {"<- loaded", ""}},
     Phase::Loaded,
     Playback::Paused,
     0},
    {"two pauses while loading, the second one is no resume",
     {{"later a", ""},
      {"play", "open 2 file:///a.wav"},
      {"pause", ""},
      {"pause", ""},
      {"<- loaded", ""}},
     Phase::Loaded,
     Playback::Paused,
     0},
    {"resume while loading plays when loaded",
     {{"later a", ""},
      {"play", "open 2 file:///a.wav"},
      {"pause", ""},
      {"resume", ""},
      {"<- loaded", "play 2"}},
     Phase::Loaded,
     Playback::Playing,
     0},
    {"a file opened for later loads on the first play only",
     {{"later a", ""},
      {"pause", ""},
      {"resume", ""},
      {"seek", ""},
      {"ask", ""},
      {"play", "open 2 file:///a.wav"},
      {"play", ""}},
     Phase::Loading,
     Playback::Playing,
     0},
    {"a failed load leaves no file, and buttons do nothing",
     {{"open a", "open 1 file:///a.wav"},
      {"play", ""},
      {"<- failed", ""},
      {"play", ""},
      {"pause", ""},
      {"seek", ""}},
     Phase::Failed,
     Playback::Stopped,
     1},
    {"news of a replaced file is ignored",
     {{"open a", "open 1 file:///a.wav"},
      {"open b", "open 2 file:///b.mid"},
      {"<- failed stale", ""},
      {"<- loaded stale", ""},
      {"<- loaded", ""}},
     Phase::Loaded,
     Playback::Stopped,
     0},
    {"a new file stops the one playing",
     {{"open a", "open 1 file:///a.wav"},
      {"<- loaded", ""},
      {"play", "play 1"},
      {"open b", "open 2 file:///b.mid"}},
     Phase::Loading,
     Playback::Stopped,
     0},
    {"the end of the file stops it; play starts it again",
     {{"open a", "open 1 file:///a.wav"},
      {"<- loaded", ""},
      {"play", "play 1"},
      {"<- ended", ""},
      {"pause", ""},
      {"seek", "seek0 1"},
      {"play", "play 1"}},
     Phase::Loaded,
     Playback::Playing,
     0},
    {"the helper lost while loading: the file failed",
     {{"open a", "open 1 file:///a.wav"}, {"play", ""}, {"lost", ""}},
     Phase::Failed,
     Playback::Stopped,
     1},
    {"the helper lost while playing: the next play loads again",
     {{"open a", "open 1 file:///a.wav"},
      {"<- loaded", ""},
      {"play", "play 1"},
      {"lost", ""},
      {"<- ended stale", ""},
      {"play", "open 3 file:///a.wav"},
      {"<- loaded", "play 3"}},
     Phase::Loaded,
     Playback::Playing,
     0},
    {"closing forgets the file in the helper too",
     {{"open a", "open 1 file:///a.wav"},
      {"close", "close 1"},
      {"<- loaded stale", ""},
      {"play", ""},
      {"close", ""}},
     Phase::NoFile,
     Playback::Stopped,
     0},
    {"the position is asked of a loaded file only",
     {{"open a", "open 1 file:///a.wav"}, {"ask", ""}, {"<- loaded", ""}, {"ask", "position 1"}},
     Phase::Loaded,
     Playback::Stopped,
     0},
};

TEST(MusicView, Scenarios) {
    for (const Scenario& scenario : kScenarios) {
        // All scenarios share the checks below, so a failure needs this name to tell which table
        // it came from.
        SCOPED_TRACE(scenario.name);
        MusicView view;
        int failures = 0;
        for (const Step& step : scenario.steps) {
            const MusicView::Reaction reaction = Do(view, step.action);
            // A mismatch doesn't stop the run: the later steps still go to the same view, so one
            // wrong step may bring further failures after it.
            EXPECT_EQ(Sent(reaction), step.sent) << step.action;
            // Summed over all steps, so a failure reported twice shows as well as one never
            // reported. In "a failed load leaves no file" the news gives 1 and the three buttons
            // after it must add nothing.
            failures += reaction.failed;
        }
        EXPECT_EQ(view.phase(), scenario.phase);
        EXPECT_EQ(view.playback(), scenario.playback);
        EXPECT_EQ(failures, scenario.failures);
    }
}

// Every change the buttons must follow is reported, and nothing else.
TEST(MusicView, ReportsChanges) {
    // One view goes through all the calls below, and each expectation rests on the state the
    // earlier ones left, so their order matters.
    MusicView view;
    // With no file there is nothing to pause.
    EXPECT_FALSE(view.Pause().changed);
    EXPECT_TRUE(view.OpenLater("file:///a.wav").changed);
    // The first play changes what the buttons show though the file is still loading; the same play
    // again changes nothing.
    EXPECT_TRUE(view.Play().changed);
    EXPECT_FALSE(view.Play().changed);
    EXPECT_FALSE(view.SeekToStart().changed);
    // The number is asked of the view here, after the play that started the load; one remembered
    // from `OpenLater` could be that of an earlier file.
    EXPECT_TRUE(view.OnMessage({odp::sound::kLoaded, view.id(), {}}).changed);
    // The view has counted as playing since `Play`, so the helper's word that it plays is no
    // change.
    EXPECT_FALSE(view.OnMessage({odp::sound::kPlaying, view.id(), {}}).changed);
    EXPECT_TRUE(view.Pause().changed);
    EXPECT_TRUE(view.Close().changed);
    // The file is already gone, so a second close has nothing to report.
    EXPECT_FALSE(view.Close().changed);
}

}  // namespace
