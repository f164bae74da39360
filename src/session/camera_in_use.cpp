// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/camera_in_use.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

namespace {

// Finds out whether another process of the user holds a camera by reading where the links in each
// process's fd folder point. LookForCamera returns at once when the device folder has no camera;
// otherwise UserProcesses lists the candidates and one FileReader goes through them in rounds,
// with a Pending per process carrying the place reached from one round to the next. A camera found
// or a deadline passed ends the whole look. CameraLookout runs this on a thread and hands over the
// result once that thread is joined.
bool AllDigits(std::string_view name) {
    return !name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos;
}

// The digits must follow and be all that follows: "video0" passes, "video" and "video0a" do not.
bool IsCameraName(std::string_view name) {
    constexpr std::string_view kVideo = "video";
    return name.substr(0, kVideo.size()) == kVideo && AllDigits(name.substr(kVideo.size()));
}

// Fd and NextNumber need an open stream, so a caller tests Open first. The name NextNumber returns
// lies in readdir's buffer: use it before the next call and while the Directory lives.
class Directory {
public:
    explicit Directory(const std::string& path) : dir_(::opendir(path.c_str())) {}
    ~Directory() {
        if (dir_ != nullptr) ::closedir(dir_);
    }
    // A copy would close the same stream a second time.
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    bool Open() const { return dir_ != nullptr; }
    int Fd() const { return ::dirfd(dir_); }
    // The next entry's name that is all digits (a process, an open file); null at the end.
    const char* NextNumber() {
        while (const dirent* entry = ::readdir(dir_)) {
            if (AllDigits(entry->d_name)) return entry->d_name;
        }
        return nullptr;
    }

private:
    DIR* dir_;
};

bool AnyCamera(const std::string& dev_root) {
    DIR* dev = ::opendir(dev_root.c_str());
    if (dev == nullptr) return false;
    bool any = false;
    while (const dirent* entry = ::readdir(dev)) {
        if (IsCameraName(entry->d_name)) {
            any = true;
            break;
        }
    }
    ::closedir(dev);
    return any;
}

std::vector<long> UserProcesses(const CameraScan& scan) {
    std::vector<long> pids;
    Directory processes(scan.proc_root);
    if (!processes.Open()) return pids;
    while (const char* name = processes.NextNumber()) {
        const long pid = std::strtol(name, nullptr, 10);
        if (pid == scan.own_pid) continue;
        struct stat owner = {};
        // A process that ended since readdir named it fails here and is skipped like another
        // user's.
        if (::fstatat(processes.Fd(), name, &owner, 0) != 0 || owner.st_uid != scan.own_uid) {
            continue;
        }
        pids.push_back(pid);
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

// A process to read on, from the open file after `read_through` on.
struct Pending {
    long pid = 0;
    // Below every descriptor, so the first round starts at 0.
    long read_through = -1;
};

// Camera and CutShort end the look for all processes, More keeps this one for the next round, Done
// drops it.
enum class Outcome { Camera, CutShort, More, Done };

// Reads one process's open files after `pending.read_through`, at most `limit` of them.
class FileReader {
public:
    FileReader(const CameraScan& scan, const LookDeadline& deadline, CameraLook& look)
        : prefix_(scan.dev_root + "/video"),
          proc_root_(scan.proc_root),
          deadline_(deadline),
          look_(look),
          // Long enough for the prefix and any number: a longer name is no camera.
          target_(prefix_.size() + std::numeric_limits<long>::digits10 + 2, '\0') {}

    // The folder is opened anew each round, so the place is kept as a descriptor number: after a
    // round that ended at 255, the next skips 0 to 255. This counts on /proc listing descriptors
    // in ascending order, since a lower one listed later would be passed over.
    Outcome Read(Pending& pending, std::size_t limit) {
        if (deadline_.Passed()) return Outcome::CutShort;
        Directory fds(proc_root_ + '/' + std::to_string(pending.pid) + "/fd");
        if (!fds.Open()) return Outcome::Done;  // ended meanwhile, or not ours to read
        std::size_t read = 0;
        while (const char* name = fds.NextNumber()) {
            const long fd = std::strtol(name, nullptr, 10);
            if (fd <= pending.read_through) continue;
            // Tested only once a further file has turned up: with a limit of 256, a process with
            // exactly 256 files is Done, one with 257 is More.
            if (read == limit) return Outcome::More;
            // The count runs on across processes, so many small ones also reach the clock.
            if (++look_.files_read % kCameraFilesPerClockLook == 0 && deadline_.Passed()) {
                return Outcome::CutShort;
            }
            ++read;
            pending.read_through = fd;
            if (IsCamera(fds.Fd(), name)) return Outcome::Camera;
        }
        return Outcome::Done;
    }

private:
    bool IsCamera(int folder, const char* name) {
        const ssize_t length = ::readlinkat(folder, name, target_.data(), target_.size());
        // readlinkat cuts a long target without saying so; a full buffer may hold only part of a
        // name. For "/dev/video" and a 64-bit long the buffer has 10 + 18 + 2 = 30 bytes.
        if (length <= 0 || static_cast<std::size_t>(length) == target_.size()) return false;
        const std::string_view target(target_.data(), static_cast<std::size_t>(length));
        return target.substr(0, prefix_.size()) == prefix_ &&
               AllDigits(target.substr(prefix_.size()));
    }

    std::string prefix_;
    std::string proc_root_;
    const LookDeadline& deadline_;
    CameraLook& look_;
    std::string target_;
};

}  // namespace

CameraLook LookForCamera(const CameraScan& scan, const LookDeadline& deadline) {
    CameraLook look;
    // No camera device, no camera held: most computers without one read nothing at all.
    if (!AnyCamera(scan.dev_root)) return look;
    std::vector<Pending> pending;
    for (const long pid : UserProcesses(scan)) pending.push_back({pid});
    FileReader reader(scan, deadline, look);
    // Rounds of growing length: a process with thousands of open files is read through
    // only after every process with fewer.
    constexpr std::array<std::size_t, 3> kRounds{kCameraFirstRoundFiles,
                                                 16 * kCameraFirstRoundFiles,
                                                 std::numeric_limits<std::size_t>::max()};
    // With a first round of 256, a process with 5000 files has 256 read, then 4096, then the last
    // 648.
    for (const std::size_t limit : kRounds) {
        std::vector<Pending> more;
        // By reference, because Read moves read_through on and the copy put into `more` must carry
        // it.
        for (Pending& process : pending) {
            switch (reader.Read(process, limit)) {
                case Outcome::Camera:
                    look.in_use = true;
                    return look;
                case Outcome::CutShort:
                    look.cut_short = true;
                    return look;
                case Outcome::More:
                    more.push_back(process);
                    break;
                case Outcome::Done:
                    break;
            }
        }
        pending = std::move(more);
    }
    return look;
}

// The thread has its own copy of the deadline but writes look_ through `this`, so the object must
// stay where it was built.
CameraLookout::CameraLookout(pid_t own_pid, const LookDeadline& deadline)
    : scan_([this, own_pid, deadline] {
          look_ = LookForCamera({"/proc", "/dev", ::getuid(), own_pid}, deadline);
      }) {}

bool CameraLookout::Answer(odp::LookTrouble& trouble) {
    // look_ belongs to the thread until this join. A second call finds nothing to join and gives
    // the same answer.
    if (scan_.joinable()) scan_.join();
    if (look_.cut_short) trouble.cut_short.emplace_back("kamera (/proc/*/fd)");
    return look_.in_use;
}
