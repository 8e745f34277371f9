#pragma once
// The data scripts' neighbours for window tests: the message table as the
// lookups read it, and a script error reported as a failure of the test.
#include <gtest/gtest.h>

#include <string>

#include "data/lua/neighbours.h"
#include "text/msg_str.h"

namespace windows_test {

struct TableTexts final : IDataText {
    std::string MsgStr(int id) override { return ::MsgStr(id); }
    int ServiceType() override { return 0; }
    unsigned CodePage() override { return 949; }
};

struct FailingDialogs final : IDataDialogs {
    void MessageBox(const std::string& caption, const std::string& text) override {
        ADD_FAILURE() << caption << ": " << text;
    }
    void ErrorBox(const std::string& text) override { ADD_FAILURE() << text; }
};

} // namespace windows_test
