// SPDX-License-Identifier: GPL-3.0-or-later
#include "temp_dir_test.h"

#include <unistd.h>

#include "file_bytes.h"

namespace fs = std::filesystem;

namespace odp::testing {

// Gives each test a folder path built from the process id and the test's names, then leaves the
// filling to Reset, which is virtual, so an override's files are there before the test body runs.
// Reset deletes before it creates, which also clears leftovers at the same path.
void TempDirTest::SetUp() {
    // Named after the process and the test, so that runs side by side never share one.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("odp-" + std::to_string(::getpid()) + "-" +
                                        test->test_suite_name() + "-" + test->name());
    Reset();
}

void TempDirTest::TearDown() { fs::remove_all(dir_); }

void TempDirTest::Reset() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

void TempDirTest::Put(const std::string& name, const std::string& bytes) const {
    WriteBytes(dir_ / name, bytes);
}

std::string TempDirTest::Get(const std::string& name) const { return ReadBytes(dir_ / name); }

std::set<std::string> TempDirTest::Names(const fs::path& folder) const {
    std::set<std::string> names;
    // Lists one level only; a subfolder appears by its own name, without its contents.
    for (const auto& entry : fs::directory_iterator(dir_ / folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace odp::testing
