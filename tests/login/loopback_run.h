#pragma once
// One run of the real client against the loopback servers, as the
// end-to-end tests walk it: a sample world written into a private folder,
// the account, character and zone servers of the named scripts stepped on a
// thread of their own, a client information that names the account server,
// and the client's own start-up (RunClient) with an injected person
// (LoginWalk) answering its windows. The folder is removed and the first
// working folder restored when the run is destroyed.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "login_walk.h"
#include "testserver/account_script.h"
#include "testserver/account_server.h"
#include "testserver/char_server.h"

struct LoopbackSetup {
    std::string name;          // the run's folder of screenshots, under the test's own folder
    const char* zoneScript = nullptr;  // under tools/testserver/char_scripts
    // A second zone server's script (there too), or none; the first is zone
    // server 1 of the world, this one zone server 2.
    const char* secondZoneScript = nullptr;
    const char* charScript = "pin.txt";
    // The service the client information names (its text, and the number
    // its connection gives), the client type its log-in carries, and
    // whether the account list is hidden.
    const char* serviceType = "france";
    int langType = 18;
    uint8_t clientType = 31;
    bool hideAccountList = true;
    // A world file of the test server (under the source folder), served as
    // scripts/run.sh serves it, in place of the scripts above: its
    // [account], [char] and [zone] sections, its [zone 2] section as the
    // second zone server, and the sample world's own client information with
    // its "Local test server" connection pointed at the account server.
    const char* world = nullptr;
};

class LoopbackRun {
public:
    explicit LoopbackRun(LoopbackSetup setup);
    ~LoopbackRun();

    // The sample world, the servers and the client information; a failure
    // says what went wrong.
    testing::AssertionResult Prepare();
    // Runs the client with the plan's person until it exits; its exit code.
    // The servers stop with it.
    int RunClient(LoginWalkPlan plan);

    // The folder the run writes its screenshots into; once the run is
    // destroyed they move to <suite>_shots/<name> below the test's folder.
    const std::filesystem::path& Shots() const { return m_shots; }
    const LoginWalk& Walk() const { return *m_walk; }
    testserver::AccountServer& Account() { return *m_account; }
    testserver::CharServer& Chars() { return *m_chars; }
    testserver::ZoneServer& Zone() { return *m_zone; }
    testserver::ZoneServer* SecondZone() { return m_secondZone.get(); }

private:
    void StopServers();
    // The servers of the setup's scripts, or of its world file.
    testing::AssertionResult StartScriptServers();
    testing::AssertionResult StartWorldServers();
    // The account server last: its listed server of port 0 is the character server.
    testing::AssertionResult StartAccountServer(testserver::AccountScript script);

    LoopbackSetup m_setup;
    std::filesystem::path m_home, m_work, m_shots, m_kept;
    std::unique_ptr<testserver::ZoneServer> m_zone, m_secondZone;
    std::unique_ptr<testserver::CharServer> m_chars;
    std::unique_ptr<testserver::AccountServer> m_account;
    std::atomic<bool> m_stop{false};
    std::thread m_servers;
    std::unique_ptr<LoginWalk> m_walk;
};

// The walk of a finished run went through all its steps without giving up,
// the client ended well, and every fault a step names is a failure.
void ExpectWalkedWhole(const LoopbackRun& run, size_t steps, int code);
