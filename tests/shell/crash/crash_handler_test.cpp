// The crash handler in a child process that really crashes. This program is
// also the child ("--crash-child <folder>") and the report viewer
// ("--crash-report <report> <record>", recording its box to a file).
#include "platform/window/null_backend.h"
#include "shell/crash/crash_handler.h"
#include "shell/crash/crash_text.h"
#include "shell/crash/crash_viewer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Exported (the test is linked with its symbols visible) so the report's
// backtrace can name it.
extern "C" __attribute__((noinline)) void QvCrashTestFaultingFunction(volatile int* where) {
    *where = 42;
}

namespace {

// Absolute path of this program, filled in as main starts. The parent execs it to make the
// crashing child, and the child hands it to the crash handler as the viewer to start.
std::string g_self;

const char* FakeMessage(int id) { return id == kCrashReportMessage ? "The client met an error it cannot mend." : "?"; }

// Installs the handler and then faults, so a good run never returns. The return values tell the
// parent how far a bad run came: 2 when the handler did not install, 3 when a second one was
// wrongly accepted, 4 when the write did not fault.
int RunCrashingChild(const std::string& folder, const std::string& record) {
    CrashHandlerConfig config;
    config.programFolder = folder;
    config.programName = "qv%s%n";  // format characters are only text
    // The viewer is this program again. main takes the viewer role only when exactly one argument
    // follows the switch, so the handler has to add the report's path and nothing else.
    config.viewer = {g_self, kCrashReportSwitch};
    config.messageText = &FakeMessage;
    static std::string recordPath;
    recordPath = record;
    // The viewer gets the record path through the environment.
    setenv("QV_CRASH_VIEWER_RECORD", recordPath.c_str(), 1);
    CCrashHandler handler(config);
    if (!handler.InstallCrashHandler()) return 2;
    CCrashHandler second;
    if (second.InstallCrashHandler()) return 3;
    // Read at run time, so the call is not specialised for a constant.
    static volatile std::uintptr_t faultAddress = 16;
    // Address 16 lies in the lowest page, which is not mapped, so the write raises SIGSEGV and the
    // report must show address 0x10.
    QvCrashTestFaultingFunction(reinterpret_cast<volatile int*>(faultAddress));
    return 4;
}

// The viewer, with a recording desktop: Copy once, then Exit.
int RunViewer(const std::string& report) {
    // Yes stands for Copy and No for Exit. The box is expected back after Copy, so both answers
    // are used and two boxes are counted.
    platform::NullBackend desktop;
    desktop.messageBoxAnswers = {platform::MessageBoxResult::Yes, platform::MessageBoxResult::No};
    const int code = ShowCrashReport(report, &desktop);
    std::ofstream out(std::getenv("QV_CRASH_VIEWER_RECORD"), std::ios::binary);
    // Three lines go to the record: the number of boxes, the first caption, and whether the
    // clipboard holds the faulting function's name. The parent compares the whole file, so a
    // change here must be made in the test as well.
    out << desktop.messageBoxes.size() << "\n" << desktop.messageBoxes.at(0).caption << "\n";
    out << (desktop.clipboard.find("QvCrashTestFaultingFunction") != std::string::npos ? "copied" : "not copied")
        << "\n";
    return code;
}

// A file that is absent or cannot be opened reads as an empty string, so the caller's comparison
// fails instead of an exception ending the test.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test an empty folder of its own. The process id in the name keeps test programs
// running at the same time apart, and SetUp removes what an earlier process with the same id may
// have left.
class CrashHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("qv_crash_" + std::to_string(getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Runs the crashing child; its wait status.
    int RunChild() {
        const std::string folder = m_folder.string(), record = (m_folder / "viewer.txt").string();
        // The strings are built before the fork, so the new process only has to exec. If that
        // fails, _exit ends it with 126 without running the parent's exit handlers or flushing its
        // copied output buffers.
        const pid_t child = fork();
        if (child == 0) {
            execl(g_self.c_str(), g_self.c_str(), "--crash-child", folder.c_str(), record.c_str(), nullptr);
            _exit(126);
        }
        int status = 0;
        // The tests read viewer.txt as soon as this returns, so the crashing child must not end
        // before its viewer has finished.
        waitpid(child, &status, 0);
        return status;
    }
    std::vector<fs::path> Reports() {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_folder))
            if (entry.path().extension() == ".dmp") found.push_back(entry.path());
        return found;
    }

    fs::path m_folder;
};

