// The measured texel offset in the settings file: read back by a new store
// on the same file for the same display only.
#include "platform/core/settings.h"
#include "app/texel_offset_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// The two stores share nothing but the path, so whatever the second one recalls must have come
// through the file. The display text acts as the key: a different resolution counts as not
// measured.
TEST(TexelOffsetSettings, KeptInTheFileForTheDisplayItWasMeasuredOn) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qv_texel_" + std::to_string(::getpid()));
    const std::string path = (folder / "settings.reg").string();
    const std::string key = "HKEY_LOCAL_MACHINE\\Software\\Test\\Quorvane";
    {
        platform::SettingsStore store(path);
        TexelOffsetSettings settings(store, key);
        int candidate = -1;
        EXPECT_FALSE(settings.Recall("opengl | 800x600x32", candidate)) << "nothing measured yet";
        // Has to reach the file without a separate save call, because the next store loads it
        // straight from disk.
        settings.Remember("opengl | 800x600x32", 0xA040);
    }
    platform::SettingsStore reread(path);
    ASSERT_EQ(reread.Load(), platform::SettingsLoad::Loaded) << "saved at once";
    TexelOffsetSettings settings(reread, key);
    int candidate = -1;
    EXPECT_TRUE(settings.Recall("opengl | 800x600x32", candidate));
    EXPECT_EQ(candidate, 0xA040);
    EXPECT_FALSE(settings.Recall("opengl | 1024x768x32", candidate)) << "another display";

    // One more than 0xFFFF, the largest 16-bit value. Recall must refuse it although the display
    // text still matches.
    reread.SetNumber(key, "TexelOffset", 0x10000);
    EXPECT_FALSE(settings.Recall("opengl | 800x600x32", candidate)) << "out of range";
    std::filesystem::remove_all(folder);
}

} // namespace
