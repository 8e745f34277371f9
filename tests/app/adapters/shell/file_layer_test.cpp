// What the client's file neighbours say when start-up must go on without a
// file: a missing or damaged archive, a missing or malformed
// client-information file.
#include "archive/pak_writer.h"
#include "files/file_mgr.h"
#include "files/formats/wave_res.h"
#include "files/res_mgr.h"
#include "platform/core/fs.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "app/adapters/shell/client_file_layer.h"
#include "app/clientinfo/client_info.h"
#include "sound/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Gives each test a fresh temporary folder as the base of the global file manager. The file
// manager, the process backend and the client information outlive a test, so TearDown puts each of
// them back before the folder is removed.
class ClientFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X's in place, so the pattern has to be a
        // writable string; afterwards it holds the real path.
        std::string pattern = "/tmp/qv-client-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        ASSERT_TRUE(platform::CreateDirectories(m_dir + "/data"));
        GetFileMgr().SetBaseFolder(m_dir);
        platform::SetProcessBackend(&m_backend);  // error boxes of the reader
    }
    void TearDown() override {
        // The backend is a member of the fixture, so the process-wide pointer to it must be
        // dropped before the fixture is destroyed.
        platform::SetProcessBackend(nullptr);
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder("");
        ResetClientInfo();
        platform::RemoveTree(m_dir);
    }
    void Write(const std::string& relative, const std::string& content) {
        ASSERT_TRUE(platform::WriteFile(m_dir + "/" + relative, content.data(), content.size()));
    }

    std::string m_dir;
    platform::NullBackend m_backend;
};

TEST_F(ClientFilesTest, ArchiveMissingCutOrGood) {
    ClientFiles files;
    std::string why;
    EXPECT_FALSE(files.AddPak("data.lmf", &why));
    EXPECT_NE(why.find("no such file"), std::string::npos) << why;

    archive::PakWriter writer;
    writer.Add("data\\a.txt", "some text", 1);
    ASSERT_TRUE(writer.WriteFile(m_dir + "/data.lmf"));
    // The good archive's bytes are kept so that the damaged one below is a true archive up to the
    // cut.
    const std::string whole = platform::ReadTextFile(m_dir + "/data.lmf").value_or("");
    // The first failure left its text here; without the clear, the check for an empty reason could
    // see that old text.
    why.clear();
    EXPECT_TRUE(files.AddPak("data.lmf", &why));
    EXPECT_EQ(why, "");

    // The same name has just been added successfully, so the failure expected next also shows that
    // a repeated AddPak looks at the file again.
    Write("data.lmf", whole.substr(0, whole.size() / 2));  // cut off half-way
    EXPECT_FALSE(files.AddPak("data.lmf", &why));
    EXPECT_NE(why.find("cut short or damaged"), std::string::npos) << why;
}

TEST_F(ClientFilesTest, ClientInformationMissingOrMalformed) {
    struct Case {
        const char* content;  // null: no file
        ClientInfoRead read;
        const char* reason;   // null: read well
    } cases[] = {
        {nullptr, ClientInfoRead::kMissing, "no such file"},
        {"not a document at all", ClientInfoRead::kMalformed, "no clientinfo element"},
        {"<other><servicetype>korea</servicetype></other>", ClientInfoRead::kMalformed, "no clientinfo element"},
        {"<clientinfo><servicetype>korea</servicetype>", ClientInfoRead::kMalformed, "never closed"},
        {"<clientinfo><servicetype>korea</servicetype></clientinfo>", ClientInfoRead::kRead, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(no file)");
        // Each case starts with no file, so null content means a missing file wherever the case
        // stands in the table.
        platform::RemoveFile(m_dir + "/data/mine.xml");
        if (c.content) Write("data/mine.xml", c.content);
        ClientInfoSource info;
        std::string why;
        EXPECT_EQ(info.LoadClientInfo("mine.xml", &why), c.read);
        if (c.reason) EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(info.ProductName(), "Quorvane");  // read or not, the product keeps its name
        // What was read is kept outside the local source object, so it is reset here to keep one
        // case from leaking into the next.
        ResetClientInfo();
    }
}

// Sprites are a resource type once the start-up object registered the
// types, found in their folder.
TEST(ClientResourceTypes, SpritesAreRegistered) {
    ASSERT_TRUE(ClientResourceTypesRegistered());
    const int type = GetResMgr()->GetTypeIndex("spr");
    // A negative index counts as an unregistered type, and the test stops before asking for its
    // folder.
    ASSERT_GE(type, 0);
    EXPECT_EQ(GetResMgr()->GetFolder(type), "sprite\\");
}

// Sound effects: a resource type, loaded from "wav\\" by their bare names.
TEST_F(ClientFilesTest, WavesAreRegisteredAndLoadFromTheirFolder) {
    ASSERT_TRUE(ClientResourceTypesRegistered());
    const int type = GetResMgr()->GetTypeIndex("wav");
    ASSERT_GE(type, 0);
    EXPECT_EQ(GetResMgr()->GetFolder(type), "wav\\");
    sound::WavData beep;
    beep.samples = sound::Bytes16(sound::Tone16(440, 22050, 100, 0.5, 1));
    const std::vector<uint8_t> file = sound::WriteWav(beep);
    // SetUp makes only the data folder, so the wave folder has to be added before the file is
    // written.
    ASSERT_TRUE(platform::CreateDirectories(m_dir + "/data/wav"));
    Write("data/wav/beep.wav", std::string(file.begin(), file.end()));
    // The extension picks the resource type and the type supplies the folder, so "beep.wav" is
    // found as data/wav/beep.wav. The cast gives null both for a failed load and for a resource of
    // another class.
    auto* wave = dynamic_cast<CWave*>(GetResMgr()->Get("beep.wav"));
    ASSERT_NE(wave, nullptr);
    // The comparison is with the whole written file, header included, not just the samples.
    EXPECT_EQ(wave->Data(), file);
}

} // namespace
