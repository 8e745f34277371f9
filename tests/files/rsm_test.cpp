// Map models: every version the writer makes, the transformed vertices, the
// face sort, duplicate names, volume boxes, refusals and short files.
#include <gtest/gtest.h>

#include <cstring>

#include "files/formats/rsm_res.h"
#include "model_fixture.h"
#include "models/rsm_writer.h"

namespace {

using models::Face;
using models::RsmModel;
using models::RsmNode;

// A node of one triangle with faces of textures 2, 0, 1 and 0.
RsmNode Node(const std::string& name, const std::string& parent) {
    RsmNode node;
    node.name = name;
    node.parent = parent;
    // These are indices into the model's texture names. Model() has two names, so 7 tests an index
    // out of range.
    node.textures = {0, 1, 7};
    node.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The first colour is not white, so a version that stores no colours can be told apart by the
    // 0xFFFFFFFF it reads back.
    node.texVertices = {{0x11223344, 0.25f, 0.5f}, {0xFFFFFFFF, 1, 0}, {0xFFFFFFFF, 0, 1}};
    // Out of order and with a repeat, so that the sort on loading has something to do.
    for (uint16_t t : {2, 0, 1, 0}) {
        Face f;
        f.vertex = {0, 1, 2};
        f.texVertex = {0, 1, 2};
        f.texture = t;
        f.twoSided = 1;
        f.smoothGroup = 3;
        node.faces.push_back(f);
    }
    node.rotKeys = {{0, 0, 0, 0, 1}, {10, 0, 0.7071f, 0, 0.7071f}};
    // One key here against two in the model's own block: the number of keys on a loaded node shows
    // which of them it received.
    node.posKeys = {{5, 1, 2, 3}};
    return node;
}

RsmModel Model(uint8_t minor) {
    RsmModel m;
    m.minor = minor;
    m.animLength = 600;
    m.shadeType = 2;
    // Differs from 255, the value that versions without a stored alpha read back.
    m.alpha = 128;
    m.textures = {"bark.bmp", "leaf.bmp"};
    m.mainNode = "trunk";
    m.nodes = {Node("trunk", ""), Node("branch", "trunk"), Node("twig", "branch")};
    m.mainPosKeys = {{0, 4, 5, 6}, {30, 7, 8, 9}};
    // Both boxes have the same stored size and differ in their flag, so any difference in the
    // loaded sizes comes from the flag rule.
    m.volumeBoxes = {{{1, 2, 3}, {4, 5, 6}, {0, 90, 0}, 0}, {{1, 2, 3}, {0, 0, 0}, {0, 0, 0}, 1}};
    return m;
}

// Builds models in memory, writes them with WriteRsm and reads the bytes back, so no model file is
// needed. The byte buffer is gone when Read returns, while the tests go on using the result, so
// the loaded model must not point into it.
class RsmTest : public ModelTest {
protected:
    bool Read(C3dModelRes& res, const RsmModel& model) {
        const std::vector<uint8_t> bytes = models::WriteRsm(model);
        return res.ReadFrom(bytes.data(), bytes.size());
    }
};

TEST_F(RsmTest, EveryVersionLoadsItsTreeKeysAndBoxes) {
    for (uint8_t minor = 0; minor <= 5; ++minor) {
        // Adds the minor version to each failure message, as the same checks run for six versions.
        SCOPED_TRACE(int(minor));
        C3dModelRes res;
        ASSERT_TRUE(Read(res, Model(minor)));
        EXPECT_EQ(res.AnimLength(), 600);
        EXPECT_EQ(res.ShadeType(), 2);
        EXPECT_EQ(res.Alpha(), minor >= 4 ? 128 : 255);
        ASSERT_EQ(res.Nodes().size(), 3u);
        const C3dModelNode& root = *res.Nodes()[0];
        EXPECT_EQ(root.alpha, res.Alpha());
        EXPECT_EQ(root.parent, nullptr);
        ASSERT_EQ(root.children.size(), 1u);
        EXPECT_EQ(root.children[0]->name, "branch");
        EXPECT_EQ(res.Nodes()[2]->parent, res.Nodes()[1].get());
        ASSERT_EQ(res.MainNodeNames().size(), 1u);
        EXPECT_EQ(res.MainNodeNames()[0], "trunk");
        EXPECT_EQ(root.rotKeys.size(), 2u);
        // Before 1.5 the one block of position keys belongs to the main node.
        if (minor >= 5) {
            EXPECT_EQ(root.posKeys.size(), 1u);
            EXPECT_EQ(res.Nodes()[1]->posKeys.size(), 1u);
        } else {
            ASSERT_EQ(root.posKeys.size(), 2u);
            EXPECT_EQ(root.posKeys[1].frame, 30);
            EXPECT_FLOAT_EQ(root.posKeys[1].z, 9);
            EXPECT_TRUE(res.Nodes()[1]->posKeys.empty());
        }
        const C3dMesh& mesh = *root.mesh;
        EXPECT_EQ(mesh.m_faceCount, 4);
        // 1.1 stores (u, v) pairs and 20-byte faces without smoothing groups.
        EXPECT_EQ(mesh.m_tvertices[0].color, minor == 1 ? 0xFFFFFFFFu : 0x11223344u);
        EXPECT_FLOAT_EQ(mesh.m_tvertices[0].u, 0.25f);
        // Version 1.1 is the exception, not the start of a range: 1.0 keeps its colours and
        // smoothing groups just as 1.2 and later do.
        EXPECT_EQ(mesh.m_faces[0].smoothGroup, minor == 1 ? 0 : 3);
        EXPECT_EQ(mesh.m_faces[0].twoSided, 1);
        EXPECT_EQ(mesh.m_faceNormals.size(), 4u);
        // Boxes from 1.2; the +3.0 rule for flag 0 from 1.3.
        if (minor < 2) {
            EXPECT_TRUE(res.VolumeBoxes().empty());
        } else {
            ASSERT_EQ(res.VolumeBoxes().size(), 2u);
            const C3dVolumeBox& flagged0 = res.VolumeBoxes()[0];
            // From 1.3 the stored size (1, 2, 3) becomes (4, 2, 6): x and z grow by 3 and y stays.
            EXPECT_FLOAT_EQ(flagged0.size.x, minor >= 3 ? 4.0f : 1.0f);
            EXPECT_FLOAT_EQ(flagged0.size.y, 2.0f);
            EXPECT_FLOAT_EQ(flagged0.size.z, minor >= 3 ? 6.0f : 3.0f);
            EXPECT_FLOAT_EQ(flagged0.rotation.y, 90.0f);
            EXPECT_FLOAT_EQ(res.VolumeBoxes()[1].size.x, 1.0f);
            // In 1.2 the second box reads back flag 0 although 1 was set, and its size still stays
            // 1, so the growth depends on the version as well as on the flag.
            EXPECT_EQ(res.VolumeBoxes()[1].flag, minor >= 3 ? 1 : 0);
        }
    }
}

TEST_F(RsmTest, VerticesMoveByTheOffsetMatrixAsRowVectors) {
    RsmModel m = Model(5);
    // Rows (0 1 0), (-1 0 0), (0 0 2), translation (10 20 30).
    m.nodes[0].offset = {0, 1, 0, -1, 0, 0, 0, 0, 2, 10, 20, 30};
    m.nodes[0].vertices = {{1, 2, 3}, {0, 0, 0}, {-4, 0.5f, 1}};
    C3dModelRes res;
    ASSERT_TRUE(Read(res, m));
    const auto& v = res.Nodes()[0]->mesh->m_vertices;
    // x' = m0 x + m3 y + m6 z + m9 and so on.
    EXPECT_FLOAT_EQ(v[0].x, 8);
    EXPECT_FLOAT_EQ(v[0].y, 21);
    EXPECT_FLOAT_EQ(v[0].z, 36);
    // The origin shows the translation alone.
    EXPECT_FLOAT_EQ(v[1].x, 10);
    EXPECT_FLOAT_EQ(v[2].x, 9.5f);
    EXPECT_FLOAT_EQ(v[2].y, 16);
    EXPECT_FLOAT_EQ(v[2].z, 32);
}

TEST_F(RsmTest, FacesAreSortedByTexture) {
    C3dModelRes res;
    ASSERT_TRUE(Read(res, Model(5)));
    const auto& faces = res.Nodes()[0]->mesh->m_faces;
    std::vector<int> order;
    for (const C3dFace& f : faces) order.push_back(f.textureIndex);
    // Node() gave the faces as 2, 0, 1, 0. The order of the two faces with texture 0 is not
    // checked.
    EXPECT_EQ(order, (std::vector<int>{0, 0, 1, 2}));
}

TEST_F(RsmTest, DuplicateNamesLinkToTheFirstAndMapTheLastMesh) {
    RsmModel m = Model(5);
    m.nodes = {Node("hull", ""), Node("mast", "hull"), Node("hull", ""), Node("flag", "hull")};
    C3dModelRes res;
    ASSERT_TRUE(Read(res, m));
    // The two lookups differ for a repeated name: FindNode and parent links take the first "hull",
    // while MeshesByName holds the mesh of the last. Code that uses both for one name can get a
    // node and a mesh that do not belong together.
    EXPECT_EQ(res.FindNode("hull"), res.Nodes()[0].get());
    EXPECT_EQ(res.Nodes()[3]->parent, res.Nodes()[0].get());
    // Both "mast" and "flag" hang here, although "flag" comes after the second "hull".
    EXPECT_EQ(res.Nodes()[0]->children.size(), 2u);
    EXPECT_EQ(res.MeshesByName().at("hull"), res.Nodes()[2]->mesh.get());
    EXPECT_EQ(res.FindNode("Hull"), nullptr);
}

TEST_F(RsmTest, TexturesComeLockedAndGoBackOnReset) {
    C3dModelRes res;
    ASSERT_TRUE(Read(res, Model(5)));
    // This reference points into a node that Reset destroys, so it must not be used after that
    // call.
    const auto& textures = res.Nodes()[0]->textures;
    ASSERT_EQ(textures.size(), 3u);
    ASSERT_NE(textures[0], nullptr);
    EXPECT_STREQ(textures[0]->m_name, "bark.bmp");
    EXPECT_EQ(textures[0]->m_lockCount, 3);  // one lock per node
    // Index 7 lies outside the two names: no texture.
    EXPECT_EQ(textures[2], nullptr);
    // Three nodes with two valid indices each take six locks, but they share two textures.
    EXPECT_EQ(g_texMgr->Count(), 2u);
    res.Reset();
    EXPECT_EQ(g_texMgr->Count(), 0u);
    EXPECT_TRUE(res.Nodes().empty());
}

TEST_F(RsmTest, LooseNamesAndLoopsLeaveRoots) {
    // Version 1.4 is needed here, because from 1.5 the keys come with the nodes and there is no
    // block for the main node.
    RsmModel m = Model(4);
    m.mainNode = "nowhere";  // its key block is read and dropped
    // Links are made in node order: "a" gets its parent "b" first, so "b" must stay a root. "c"
    // names a parent that does not exist, and "d" names itself, a loop of one.
    m.nodes = {Node("a", "b"), Node("b", "a"), Node("c", "ghost"), Node("d", "d"),
               Node(std::string(45, 'x'), "")};
    C3dModelRes res;
    ASSERT_TRUE(Read(res, m));
    ASSERT_EQ(res.Nodes().size(), 5u);
    EXPECT_EQ(res.Nodes()[0]->parent, res.Nodes()[1].get());
    EXPECT_EQ(res.Nodes()[1]->parent, nullptr);  // would close a loop
    EXPECT_EQ(res.Nodes()[2]->parent, nullptr);
    EXPECT_EQ(res.Nodes()[3]->parent, nullptr);
    for (const auto& node : res.Nodes()) EXPECT_TRUE(node->posKeys.empty());
    // Of the 45 characters 39 come back, so longer names that differ only after that point would
    // become duplicates.
    EXPECT_EQ(res.Nodes()[4]->name, std::string(39, 'x'));
    EXPECT_EQ(res.VolumeBoxes().size(), 2u);  // still read after the dropped block
}

TEST_F(RsmTest, NoNodesForACountOfZeroOrLess) {
    for (int32_t count : {0, -3}) {
        RsmModel m = Model(5);
        m.nodes.clear();
        std::vector<uint8_t> bytes = models::WriteRsm(m);
        // Offset of the node count, 155: magic and version, animation length, shade type, alpha,
        // 16 more bytes, the texture count, two texture names of 40 bytes and the main node's
        // name. Changing the version or the number of textures in Model() moves it.
        const size_t countAt = 6 + 4 + 4 + 1 + 16 + 4 + 80 + 40;
        // The offset is not a multiple of four, so the count is copied in bytewise rather than
        // written through an int32_t pointer.
        std::memcpy(&bytes[countAt], &count, 4);
        C3dModelRes res;
        ASSERT_TRUE(res.ReadFrom(bytes.data(), bytes.size()));
        EXPECT_TRUE(res.Nodes().empty());
        EXPECT_EQ(res.MainNodeNames().size(), 1u);
    }
}

TEST_F(RsmTest, RefusesOtherMagicAndVersions) {
    struct Case {
        uint8_t major, minor;
        int byteToSpoil;  // -1: keep the magic
        const char* shown;
    };
    const Case cases[] = {
        {1, 6, -1, "지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다"},
        {2, 0, -1, "지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다"},
        {1, 5, 0, "잘못된 포맷의 모델파일임."},
        {1, 5, 3, "잘못된 포맷의 모델파일임."},
    };
    for (const Case& c : cases) {
        RsmModel m = Model(5);
        m.major = c.major;
        m.minor = c.minor;
        std::vector<uint8_t> bytes = models::WriteRsm(m);
        // Flipping one bit is sure to change the byte. The check for -1 comes first, as the cast
        // would turn it into a huge index.
        if (c.byteToSpoil >= 0) bytes[size_t(c.byteToSpoil)] ^= 0x20;
        Shown().clear();
        C3dModelRes res;
        EXPECT_FALSE(res.ReadFrom(bytes.data(), bytes.size()));
        // Stops the test here if there is no message, since the next line reads the first one.
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0], c.shown);
        EXPECT_TRUE(res.Nodes().empty());
    }
}

