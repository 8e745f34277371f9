// The skill tree on the real device (offscreen GL): a cell the player can
// raise stands on its light blue box (0xF0C4AF as 0xBBGGRR), a learned
// skill without points on a white one.
#include <gtest/gtest.h>

#include <vector>

#include "../render/gl_fixture.h"
#include "files/file_error.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/skills/skill_tree_wnd.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using Gl = GlDevice;

// The same light blue as 0xF0C4AF with its bytes in reverse order, because the pixel read back is
// compared as 0xRRGGBB.
constexpr uint32_t kRaisableRgb = 0xAFC4F0, kWhiteRgb = 0xFFFFFF;

struct NoNeighbours final : ISkillTreeNeighbours {
    bool ConfirmApply(const char*) override { return false; }
    void StartSkillDrag(int, const std::string&, int) override {}
    void FocusChatInput() override {}
};

SKILL_INFO Skill(int id, int position, int level) {
    SKILL_INFO skill;
    skill.m_isValid = 1, skill.m_skillId = id, skill.m_type = 1, skill.m_level = level, skill.m_maxLevel = 5;
    skill.m_upgradable = 1, skill.m_treePosition = position, skill.m_scriptValue = 1, skill.m_name = "EMBER_DART";
    return skill;
}

// Takes the place of the file error handler during a test, so files that cannot be read raise no
// report. TearDown puts the former handler back.
void Quiet(const std::string&) {}

class SkillTreeScreenTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    // The device is opened once for the whole suite; SetUp checks in each test that it has a
    // renderer.
    static void SetUpTestSuite() { Gl::Open(); }
    static void TearDownTestSuite() { Gl::Close(); }

    void SetUp() override {
        ASSERT_NE(Gl::Renderer(), nullptr) << Gl::Error();
        previousFileErrors = SetFileErrorHandler(&Quiet);
        g_windowMgr.SetScreenSize(Gl::kWidth, Gl::kHeight);
        g_windowMgr.m_layout.skillList = {};
        RegisterSkillTreeWnd();
        g_session.m_isSimpleSkillWnd = 0;
        // Level 1 of 5: learned, so its box shows without points, and still open to a raise when
        // there are some.
        g_session.m_skillTreeTabs[0] = {Skill(10, 0, 1)};
    }
    void TearDown() override {
        // The windows must go before their constructor is unregistered and before the session's
        // skill lists are emptied.
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterSkillTreeWnd();
        for (auto& tab : g_session.m_skillTreeTabs) tab.clear();
        SetFileErrorHandler(previousFileErrors);
        Gl::Renderer()->ClearRenderList();
        Gl::Renderer()->FlushRenderList();
    }
    // Draws the tree with the given skill points and returns one pixel of cell 0's box. Each call
    // opens and destroys its own window, so calls do not affect one another.
    uint32_t CellBackground(int points) {
        g_session.m_skillPoint = points;
        auto* window = g_windowMgr.OpenWindowById(UINewSkillListWnd::kWindowId);
        EXPECT_NE(window, nullptr);
        // EXPECT_NE does not stop the function, so a missing window is caught here. The 0 returned
        // is black and matches neither expected colour.
        if (!window) return 0;
        window->SendMsg(nullptr, UINewSkillListWnd::kMsgRebuild);
        // With the window at the origin, screen points equal window points, so the fixed position
        // read below falls on the cell.
        window->Move(0, 0);
        Gl::Renderer()->Clear(true);
        g_windowMgr.DrawAllWindows();
        EXPECT_TRUE(Gl::Renderer()->DrawScene());
        // The box's left column beside cell 0's icon.
        const uint32_t pixel = Gl::At(Gl::ReadBack(), 75, 56);
        g_windowMgr.CloseWindowById(UINewSkillListWnd::kWindowId);
        g_windowMgr.DestroyAllWindows();
        return pixel;
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    NoNeighbours neighbours;
    shell::ScopedInstall<ISkillTreeNeighbours> installed{&neighbours};
    FileErrorHandler previousFileErrors = nullptr;
};

TEST_F(SkillTreeScreenTest, ARaisableCellStandsOnItsLightBlueBox) {
    // The skill is the same in both calls and just the points differ: 2 points make the cell
    // raisable, 0 leave it merely learned.
    const uint32_t raisable = CellBackground(2);
    EXPECT_TRUE(NearRgb(raisable, kRaisableRgb)) << std::hex << raisable;
    const uint32_t plain = CellBackground(0);
    EXPECT_TRUE(NearRgb(plain, kWhiteRgb)) << std::hex << plain;
}

} // namespace
