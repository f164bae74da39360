// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_helper/player.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/sound/music_header.h"
#include "sound_helper/network_guard.h"

namespace odp::sound {

namespace {

// playbin's flags: audio only (no video window, no subtitles), volume in software.
constexpr unsigned kAudioOnly = 0x2 | 0x10;

// The first bytes of a regular file; nothing of anything else, which a decoder would wait
// on for good (a pipe, a device).
std::string HeadOfRegularFile(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat info = {};
    char buffer[kMusicHeaderSize];
    size_t done = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        while (done < sizeof buffer) {
            const ssize_t n = ::read(fd, buffer + done, sizeof buffer - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += size_t(n);
        }
    }
    ::close(fd);
    return std::string(buffer, done);
}

// Only WAV and MIDI files, told by their first bytes as the music found at start is: what
// else the framework would take includes playlists whose parts it fetches.
bool IsPlayableFile(const std::string& uri) {
    gchar* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
    if (!path) return false;
    const std::string head = HeadOfRegularFile(path);
    g_free(path);
    return HasMusicHeader(head);
}

// The sound server's sink, else the sound card's, else one that plays into nothing at the
// pace of the music, so that a machine without sound still plays, pauses and ends silently.
GstElement* MakeAudioSink(bool* audible) {
    for (const char* name : {"pulsesink", "alsasink"}) {
        GstElement* sink = gst_element_factory_make(name, nullptr);
        if (!sink) continue;
        gst_object_ref_sink(sink);
        const bool opens = gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS;
        gst_element_set_state(sink, GST_STATE_NULL);
        if (opens) {
            *audible = true;
            return sink;
        }
        gst_object_unref(sink);
    }
    *audible = false;
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    gst_object_ref_sink(sink);
    g_object_set(sink, "sync", TRUE, nullptr);
    return sink;
}

}  // namespace

struct Player::Pipeline {
    Player* owner = nullptr;
    GstElement* bin = nullptr;
    uint32_t id = 0;
    bool chime = false;
    bool loaded = false;

    ~Pipeline() {
        if (!bin) return;
        GstBus* bus = gst_element_get_bus(bin);
        gst_bus_remove_watch(bus);
        gst_object_unref(bus);
        gst_element_set_state(bin, GST_STATE_NULL);
        gst_object_unref(bin);
    }
};

Player::Player(Reply reply) : reply_(std::move(reply)) {}

Player::~Player() = default;

void Player::Handle(const Message& message) {
    const std::string& verb = message.verb;
    if (verb == kOpen) {
        OpenMusic(message.id, message.arg);
    } else if (verb == kChime) {
        PlayChime(message.arg);
    } else if (verb == kClose) {
        if (Music(message.id)) music_.reset();
    } else if (GstElement* music = Music(message.id)) {
        if (verb == kPlay) {
            gst_element_set_state(music, GST_STATE_PLAYING);
        } else if (verb == kPause) {
            gst_element_set_state(music, GST_STATE_PAUSED);
        } else if (verb == kSeekToStart) {
            gst_element_seek_simple(music, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, 0);
        } else if (verb == kPosition) {
            gint64 position = 0;
            if (!gst_element_query_position(music, GST_FORMAT_TIME, &position)) position = 0;
            reply_({kPosition, message.id, std::to_string(position / GST_MSECOND)});
        }
    }
}

GstElement* Player::Music(uint32_t id) const {
    return music_ && music_->id == id && music_->loaded ? music_->bin : nullptr;
}

std::unique_ptr<Player::Pipeline> Player::MakePipeline(const char* name, const std::string& uri,
                                                       GstElement* sink) {
    auto pipeline = std::make_unique<Pipeline>();
    pipeline->owner = this;
    pipeline->bin = gst_element_factory_make("playbin", name);
    if (!pipeline->bin) {
        gst_object_unref(sink);
        return nullptr;
    }
    gst_object_ref_sink(pipeline->bin);
    RefuseNetworkElements(pipeline->bin);
    g_object_set(pipeline->bin, "uri", uri.c_str(), "flags", kAudioOnly, "audio-sink", sink,
                 nullptr);
    gst_object_unref(sink);
    GstBus* bus = gst_element_get_bus(pipeline->bin);
    gst_bus_add_watch(bus, &Player::BusCallback, pipeline.get());
    gst_object_unref(bus);
    return pipeline;
}

void Player::OpenMusic(uint32_t id, const std::string& uri) {
    music_.reset();
    bool audible = false;
    if (IsPlayableFile(uri)) music_ = MakePipeline("music", uri, MakeAudioSink(&audible));
    // Loaded once it has prerolled: paused at the start, ready to play at once.
    if (music_) {
        music_->id = id;
        if (gst_element_set_state(music_->bin, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE) {
            return;
        }
        music_.reset();
    }
    reply_({kFailed, id, {}});
}

void Player::PlayChime(const std::string& uri) {
    chime_.reset();
    bool audible = false;
    GstElement* sink = IsPlayableFile(uri) ? MakeAudioSink(&audible) : nullptr;
    // Where nothing can be heard, the program rings the desktop's bell instead.
    if (audible)
        chime_ = MakePipeline("chime", uri, sink);
    else if (sink)
        gst_object_unref(sink);
    if (chime_) {
        chime_->chime = true;
        if (gst_element_set_state(chime_->bin, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) {
            return;
        }
        chime_.reset();
    }
    reply_({kChimeFailed, 0, {}});
}

gboolean Player::BusCallback(GstBus*, GstMessage* message, gpointer data) {
    auto* pipeline = static_cast<Pipeline*>(data);
    pipeline->owner->OnBus(*pipeline, message);
    return TRUE;  // a pipeline that goes removes its own watch
}

void Player::OnBus(Pipeline& pipeline, GstMessage* message) {
    const uint32_t id = pipeline.id;
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ERROR:
            if (pipeline.chime) {
                chime_.reset();
                reply_({kChimeFailed, 0, {}});
            } else if (!pipeline.loaded) {
                music_.reset();
                reply_({kFailed, id, {}});
            } else {
                // Broken off in the middle: stopped, and played again from the start.
                gst_element_set_state(pipeline.bin, GST_STATE_NULL);
                reply_({kEnded, id, {}});
            }
            return;
        case GST_MESSAGE_EOS:
            if (pipeline.chime) {
                chime_.reset();
            } else {
                reply_({kEnded, id, {}});
            }
            return;
        case GST_MESSAGE_ASYNC_DONE:
            if (!pipeline.chime && !pipeline.loaded) {
                pipeline.loaded = true;
                reply_({kLoaded, id, {}});
            }
            return;
        case GST_MESSAGE_STATE_CHANGED: {
            if (pipeline.chime || GST_MESSAGE_SRC(message) != GST_OBJECT(pipeline.bin)) return;
            GstState old_state, new_state;
            gst_message_parse_state_changed(message, &old_state, &new_state, nullptr);
            if (new_state == GST_STATE_PLAYING && old_state != GST_STATE_PLAYING) {
                reply_({kPlaying, id, {}});
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace odp::sound