TEST_F(RsmTest, ShortFilesAndBadIndicesFailEmpty) {
    const std::vector<uint8_t> whole = models::WriteRsm(Model(5));
    // Every cut before the last byte fails, and leaves no texture held.
    for (size_t cut = 0; cut < whole.size(); cut += 7) {
        C3dModelRes res;
        EXPECT_FALSE(res.ReadFrom(whole.data(), cut)) << cut;
        EXPECT_TRUE(res.Nodes().empty());
    }
    EXPECT_EQ(g_texMgr->Count(), 0u);

    RsmModel badVertex = Model(5);
    // The triangle has vertices 0 to 2, so 3 is the first bad index. It sits in the second node,
    // so the first has been read in full before the load fails and must be dropped again.
    badVertex.nodes[1].faces[2].vertex[1] = 3;
    RsmModel badTexVertex = Model(1);
    // The same kind of check for texture vertices, on the separate face layout of version 1.1.
    badTexVertex.nodes[0].faces[0].texVertex[2] = 9;
    RsmModel hugeCount = Model(5);
    // Claims far more boxes than the bytes could hold, so the count cannot be met from the file.
    hugeCount.volumeBoxCount = 0x7FFFFFFF;
    for (const RsmModel* m : {&badVertex, &badTexVertex, &hugeCount}) {
        C3dModelRes res;
        EXPECT_FALSE(Read(res, *m));
        EXPECT_TRUE(res.Nodes().empty());
    }
    // Textures taken before a failure must be given back; a lock left behind would keep this count
    // above zero.
    EXPECT_EQ(g_texMgr->Count(), 0u);
}

} // namespace
