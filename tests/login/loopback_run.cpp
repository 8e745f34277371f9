/*
 * Runs the real client against test servers inside one process, with injected input in place of a
 * person. Prepare builds a scratch folder and starts the servers from the zone inwards, because
 * each later one has to be told the port of an earlier one, then steps them all on one thread.
 * RunClient runs the client on the calling thread, where each pump of its messages reaches the
 * walk through a global pointer. The working folder, the environment and the process backend
 * belong to the whole process, so runs have to follow one another.
 */
#include "loopback_run.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>

#include "injecting_backend.h"
#include "platform/core/fs.h"
#include "platform/core/settings.h"
#include "platform/window/process_backend.h"
#include "app/client_wiring.h"
#include "app/adapters/text/client_tip_files.h"
#include "shell/main_window.h"
#include "app/startup.h"
#include "app/static_objects.h"
#include "testserver/account_script.h"
#include "testserver/char_script.h"
#include "testserver/script_sections.h"

namespace fs = std::filesystem;

namespace {

// The pump observer is a plain function and can carry no object, so the walk is reached through
// this pointer. It owns nothing and is set only while RunClient has a client running.
LoginWalk* g_walk = nullptr;
void WalkOnPump(uint64_t) {
    if (g_walk) g_walk->OnPump();
}

// Scripts come from the source tree by way of QV_SOURCE_DIR, since the working folder is the run's
// scratch folder by the time they are read.
std::string Source(const std::string& relative) {
    const char* source = std::getenv("QV_SOURCE_DIR");
    return std::string(source ? source : ".") + "/" + relative;
}

// Script appears only in the return type, so callers have to name it, while Parse is deduced. On
// failure the result is empty and the error names the file, whether it could not be read or not be
// parsed.
template <class Script, class Parse>
std::optional<Script> Read(const std::string& path, Parse parse, std::string& error) {
    const auto text = platform::ReadTextFile(path);
    if (!text) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto script = parse(*text, &error);
    if (!script) error = path + ": " + error;
    return script;
}

} // namespace

// Only works out paths; nothing is created before Prepare. It has to run inside a test, because
// the suite's name is asked of the test that is running.
LoopbackRun::LoopbackRun(LoopbackSetup setup) : m_setup(std::move(setup)), m_home(fs::current_path()) {
    m_kept = m_home / (std::string(testing::UnitTest::GetInstance()->current_test_suite()->name()) + "_shots") /
             m_setup.name;
    // Copies of one test may run at once from the same folder: each writes
    // its screenshots into a folder of its own.
    m_shots = m_kept;
    // This appends to the last name without a separator: Walk_shots/login becomes
    // Walk_shots/login.run-4711. The two folders are neighbours, so a rename is enough to move one
    // to the other's place.
    m_shots += ".run-" + std::to_string(::getpid());
    m_work = fs::temp_directory_path() / ("qv-loopback-" + std::to_string(::getpid()));
}

// The thread is joined first, because it steps servers that are members of this object. The
// working folder is left before it is removed.
LoopbackRun::~LoopbackRun() {
    StopServers();
    fs::current_path(m_home);
    std::error_code ignored;
    fs::remove_all(m_work, ignored);
    // The last run's screenshots take the kept folder's place; a copy that
    // finished in between keeps it.
    fs::remove_all(m_kept, ignored);
    // Renaming onto a folder that has files in it fails, and that is how a copy that finished in
    // between is noticed; this run's own screenshots are then dropped.
    fs::rename(m_shots, m_kept, ignored);
    if (ignored) fs::remove_all(m_shots, ignored);
}

