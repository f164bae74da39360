// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound helper's players over GStreamer: one music file at a time, loaded paused and
// then played, paused and sought as the program asks, and the end sound, played once in
// the background. Everything here runs on the helper's main loop; GStreamer's own
// threads only post to the buses watched there.
#include <gst/gst.h>

#include <functional>
#include <memory>

#include "core/sound/sound_protocol.h"

namespace odp::sound {

class Player {
public:
    using Reply = std::function<void(const Message&)>;

    explicit Player(Reply reply);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void Handle(const Message& message);

private:
    struct Pipeline;

    // A playbin for `uri` playing into `sink` (whose reference it takes), its bus watched;
    // null when there is no playbin.
    std::unique_ptr<Pipeline> MakePipeline(const char* name, const std::string& uri,
                                           GstElement* sink);
    void OpenMusic(uint32_t id, const std::string& uri);
    void PlayChime(const std::string& uri);
    // The music's pipeline when `id` names the file it holds.
    GstElement* Music(uint32_t id) const;
    void OnBus(Pipeline& pipeline, GstMessage* message);
    static gboolean BusCallback(GstBus* bus, GstMessage* message, gpointer data);

    Reply reply_;
    std::unique_ptr<Pipeline> music_;
    std::unique_ptr<Pipeline> chime_;
};

}  // namespace odp::sound
