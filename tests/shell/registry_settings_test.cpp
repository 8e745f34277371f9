/*
 * Checks how stored registry values reach the settings globals and how defaults are written to a
 * store. A test fills a SettingsStore, calls ReadRegistrySettings and compares the globals. Those
 * globals are shared by the whole process, so the fixture resets them before and after each test.
 * The last test goes through a real file in a private folder, the others through a store whose
 * path does not exist.
 */
#include "shell/registry_settings.h"

#include "platform/core/fs.h"
#include "platform/core/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

const std::string kProduct = "HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft\\Quorvane";
// Just the existence of this key matters here; the values are stored under kProduct.
const std::string kRenew = "HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft\\RenewSetup";

class RegistrySettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's name over the X's in place, so it needs a writable buffer,
        // not a literal.
        std::string t = "/tmp/qv-reg-XXXXXX";
        m_dir = mkdtemp(t.data());
        ResetRegistrySettings();
    }
    void TearDown() override {
        ResetRegistrySettings();
        platform::RemoveTree(m_dir);
    }
    std::string m_dir;
    platform::SettingsStore m_store{"/nonexistent/never-saved"};
};

TEST_F(RegistrySettingsTest, BothKeysMustExist) {
    EXPECT_EQ(ReadRegistrySettings(m_store), 0);
    m_store.CreateKey(kProduct);
    EXPECT_EQ(ReadRegistrySettings(m_store), 0);  // the set-up program has not run
    m_store.DeleteKey(kProduct);
    m_store.CreateKey(kRenew);
    EXPECT_EQ(ReadRegistrySettings(m_store), 0);
    m_store.CreateKey(kProduct);
    EXPECT_EQ(ReadRegistrySettings(m_store), 1);
}

TEST_F(RegistrySettingsTest, MissingValuesReadAsTheirDefaults) {
    m_store.CreateKey(kRenew);
    m_store.CreateKey(kProduct);
    // The starting values differ from the expected ones, so a read that did nothing would fail: 1
    // becomes 0 and 9 becomes 2, while 4 stays.
    g_trilinearFilter = 1;  // a failed read of these two resets them
    g_numSampleType = 9;
    g_soundMode = 4;        // the others stay as they were
    ASSERT_EQ(ReadRegistrySettings(m_store), 1);
    EXPECT_EQ(g_trilinearFilter, 0u);
    EXPECT_EQ(g_numSampleType, 2u);
    EXPECT_EQ(g_soundMode, 4u);
    EXPECT_EQ(g_showTipsAtStartup, 1u);
    EXPECT_STREQ(g_providerName, "");
}

TEST_F(RegistrySettingsTest, VsyncIsOnUnlessTheSettingTurnsItOff) {
    m_store.CreateKey(kRenew);
    m_store.CreateKey(kProduct);
    // Starting from 0 shows that a missing value actively turns vsync on.
    g_vsync = 0;
    ASSERT_EQ(ReadRegistrySettings(m_store), 1);
    EXPECT_EQ(g_vsync, 1u);  // missing: on
    m_store.SetNumber(kProduct, "VSYNC", 0);
    ASSERT_EQ(ReadRegistrySettings(m_store), 1);
    EXPECT_EQ(g_vsync, 0u);
    WriteDefaultRegistrySettings(m_store);  // a stored choice stays
    EXPECT_EQ(m_store.GetNumber(kProduct, "VSYNC"), 0u);
}

