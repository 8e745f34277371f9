// Image layers: versions, layer and action limits, counts past the end,
// the priority search and offsets inside and outside the counts.
#include "clips/imf_writer.h"
#include "files/formats/imf_res.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using clips::ImfFile;
using clips::ImfMotion;

bool Read(CImfRes& imf, const std::vector<uint8_t>& bytes) { return imf.ReadFrom(bytes.data(), bytes.size()); }

// Layer 0: body; layer 1: head, drawn first in action 1; layer 2 has one action.
ImfFile Sample() {
    // The braces nest as layer, action, motion, and each motion is priority, x, y. Layer 0
    // therefore has priority 1 in action 0 and priority 0 in action 1.
    ImfFile file;
    file.layers = {
        {{{1, 0, 0}, {1, 2, 3}}, {{0, -4, 5}}},
        {{{0, 7, 8}, {0, 9, 10}}, {{1, 11, 12}}},
        {{{2, 13, 14}}},
    };
    return file;
}

TEST(Imf, VersionsAndOneLayer) {
    struct Case {
        float version;
        bool ok;
    } cases[] = {{1.0f, false}, {1.009f, false}, {1.01f, true}, {1.1f, true}, {2.0f, true}};
    // 1.009 and 1.01 close in on the lowest version accepted.
    for (const Case& c : cases) {
        ImfFile file;
        file.version = c.version;
        file.layers = {{{{3, 4, 5}}}};  // L = 0: one layer
        CImfRes imf;
        EXPECT_EQ(Read(imf, clips::WriteImf(file)), c.ok) << c.version;
        if (!c.ok) continue;
        ASSERT_EQ(imf.m_layers.size(), 1u);
        EXPECT_EQ(imf.m_actionCounts[0], 1);
        EXPECT_EQ(imf.m_motionCounts[0][0], 1);
        EXPECT_EQ(imf.GetOffset(0, 0, 0).x, 4);
        EXPECT_EQ(imf.GetOffset(0, 0, 0).y, 5);
    }
}

TEST(Imf, LayerByPriorityAndOffsets) {
    CImfRes imf;
    ASSERT_TRUE(Read(imf, clips::WriteImf(Sample())));
    ASSERT_EQ(imf.m_layers.size(), 3u);
    EXPECT_EQ(imf.GetLayerByPriority(1, 0, 0), 0);
    // The search returns the layer whose own motion carries the priority asked for. In action 0
    // layer 1 carries 0 and layer 0 carries 1; in action 1 they swap.
    EXPECT_EQ(imf.GetLayerByPriority(0, 0, 0), 1);
    EXPECT_EQ(imf.GetLayerByPriority(0, 1, 0), 0);
    EXPECT_EQ(imf.GetLayerByPriority(1, 1, 0), 1);
    EXPECT_EQ(imf.GetLayerByPriority(2, 0, 0), 2);
    EXPECT_EQ(imf.GetLayerByPriority(0, 0, 1), 1);  // layer 1 holds motion 1 of action 0
    EXPECT_EQ(imf.GetLayerByPriority(1, 0, 1), 0);
    EXPECT_EQ(imf.GetLayerByPriority(2, 1, 0), -1);  // layer 2 has no action 1
    EXPECT_EQ(imf.GetLayerByPriority(0, 2, 0), -1);
    EXPECT_EQ(imf.GetLayerByPriority(0, 1, 1), -1);
    EXPECT_EQ(imf.GetLayerByPriority(5, 0, 0), -1);  // no layer 5
    // A file holds at most 15 layers, and 15 is already refused as a priority.
    for (int bad : {15, 16, -1}) EXPECT_EQ(imf.GetLayerByPriority(bad, 0, 0), -1) << bad;
    EXPECT_EQ(imf.GetLayerByPriority(0, -1, 0), -1);
    EXPECT_EQ(imf.GetLayerByPriority(0, 0, -1), -1);

    EXPECT_EQ(imf.GetOffset(0, 1, 0).x, -4);
    EXPECT_EQ(imf.GetOffset(1, 0, 1).y, 10);
    // Each triple breaks one limit: layer, action or motion, above or below. The answer is a zero
    // offset, which a caller can't tell from a stored zero.
    for (auto [l, a, m] : {std::tuple{3, 0, 0}, {-1, 0, 0}, {0, 2, 0}, {0, 1, 1}, {0, -1, 0}, {2, 0, 1}}) {
        EXPECT_EQ(imf.GetOffset(l, a, m).x, 0) << l << a << m;
        EXPECT_EQ(imf.GetOffset(l, a, m).y, 0) << l << a << m;
    }
}

TEST(Imf, MalformedFilesAreRefused) {
    ImfFile many;
    many.layers.assign(16, {{{0, 0, 0}}});
    ImfFile fifteen;
    fifteen.layers.assign(15, {{{0, 0, 0}}});
    ImfFile actions;
    // The actions are empty, so only their number is tested: 104 is the most a layer may have.
    actions.layers = {std::vector<std::vector<ImfMotion>>(105)};
    ImfFile maxActions;
    maxActions.layers = {std::vector<std::vector<ImfMotion>>(104)};
    const std::vector<uint8_t> whole = clips::WriteImf(Sample());

    CImfRes imf;
    EXPECT_FALSE(Read(imf, clips::WriteImf(many)));
    EXPECT_TRUE(Read(imf, clips::WriteImf(fifteen)));
    // All fifteen layers have priority 0 here, and the first one wins.
    EXPECT_EQ(imf.GetLayerByPriority(0, 0, 0), 0);
    EXPECT_FALSE(Read(imf, clips::WriteImf(actions)));
    EXPECT_TRUE(Read(imf, clips::WriteImf(maxActions)));
    // The same object is used throughout. The first cut, at 0, follows a successful read of 104
    // actions, so a failed read must clear the older layers and counts as well.
    for (size_t cut = 0; cut < whole.size(); cut += 4) {
        EXPECT_FALSE(Read(imf, std::vector<uint8_t>(whole.begin(), whole.begin() + long(cut)))) << cut;
        EXPECT_TRUE(imf.m_layers.empty()) << cut;
        EXPECT_EQ(imf.m_actionCounts[0], 0) << cut;
    }
    std::vector<uint8_t> huge = clips::WriteImf(Sample());
    // The count was 2, and this changes its low byte.
    huge[16] = 0xFF;  // layer 0, action 0: 255 motions, far past the end
    EXPECT_FALSE(Read(imf, huge));
    // A refused file leaves the object fit for the next read.
    EXPECT_TRUE(Read(imf, whole));
}

} // namespace
