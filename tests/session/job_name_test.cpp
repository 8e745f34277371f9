// The session's job-name table: names by job id, and no name outside it.
#include <gtest/gtest.h>

#include "session/session.h"

TEST(JobNameTest, NamesInsideTheTableOnly) {
    CSession session;
    session.SetJobName(1000, "bannerpole_5.gr2");
    session.SetJobName(3, "tinker");
    EXPECT_EQ(session.GetJobName(1000), "bannerpole_5.gr2");
    EXPECT_EQ(session.GetJobName(3), "tinker");
    for (int job : {-1, 0, 999, 1001, 1 << 30}) EXPECT_EQ(session.GetJobName(job), "") << job;
    session.SetJobName(-5, "nobody");
    EXPECT_EQ(session.GetJobName(-5), "");
}