// Stops at the first failure and says why. The server thread starts last, so until then the
// servers are touched by this thread alone.
testing::AssertionResult LoopbackRun::Prepare() {
    const char* tool = std::getenv("QV_SAMPLE_WORLD_TOOL");
    if (!tool) return testing::AssertionFailure() << "QV_SAMPLE_WORLD_TOOL is not set";
    std::error_code error;
    fs::remove_all(m_shots, error);
    fs::remove_all(m_work, error);
    // create_directories also returns false when the folder is already there, so only false
    // together with an error is a failure.
    if (!fs::create_directories(m_shots, error) && error)
        return testing::AssertionFailure() << "cannot make " << m_shots << ": " << error.message();
    if (!fs::create_directories(m_work, error) && error)
        return testing::AssertionFailure() << "cannot make " << m_work << ": " << error.message();
    // The tool below writes into ".", and the client later looks for its files from here.
    fs::current_path(m_work);
    ::setenv("XDG_CONFIG_HOME", (m_work / "config").c_str(), 1);
    // This comes after XDG_CONFIG_HOME was pointed into the scratch folder, so that settings are
    // looked up there and not in the user's own folder.
    platform::ResetProcessSettings();
    // The quotes keep a tool path with spaces in one piece. The log lies in the scratch folder and
    // goes away with it.
    if (std::system((std::string("\"") + tool + "\" . > sample-world.log 2>&1").c_str()) != 0)
        return testing::AssertionFailure() << "the sample world was not written";
    // A run on a test script is about what its script shows: no tip of the
    // day greets its first map entry over the middle of the screen. A run of
    // a world, as scripts/run.sh serves it, keeps the tips, and the walk
    // closes the tip as a person does.
    if (!m_setup.world)
        for (const char* tips : {"tipOfTheday.txt", "data/tipofday.txt"}) fs::remove(m_work / tips, error);
    // The patch notice has been read to its end by an earlier start: the
    // copy of what was shown, and the read mark. No run here looks at it.
    if (fs::exists(m_work / "notice_patch.txt")) {
        fs::copy_file(m_work / "notice_patch.txt", m_work / "notice_check.txt", fs::copy_options::overwrite_existing,
                      error);
        std::ofstream(m_work / "notice_read.txt", std::ios::binary) << '\xFF';
    }

    if (auto started = m_setup.world ? StartWorldServers() : StartScriptServers(); !started) return started;
    // One thread steps the servers in turn, so no two of them run at the same moment. The short
    // sleep keeps the loop from taking a whole processor. It holds this object's address, so the
    // object must stay in place until the thread is joined.
    m_servers = std::thread([this] {
        while (!m_stop) {
            m_account->Step(), m_chars->Step(), m_zone->Step();
            if (m_secondZone) m_secondZone->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    return testing::AssertionSuccess();
}

// The order follows the ports: the character server needs the zone server's, the account server's
// answer needs the character server's, and the client information needs the account server's.
testing::AssertionResult LoopbackRun::StartScriptServers() {
    std::string error;
    auto zone = Read<testserver::ZoneScript>(Source(std::string("tools/testserver/char_scripts/") + m_setup.zoneScript),
                                             testserver::ParseZoneScript, error);
    if (!zone) return testing::AssertionFailure() << error;
    m_zone = std::make_unique<testserver::ZoneServer>(std::move(*zone));
    if (!m_zone->Start()) return testing::AssertionFailure() << "the zone server did not start";
    if (m_setup.secondZoneScript) {
        auto second = Read<testserver::ZoneScript>(
            Source(std::string("tools/testserver/char_scripts/") + m_setup.secondZoneScript), testserver::ParseZoneScript,
            error);
        if (!second) return testing::AssertionFailure() << error;
        m_secondZone = std::make_unique<testserver::ZoneServer>(std::move(*second));
        if (!m_secondZone->Start()) return testing::AssertionFailure() << "the second zone server did not start";
        // Both servers get the same numbered map, and each is told which number is its own. A
        // single scripted zone server joins no world, unlike one from a world file.
        const std::map<int, testserver::ZoneServer*> world{{1, m_zone.get()}, {2, m_secondZone.get()}};
        m_zone->JoinWorld(1, world);
        m_secondZone->JoinWorld(2, world);
    }
    auto chars = Read<testserver::CharScript>(Source(std::string("tools/testserver/char_scripts/") + m_setup.charScript),
                                              testserver::ParseCharScript, error);
    if (!chars) return testing::AssertionFailure() << error;
    m_chars = std::make_unique<testserver::CharServer>(std::move(*chars));
    m_chars->SetZonePort(m_zone->Port());
    if (!m_chars->Start()) return testing::AssertionFailure() << "the character server did not start";
    auto account = Read<testserver::AccountScript>(Source("tools/testserver/scripts/accept-char.txt"),
                                                   testserver::ParseAccountScript, error);
    if (!account) return testing::AssertionFailure() << error;
    account->clientType = m_setup.clientType;
    if (auto started = StartAccountServer(std::move(*account)); !started) return started;

    // The service type on a primary server; a hidden account list goes
    // straight to the log-in window, as no launcher handed one over.
    std::ofstream(m_work / "data" / "clientinfo.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<clientinfo>\n  <servicetype>" << m_setup.serviceType
        << "</servicetype>\n  <servertype>primary</servertype>\n"
        << (m_setup.hideAccountList ? "  <hideaccountlist/>\n" : "")
        << "  <connection>\n"
           "    <display>Loopback servers</display>\n    <address>127.0.0.1</address>\n"
           "    <port>" << m_account->Port() << "</port>\n    <version>1</version>\n    <langtype>"
        << m_setup.langType << "</langtype>\n  </connection>\n</clientinfo>\n";
    return testing::AssertionSuccess();
}

// The zone servers first (the character server hands the user to the
// first), then the character server and the account server, each on a free
// port, as the test server's --world starts them.
testing::AssertionResult LoopbackRun::StartWorldServers() {
    const std::string path = Source(m_setup.world);
    const auto text = platform::ReadTextFile(path);
    if (!text) return testing::AssertionFailure() << "cannot read " << path;
    const int zones = testserver::ZoneServerCount(*text);
    // There are members for two zone servers only, so a larger world is refused and not served in
    // part.
    if (zones > 2) return testing::AssertionFailure() << path << ": a loopback run serves two zone servers at most";
    std::string error;
    const auto section = [&](const std::string& name) {
        auto part = testserver::SectionText(*text, name, &error);
        if (!part) error = path + ": " + error;
        return part;
    };
    // Returns null with the error set, whether the section is missing, does not parse or the
    // server does not start. The parse message is added only if the section was found, so the
    // error about a missing one is kept.
    const auto zoneServer = [&](int number) -> std::unique_ptr<testserver::ZoneServer> {
        const auto part = section(testserver::ZoneSectionName(number));
        auto script = part ? testserver::ParseZoneScript(*part, &error) : std::nullopt;
        if (part && !script) error = path + ": " + error;
        if (!script) return nullptr;
        auto server = std::make_unique<testserver::ZoneServer>(std::move(*script));
        if (server->Start()) return server;
        error = "zone server " + std::to_string(number) + " did not start";
        return nullptr;
    };
    if (!(m_zone = zoneServer(1))) return testing::AssertionFailure() << error;
    std::map<int, testserver::ZoneServer*> world{{1, m_zone.get()}};
    if (zones == 2) {
        if (!(m_secondZone = zoneServer(2))) return testing::AssertionFailure() << error;
        world[2] = m_secondZone.get();
    }
    // Joining waits until the map is complete, so that server 1 learns of server 2 as well. A lone
    // server joins too.
    for (const auto& [number, zone] : world) zone->JoinWorld(number, world);

    const auto charPart = section("char");
    auto chars = charPart ? testserver::ParseCharScript(*charPart, &error) : std::nullopt;
    if (!chars) return testing::AssertionFailure() << path << ": " << error;
    m_chars = std::make_unique<testserver::CharServer>(std::move(*chars));
    m_chars->SetZonePort(m_zone->Port());
    if (!m_chars->Start()) return testing::AssertionFailure() << "the character server did not start";
    // As in qv-testserver --world: the entering character is told its numbers.
    for (const auto& [number, zone] : world) zone->KnowCharacters(m_chars->Characters());
    const auto accountPart = section("account");
    auto account = accountPart ? testserver::ParseAccountScript(*accountPart, &error) : std::nullopt;
    if (!account) return testing::AssertionFailure() << path << ": " << error;
    if (auto started = StartAccountServer(std::move(*account)); !started) return started;

    // The sample world's client information, its local connection on the
    // account server's port.
    const fs::path info = m_work / "data" / "clientinfo.xml";
    auto xml = platform::ReadTextFile(info.string());
    if (!xml) return testing::AssertionFailure() << "the sample world has no " << info;
    // Each search starts where the last one ended, and a miss is passed along, so a single check
    // at the end covers all three.
    const size_t display = xml->find("<display>Local test server</display>");
    const size_t port = display == std::string::npos ? display : xml->find("<port>", display);
    const size_t portEnd = port == std::string::npos ? port : xml->find("</port>", port);
    // The port has to end before its connection does, or a connection without a port would take
    // the one of the next connection.
    if (portEnd == std::string::npos || portEnd > xml->find("</connection>", display))
        return testing::AssertionFailure() << info << " names no connection \"Local test server\" with a port";
    // The replaced part runs from the opening tag up to the closing tag, which stays:
    // <port>1</port> becomes <port>41234</port> for port 41234.
    xml->replace(port, portEnd - port, "<port>" + std::to_string(m_account->Port()));
    std::ofstream(info) << *xml;
    return testing::AssertionSuccess();
}

// Takes the script by value because it changes the answer before handing it on. The character
// server has to be started by now, as its port is written in.
testing::AssertionResult LoopbackRun::StartAccountServer(testserver::AccountScript script) {
    // The listed server of port 0 is the character server.
    constexpr size_t kFirstServerPort = 47 + 4;
    // The port takes bytes 51 and 52, so the answer needs at least 53.
    if (script.answer.size() < kFirstServerPort + 2) return testing::AssertionFailure() << "the account script lists no server";
    // The low byte goes first: port 6121, which is 0x17E9, is written as E9 17.
    script.answer[47 + 4] = uint8_t(m_chars->Port()), script.answer[47 + 5] = uint8_t(m_chars->Port() >> 8);
    m_account = std::make_unique<testserver::AccountServer>(std::move(script));
    if (!m_account->Start()) return testing::AssertionFailure() << "the account server did not start";
    return testing::AssertionSuccess();
}

// Returns -1 when no backend could be made. The servers are then still running, and the destructor
// stops them.
int LoopbackRun::RunClient(LoginWalkPlan plan) {
    plan.shotFolder = m_shots.string();
    int code = -1;
    {
        std::string error;
        std::unique_ptr<platform::Backend> sdl = platform::CreateSdlBackend(&error);
        if (!sdl) {
            ADD_FAILURE() << error;
            return code;
        }
        // It wraps the SDL backend by reference and so is declared after it, to be destroyed
        // first.
        InjectingBackend backend(*sdl);
        platform::SetProcessBackend(&backend);
        // The walk is a member and outlives this block, so that its results can be read once the
        // client and the backend are gone.
        m_walk = std::make_unique<LoginWalk>(backend, std::move(plan));
        g_walk = m_walk.get();
        // The walk is in place before the observer is, so the first pump already finds it.
        SetPumpObserver(&WalkOnPump);
        ClientTipFiles tipFiles;
        CStaticObjects statics(tipFiles, nullptr);
        ClientWiring wiring(backend);
        wiring.Install();
        // The leading :: picks the client's own start-up; without it the name would mean this
        // method.
        code = ::RunClient("", wiring.Wire());
        // Everything installed above is taken out again before the block ends, because the globals
        // point at objects that are destroyed there.
        wiring.Uninstall();
        SetPumpObserver(nullptr);
        g_walk = nullptr;
        platform::SetProcessBackend(nullptr);
    }
    // The servers run until the client has ended and its objects are gone. From here on a test can
    // read them without another thread stepping them.
    StopServers();
    fs::current_path(m_home);
    return code;
}

// May be called again, or without a thread having started: joinable is false in both cases. The
// stop flag is not set back, so one object serves one run.
void LoopbackRun::StopServers() {
    m_stop = true;
    if (m_servers.joinable()) m_servers.join();
}

// Needs a run whose RunClient got as far as making the walk, since Walk dereferences it.
void ExpectWalkedWhole(const LoopbackRun& run, size_t steps, int code) {
    const LoginWalk& walk = run.Walk();
    EXPECT_FALSE(walk.GaveUp()) << walk.Trace();
    EXPECT_EQ(code, 0);
    // A wrong count ends the check here, after the trace has been printed; the faults of single
    // steps are listed only for a walk of the full length.
    ASSERT_EQ(walk.StepResults().size(), steps) << walk.Trace();
    for (const WalkStepResult& step : walk.StepResults())
        for (const std::string& fault : step.faults) ADD_FAILURE() << step.name << ": " << fault;
}
