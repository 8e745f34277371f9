#pragma once
// A test fixture that records the texts the readers show (through the file
// error handler) instead of printing them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/file_error.h"

class ShownTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Shown().clear();
        m_previous = SetFileErrorHandler(Record);
    }
    void TearDown() override { SetFileErrorHandler(m_previous); }

    // What was shown since the test began (or since the test cleared it).
    static std::vector<std::string>& Shown() {
        static std::vector<std::string> texts;
        return texts;
    }

private:
    static void Record(const std::string& text) { Shown().push_back(text); }
    FileErrorHandler m_previous = nullptr;
};
