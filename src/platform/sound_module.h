#pragma once
// The sound module: the Qt Multimedia side of the music player and of the end sound. It is a
// plugin that the program loads on the first sound, so that a start, which usually plays
// nothing, does not map the whole sound system. Plain C++ crosses the boundary: no Qt
// meta-object is shared between the program and the plugin.
#include <QString>
#include <functional>
#include <memory>

// One music file, loaded and ready to play.
class MusicTrack {
public:
    enum class Playback { Stopped, Playing, Paused };

    virtual ~MusicTrack() = default;
    virtual void Play() = 0;  // from the current position
    virtual void Pause() = 0;
    virtual void SeekToStart() = 0;
    virtual Playback playback() const = 0;
    virtual qint64 positionMs() const = 0;
};

// The end sound, played in the background.
class EndSound {
public:
    virtual ~EndSound() = default;
    // False when there is no audio device to play on. A file that turns out unplayable later
    // gives the desktop's bell.
    virtual bool Play(const QString& path) = 0;
};

class SoundModule {
public:
    virtual ~SoundModule() = default;
    // Loads the file, waiting (with events, but no user input) at most `timeout_ms`; null when
    // it cannot be played. `changed` is called whenever playback starts, pauses or stops.
    virtual std::unique_ptr<MusicTrack> LoadMusic(const QString& path, int timeout_ms,
                                                  std::function<void()> changed) = 0;
    virtual std::unique_ptr<EndSound> CreateEndSound() = 0;
};

// The plugin's one entry point: the module of the process, alive until it ends.
extern "C" SoundModule* odp_sound_module();
inline constexpr char kSoundModuleEntry[] = "odp_sound_module";

// Where the program gets its sound module from; null when there is none.
using SoundModuleSource = std::function<SoundModule*()>;

// The plugin beside the executable (a build folder) or in the program's library folder (an
// installation), loaded on the first call.
SoundModule* SoundModuleNextToProgram();
// The plugin in the given file; null, with a warning, when it cannot be loaded.
SoundModule* LoadSoundModuleFrom(const QString& file);
