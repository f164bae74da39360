// SPDX-License-Identifier: GPL-3.0-or-later
// The peak resident memory of the built program printing the diary (--statistiky,
// --historie, --csv) on a log of about 4 MB, beside --version, which reads no diary. Each
// option runs a copy of the program in a folder of its own whose settings file names the
// folder as the data directory; the figure is the kernel's peak for that process.
//   bench_diary_options PROGRAM [MEGABYTES] [RUNS]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_log.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Peak resident memory in kB of one run, standard output thrown away; -1 when it failed.
long PeakKb(const std::string& program, const char* option) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execl(program.c_str(), program.c_str(), option, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage = {};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [MEGABYTES] [RUNS]\n", argv[0]);
        return 2;
    }
    const double megabytes = argc > 2 ? std::atof(argv[2]) : 4.0;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    char pattern[] = "/tmp/odp-bench-diary.XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const fs::path dir = pattern;
    const std::string program = dir / "odpocnik";
    fs::copy_file(argv[1], program);
    WriteFile(dir / "odpocnik.INI", "[Systemove]\r\ncesta=" + dir.string() + "/\r\n");
    const std::string log = MakeLog(static_cast<int>(megabytes * 1e6 / 27));
    WriteFile(dir / "statistika.odn", log);
    std::printf("log: %zu bytes; peak resident memory, median of %d runs\n", log.size(), runs);

    int failed = 0;
    for (const char* option : {"--version", "--csv", "--historie", "--statistiky"}) {
        std::vector<long> peaks;
        for (int run = 0; run < runs; ++run) peaks.push_back(PeakKb(program, option));
        std::sort(peaks.begin(), peaks.end());
        const long median = peaks[peaks.size() / 2];
        if (peaks.front() < 0) ++failed;
        std::printf("%-13s %8.1f MB\n", option, median / 1024.0);
    }
    fs::remove_all(dir);
    return failed == 0 ? 0 : 1;
}
