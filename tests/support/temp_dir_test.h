// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test with a folder of its own: empty at the start, removed at the end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

namespace odp::testing {

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override;  // calls Reset()
    void TearDown() override;
    // Empties the folder; a test that needs files from the start adds them here. Called
    // again, it starts the next case of a table afresh.
    virtual void Reset();

    // A file in the folder, as the core takes paths.
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // The folder as the core takes a data folder: with the trailing slash.
    std::string DataDir() const { return dir_.string() + "/"; }
    void Put(const std::string& name, const std::string& bytes) const;
    std::string Get(const std::string& name) const;  // empty when missing
    // The names in the folder, or in `folder` below it.
    std::set<std::string> Names(const std::filesystem::path& folder = {}) const;

    std::filesystem::path dir_;
};

// Sets the file creation mask for as long as it lives.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t old_;
};

}  // namespace odp::testing
