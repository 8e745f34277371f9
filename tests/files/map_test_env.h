#pragma once
// Shared set-up of the map reader tests: the messages the readers show are
// collected, and the data folder is a private temporary folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/file_mgr.h"
#include "temp_dir.h"

class MapReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.Path().empty());
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder(m_dir.Path());
        Shown().clear();
        m_previous = SetFileErrorHandler([](const std::string& text) { Shown().push_back(text); });
    }
    void TearDown() override {
        SetFileErrorHandler(m_previous);
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder("");
    }
    // Writes a loose file below the data folder.
    void WriteData(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(m_dir.Write("data/" + name, std::string(bytes.begin(), bytes.end())));
    }
    static std::vector<std::string>& Shown() {
        static std::vector<std::string> shown;
        return shown;
    }

    TempDir m_dir;
    FileErrorHandler m_previous = nullptr;
};

// The file cut to `size` bytes.
inline std::vector<uint8_t> Prefix(const std::vector<uint8_t>& file, size_t size) {
    return std::vector<uint8_t>(file.begin(), file.begin() + ptrdiff_t(size));
}

// Overwrites the 32-bit little-endian value at `offset`.
inline void Patch32(std::vector<uint8_t>& file, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) file[offset + size_t(i)] = uint8_t(value >> (8 * i));
}