TEST_F(CrashHandlerTest, CrashLeavesAReportAndEndsByTheSignal) {
    const int status = RunChild();
    // The handler must let the signal end the process after reporting, so that the parent sees a
    // crash and not an ordinary exit. On failure the code printed is one of RunCrashingChild's, or
    // 126 from a failed exec.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    const std::vector<fs::path> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    const std::string name = reports[0].filename().string();
    // The stamp is 20 and twelve more digits, fourteen in all, as in qv%s%n.20140307090503.dmp.
    // The percent signs must come through unchanged, which shows that the name was never used as a
    // format.
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(qv%s%n\.20\d{12}\.dmp)"))) << name;

    const std::string report = ReadAll(reports[0]);
    // rfind with position 0 can match only at the start, so the message must be the very first
    // text of the report.
    EXPECT_EQ(report.rfind("The client met an error it cannot mend.\n\nbuild date: ", 0), 0u) << report.substr(0, 200);
    EXPECT_NE(report.find("build time: "), std::string::npos);
    EXPECT_NE(report.find(reports[0].string()), std::string::npos) << "the report names its file";
    EXPECT_NE(report.find("signal: SIGSEGV (11)"), std::string::npos);
    EXPECT_NE(report.find("address: 0x10"), std::string::npos);
    EXPECT_NE(report.find("QvCrashTestFaultingFunction"), std::string::npos) << "the backtrace names it";
    EXPECT_NE(report.find("loaded objects:"), std::string::npos);
    EXPECT_NE(report.find("[stack]"), std::string::npos) << "the process's maps follow";

    const std::string viewer = ReadAll(m_folder / "viewer.txt");
    EXPECT_EQ(viewer, std::string("2\n") + kCrashViewerCaption + "\ncopied\n") << "Copy shows the box again, then Exit";
}

TEST_F(CrashHandlerTest, ReportIsNotWrittenThroughALink) {
    // A link waiting under every name of the next seconds: the report is
    // refused instead of following it.
    const fs::path target = m_folder / "target.txt";
    std::ofstream(target) << "untouched";
    const time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    for (int ahead = 0; ahead < 5; ++ahead) {
        char stamp[32];
        crash::TextBuffer text(stamp, sizeof stamp);
        // Report names carry local time, so the offset from UTC is added before the seconds are
        // split into a date. The five links cover this second and the four after it, which leaves
        // the child time to start and crash.
        crash::AddTimeStamp(text, crash::CivilFromSeconds(int64_t(now) + local.tm_gmtoff + ahead));
        fs::create_symlink(target, m_folder / ("qv%s%n." + std::string(stamp) + ".dmp"));
    }
    const int status = RunChild();
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadAll(target), "untouched");
    EXPECT_FALSE(fs::exists(m_folder / "viewer.txt")) << "no report, no viewer";
}

TEST(CrashHandler, RemoveRestoresTheEarlierHandlerAndAllowsAnotherInstall) {
    struct sigaction before = {};
    // A null new action makes sigaction only read the current one. SIGFPE serves as the sample of
    // the signals the handler takes over.
    sigaction(SIGFPE, nullptr, &before);
    {
        CCrashHandler handler;
        ASSERT_TRUE(handler.InstallCrashHandler());
        CCrashHandler other;
        EXPECT_FALSE(other.InstallCrashHandler());
        handler.RemoveCrashHandler();
        struct sigaction after = {};
        sigaction(SIGFPE, nullptr, &after);
        EXPECT_EQ(reinterpret_cast<void*>(after.sa_handler), reinterpret_cast<void*>(before.sa_handler));
        // The refused object can install once the first has let go. Its destructor must then free
        // the place again, or `last` below would be refused.
        EXPECT_TRUE(other.InstallCrashHandler());
    }  // `other` removes itself
    CCrashHandler last;
    EXPECT_TRUE(last.InstallCrashHandler());
}

TEST(CrashText, TimeStampsAndProgramNames) {
    char buffer[32];
    crash::TextBuffer text(buffer, sizeof buffer);
    // 7 March 2014, 09:05:03.
    crash::AddTimeStamp(text, crash::CivilFromSeconds(1394183103));
    EXPECT_STREQ(buffer, "20140307090503");
    const crash::CivilTime leap = crash::CivilFromSeconds(951782400);  // 29 February 2000
    EXPECT_EQ(leap.month * 100 + leap.day, 229);

    struct Case {
        const char *path, *folder, *name;
    };
    // Only the last dot of the file name is cut at: client.x.y gives client.x, and the dot in the
    // folder q.v does not count.
    const Case cases[] = {
        {"/games/qvn/quorvane.bin", "/games/qvn", "quorvane"},
        {"/games/qvn/quorvane", "/games/qvn", "quorvane"},  // no dot: the whole name
        {"/games/q.v/client.x.y", "/games/q.v", "client.x"},
    };
    for (const Case& c : cases) {
        std::string folder, name;
        SplitProgramPath(c.path, &folder, &name);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
    }

    // Eight bytes hold seven characters and the ending zero, so 0123456 stays and the rest is
    // dropped and flagged.
    char small[8];
    crash::TextBuffer cut(small, sizeof small);
    cut.Add("0123456789");
    EXPECT_STREQ(small, "0123456");
    EXPECT_TRUE(cut.Truncated());
}

} // namespace

int main(int argc, char** argv) {
    // The link is resolved to a real path because /proc/self/exe means whichever process opens it.
    // The child and viewer roles are chosen before GoogleTest starts, so those processes run no
    // tests.
    g_self = fs::canonical("/proc/self/exe").string();
    if (argc == 4 && std::strcmp(argv[1], "--crash-child") == 0) return RunCrashingChild(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], kCrashReportSwitch) == 0) return RunViewer(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
