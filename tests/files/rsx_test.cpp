// Vertex-animated models: header fields by version, frames and shared
// texture vertices, check values, two roots and refused files.
#include <gtest/gtest.h>

#include "files/formats/rsx_res.h"
#include "model_fixture.h"
#include "models/rsx_writer.h"

namespace {

using models::RsxModel;
using models::RsxNode;

// Builds a triangle whose coordinates equal the frame number: in frame 2 the first vertex is (2,
// 0, 0). A reader that mixes up frames or axes gives visibly different values.
RsxNode Node(const std::string& name, const std::string& parent, int frames, bool shared) {
    RsxNode node;
    node.name = name;
    node.parent = parent;
    // The model's name table has a single entry, so index 0 finds a texture and index 5 lies
    // outside.
    node.textures = {0, 5};
    for (int f = 0; f < frames; ++f)
        node.frames.push_back({{float(f), 0, 0}, {0, float(f), 0}, {0, 0, float(f)}});
    // A shared node gets one set of texture vertices however many frames it has. The low bits of
    // the first vertex's colour carry the frame number, so frame 2 has 0xFF000002.
    for (int f = 0; f < (shared ? 1 : frames); ++f)
        node.texFrames.push_back({{0xFF000000u + uint32_t(f), 0.5f, 0}, {0, 1, 1}, {0, 0, 1}});
    node.shared = shared;
    models::Face face;
    face.vertex = {0, 1, 2};
    // Runs opposite to the vertex indices, so the two index lists cannot be exchanged unnoticed.
    face.texVertex = {2, 1, 0};
    node.faces = {face, face};
    return node;
}

RsxModel Model(uint8_t major, uint8_t minor, int frames = 3) {
    RsxModel m;
    m.major = major;
    m.minor = minor;
    m.headerFloat = 2.5f;
    m.headerVector = {1, 2, 3};
    m.word0 = 7;
    m.word1 = 9;
    m.word3 = 11;
    m.frameCount = frames;
    m.textures = {"wing.bmp"};
    m.mainNode = "body";
    // The body and the tail name no parent and become roots; the wing hangs below the body and is
    // the one with shared texture vertices.
    m.nodes = {Node("body", "", frames, false), Node("wing", "body", frames, true), Node("tail", "", frames, false)};
    return m;
}

class RsxTest : public ModelTest {
protected:
    bool Read(C3dAnimModelRes& res, const RsxModel& model) {
        const std::vector<uint8_t> bytes = models::WriteRsx(model);
        return res.ReadFrom(bytes.data(), bytes.size());
    }
};

TEST_F(RsxTest, HeaderFieldsFollowTheVersion) {
    struct Case {
        uint8_t major, minor;
        bool vectorRead, word0Read;
    };
    // The float and the vector are read from 1.2 on within major version 1, but the first word in
    // 1.3 alone. Version 2.3 shows that a matching minor number is not enough.
    for (const Case& c : {Case{1, 0, false, false}, Case{1, 1, false, false}, Case{1, 2, true, false},
                          Case{1, 3, true, true}, Case{1, 4, true, false}, Case{2, 3, false, false}}) {
        SCOPED_TRACE(int(c.major) * 10 + c.minor);
        C3dAnimModelRes res;
        ASSERT_TRUE(Read(res, Model(c.major, c.minor)));
        EXPECT_FLOAT_EQ(res.m_headerFloat, c.vectorRead ? 2.5f : 1.0f);
        EXPECT_FLOAT_EQ(res.m_headerVector.z, c.vectorRead ? 3.0f : 0.0f);
        EXPECT_EQ(res.m_headerWord0, c.word0Read ? 7u : 255u);
        // This word and the next are read in each of the six versions. They follow the optional
        // fields, so a wrong decision there would shift them.
        EXPECT_EQ(res.m_headerWord1, 9u);
        EXPECT_EQ(res.m_headerWord3, 11u);
        EXPECT_EQ(res.m_frameCount, 3);
        EXPECT_EQ(res.Nodes().size(), 3u);
    }
}

TEST_F(RsxTest, FramesSharedTexVerticesAndTwoRoots) {
    C3dAnimModelRes res;
    ASSERT_TRUE(Read(res, Model(1, 4)));
    const C3dAnimModelNode& body = *res.Nodes()[0];
    const C3dAnimModelNode& wing = *res.Nodes()[1];
    ASSERT_EQ(body.frames.size(), 3u);
    EXPECT_FLOAT_EQ(body.frames[2].vertices[0].x, 2.0f);
    EXPECT_FLOAT_EQ(body.frames[1].vertices[1].y, 1.0f);
    EXPECT_EQ(body.frames[2].tvertices[0].color, 0xFF000002u);
    // Shared: only the first frame has texture vertices.
    EXPECT_TRUE(wing.sharedTexVertices);
    EXPECT_EQ(wing.frames[0].tvertices.size(), 3u);
    EXPECT_TRUE(wing.frames[1].tvertices.empty());
    EXPECT_TRUE(wing.frames[2].tvertices.empty());
    // Two faces with 12 entries each.
    EXPECT_EQ(wing.faceColors.size(), 24u);
    EXPECT_EQ(wing.faces[1].texVertex[0], 2);
    EXPECT_EQ(wing.parent, &body);
    EXPECT_EQ(res.Nodes()[2]->parent, nullptr);  // a second root
    EXPECT_EQ(res.MainNodeNames(), std::vector<std::string>{"body"});
    ASSERT_EQ(body.textures.size(), 2u);
    EXPECT_NE(body.textures[0], nullptr);
    EXPECT_EQ(body.textures[1], nullptr);  // index outside the name table
    // The references to the body and the wing point into this resource, so they must not be used
    // after the reset.
    res.Reset();
    EXPECT_EQ(g_texMgr->Find("wing.bmp"), nullptr);  // handed back once unlocked
}

TEST_F(RsxTest, WrongCheckValuesKeepTheNodesBefore) {
    for (bool lead : {true, false}) {
        // The damage sits in the second of three nodes, which leaves one good node before it and
        // one after it.
        RsxModel m = Model(1, 2);
        (lead ? m.nodes[1].leadCheck : m.nodes[1].tailCheck) = 0x12345679;
        Shown().clear();
        C3dAnimModelRes res;
        EXPECT_FALSE(Read(res, m));
        EXPECT_EQ(Shown(), std::vector<std::string>{"data corrupt"});
        // A wrong value in front of the node stops the read before the node is kept, leaving one.
        // A wrong value behind it is found when the node is already in the list, leaving two.
        EXPECT_EQ(res.Nodes().size(), lead ? 1u : 2u);
        EXPECT_TRUE(res.MainNodeNames().empty());
        // With the wrong tail value both the body and its child, the wing, are present and still
        // not linked, so linking waits until the nodes have been read without error.
        EXPECT_EQ(res.Nodes()[0]->children.size(), 0u);  // no parent links
    }
}

TEST_F(RsxTest, NoNodesStillNamesTheMainNode) {
    RsxModel m = Model(1, 1);
    m.nodes.clear();
    C3dAnimModelRes res;
    ASSERT_TRUE(Read(res, m));
    EXPECT_TRUE(res.Nodes().empty());
    EXPECT_EQ(res.MainNodeNames().size(), 1u);
}

TEST_F(RsxTest, RefusesSharedWithoutFramesBadIndicesAndShortFiles) {
    RsxModel noFrames = Model(1, 4, 0);
    noFrames.nodes = {Node("body", "", 0, false)};
    noFrames.nodes[0].frames = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};  // the vertex count, no frame data follows
    noFrames.nodes[0].shared = true;
    noFrames.nodes[0].texFrames = {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
    RsxModel badIndex = Model(1, 4);
    // The node has three vertices, so 2 is the highest valid index and 3 is the first one outside.
    badIndex.nodes[2].faces[0].vertex[2] = 3;
    RsxModel hugeFrames = Model(1, 4);
    // The nodes still carry three frames each. The count promises far more data than the file
    // holds, and the read must fail on it.
    hugeFrames.frameCount = 0x40000000;
    for (const RsxModel* m : {&noFrames, &badIndex, &hugeFrames}) {
        C3dAnimModelRes res;
        EXPECT_FALSE(Read(res, *m));
    }
    const std::vector<uint8_t> whole = models::WriteRsx(Model(1, 3));
    // Begins with an empty input and stops below the full length, which would load.
    for (size_t cut = 0; cut < whole.size(); cut += 5) {
        C3dAnimModelRes res;
        EXPECT_FALSE(res.ReadFrom(whole.data(), cut)) << cut;
    }
}

} // namespace
