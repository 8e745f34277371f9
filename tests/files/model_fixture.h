#pragma once
// Model reader tests: a texture cache over the recording GPU, and the
// messages the readers show collected.
#include <string>
#include <vector>

#include "files/file_error.h"
#include "render/recording_fixture.h"
#include "render/tex_mgr.h"

class ModelTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        Shown().clear();
        m_previous = SetFileErrorHandler([](const std::string& text) { Shown().push_back(text); });
    }
    void TearDown() override {
        SetFileErrorHandler(m_previous);
        g_texMgr->ReleaseAll();
    }
    static std::vector<std::string>& Shown() {
        static std::vector<std::string> shown;
        return shown;
    }

    FileErrorHandler m_previous = nullptr;
};
