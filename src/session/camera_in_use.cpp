// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/camera_in_use.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace {

bool AllDigits(std::string_view name) {
    return !name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos;
}

bool HoldsVideoDevice(const std::string& fd_folder) {
    DIR* fds = ::opendir(fd_folder.c_str());
    if (fds == nullptr) return false;
    bool holds = false;
    constexpr std::string_view kVideo = "/dev/video";
    std::array<char, 64> target{};
    while (const dirent* entry = ::readdir(fds)) {
        if (!AllDigits(entry->d_name)) continue;
        const std::string link = fd_folder + '/' + entry->d_name;
        const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
        if (length <= 0) continue;
        const std::string_view name(target.data(), static_cast<std::size_t>(length));
        if (name.substr(0, kVideo.size()) == kVideo && AllDigits(name.substr(kVideo.size()))) {
            holds = true;
            break;
        }
    }
    ::closedir(fds);
    return holds;
}

}  // namespace

bool CameraInUse(const std::string& proc_root, uid_t own_uid, pid_t own_pid) {
    DIR* processes = ::opendir(proc_root.c_str());
    if (processes == nullptr) return false;
    bool in_use = false;
    while (const dirent* entry = ::readdir(processes)) {
        if (!AllDigits(entry->d_name)) continue;
        if (std::strtol(entry->d_name, nullptr, 10) == own_pid) continue;
        const std::string folder = proc_root + '/' + entry->d_name;
        struct stat owner = {};
        if (::stat(folder.c_str(), &owner) != 0 || owner.st_uid != own_uid) continue;
        if (HoldsVideoDevice(folder + "/fd")) {
            in_use = true;
            break;
        }
    }
    ::closedir(processes);
    return in_use;
}