TEST_F(RegistrySettingsTest, StoredValuesAndTheOddOnes) {
    m_store.CreateKey(kRenew);
    // Storing a value also creates its key, so kProduct needs no CreateKey here.
    m_store.SetNumber(kProduct, "ISVOODOO", 1);
    m_store.SetNumber(kProduct, "SHOWTIPSATSTARTUP", 7);
    m_store.SetNumber(kProduct, "TRILINEARFILTER", 1);
    uint8_t guid[16];
    // The bytes run from 0xA0 to 0xAF, none of them zero, so copied bytes can be told from the
    // zeros left by the reset.
    for (int i = 0; i < 16; ++i) guid[i] = static_cast<uint8_t>(0xA0 + i);
    m_store.SetBinary(kProduct, "GUIDDEVICE", guid, 16);
    m_store.SetBinary(kProduct, "GUIDDRIVER", guid, 8);  // short: read as far as it goes
    m_store.SetNumber(kProduct, "SOUNDMODE", 2);
    m_store.SetNumber(kProduct, "SPEAKERTYPE", 3);
    m_store.SetNumber(kProduct, "DIGITALRATETYPE", 4);
    m_store.SetNumber(kProduct, "DIGITALBITSTYPE", 5);
    m_store.SetNumber(kProduct, "NUMSAMPLETYPE", 6);
    m_store.SetString(kProduct, "PROVIDERNAME", "Software 3D");

    ASSERT_EQ(ReadRegistrySettings(m_store), 1);
    EXPECT_EQ(g_isVoodoo, 1u);
    // One stored value, ISVOODOO, sets two globals.
    EXPECT_EQ(g_modelRendererVoodooFlag, 1u);
    EXPECT_EQ(g_showTipsAtStartup, 1u);  // 7 becomes 1
    EXPECT_EQ(g_trilinearFilter, 1u);
    EXPECT_EQ(0, std::memcmp(g_deviceGuid, guid, 16));
    EXPECT_EQ(0, std::memcmp(g_driverGuid, guid, 8));
    EXPECT_EQ(g_driverGuid[8], 0);
    EXPECT_EQ(g_soundMode, 2u);
    EXPECT_EQ(g_speakerType, 3u);
    EXPECT_EQ(g_digitalRateType, 4u);
    EXPECT_EQ(g_digitalBitsType, 5u);
    EXPECT_EQ(g_numSampleType, 6u);
    EXPECT_STREQ(g_providerName, "Software 3D");

    // Whatever type is stored is read as bytes; one too big for its variable
    // leaves the variable alone.
    m_store.SetString(kProduct, "SHOWTIPSATSTARTUP", "0\x01");  // "0", 0x01, 0: three bytes
    // The number's bytes in memory are 0x41, 0x42, 0x43, 0, which read as the terminated string
    // "ABC".
    m_store.SetNumber(kProduct, "PROVIDERNAME", 0x00434241);
    // 40 characters do not fit the 16-byte variable. Nothing is reset between the two reads, so
    // the first read's 0xA0 must still be there.
    m_store.SetString(kProduct, "GUIDDEVICE", std::string(40, 'g'));
    ASSERT_EQ(ReadRegistrySettings(m_store), 1);
    EXPECT_EQ(g_showTipsAtStartup, 1u);  // 0x00013000... normalised
    EXPECT_STREQ(g_providerName, "ABC");
    EXPECT_EQ(g_deviceGuid[0], 0xA0);
}

TEST_F(RegistrySettingsTest, WritingTheDefaultsMakesTheSettingsPresent) {
    // The quorvane folder does not exist yet, so writing the defaults has to create it.
    platform::SettingsStore store(m_dir + "/quorvane/settings.reg");
    // This creates kProduct alone; the later read returns 1 only if writing the defaults adds
    // kRenew too.
    store.SetNumber(kProduct, "SOUNDMODE", 1);  // a value already there is kept
    ASSERT_TRUE(WriteDefaultRegistrySettings(store));

    // A second store on the same path sees just what reached the disk.
    platform::SettingsStore reread(store.Path());
    ASSERT_EQ(reread.Load(), platform::SettingsLoad::Loaded);
    EXPECT_EQ(ReadRegistrySettings(reread), 1);
    EXPECT_EQ(g_soundMode, 1u);
    EXPECT_EQ(reread.GetNumber(kProduct, "NUMSAMPLETYPE"), 2u);
    EXPECT_EQ(reread.GetNumber(kProduct, "SHOWTIPSATSTARTUP"), 1u);
    EXPECT_EQ(reread.GetNumber(kProduct, "VSYNC"), 1u);
    EXPECT_EQ(reread.GetBinary(kProduct, "GUIDDEVICE"), std::vector<uint8_t>(16, 0));
}

} // namespace
