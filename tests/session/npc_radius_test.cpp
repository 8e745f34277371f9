// The location radius non-player actors draw their shadows with: the data
// scripts' answer r as 2r + 1, else the factor kept for the job, else 1.
#include <gtest/gtest.h>
#include <lua.hpp>

#include "session/session.h"

TEST(NpcLocationRadius, ScriptAnswerThenKeptFactorThenOne)
{
    CSession session;
    session.m_npcRadiusMap[60] = 2.5f;
    session.m_npcRadiusMap[1002] = 9.0f;
    // No scripts yet: the kept factor or 1.
    EXPECT_FLOAT_EQ(session.GetNpcLocationRadius(60), 2.5f);
    EXPECT_FLOAT_EQ(session.GetNpcLocationRadius(77), 1.0f);

    session.m_luaBridge.Open();
    ASSERT_TRUE(session.m_luaBridge.IsOpen());
    // Scripts without the function answer nothing.
    EXPECT_FLOAT_EQ(session.GetNpcLocationRadius(60), 2.5f);
    ASSERT_EQ(luaL_dostring(session.m_luaBridge.GetState(),
                            "function GetNpcLocationRadius(job)\n"
                            "  if job == 1002 then return 3 end\n"
                            "  if job == 1003 then return -2 end\n"
                            "  return 0\n"
                            "end\n"),
              0);
    const struct {
        int job;
        float radius;
    } cases[] = {{1002, 7.0f}, {1003, -3.0f}, {60, 2.5f}, {77, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(session.GetNpcLocationRadius(c.job), c.radius) << c.job;
}
