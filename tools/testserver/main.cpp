// qv-testserver: scripted loopback servers for manual client runs and tests.
//   qv-testserver [--port N] [--seconds N] SCRIPT
//   qv-testserver [--account SCRIPT [--port N]] [--char SCRIPT [--port N]] [--zone SCRIPT [--port N]]
//                 [--seconds N]
//   qv-testserver --world SCRIPT [--seconds N]
// --world starts the account, character and zone servers of one file's
// "[account]", "[char]" and "[zone]" sections, each on a free port, and a
// further zone server for each "[zone 2]" ... section ("zone 2 server
// listening on ..."); a warp line's "server <n>" sends the user to zone
// server n, and a zone server the user may come back to takes them again.
// --port after a server names that server's port. The zone server starts
// first, then the character server (a script's zone port 0 names the zone
// server beside it), then the account server (a listed server of port 0 is
// the character server beside it). Each server listens on 127.0.0.1 at its own port (0 or none: a free one)
// and prints "<kind> server listening on 127.0.0.1:<port>". All of them are
// stepped together until every one has served its client and seen it leave
// (or the seconds ran out). Each prints what it receives as it comes (and,
// for the account server, every check that fails), all of them in time
// order; at the end each prints what never came and how its client left. SIGTERM or SIGINT ends the wait
// early in the same way (exit code 3, as when the seconds ran out).
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/net_config.h"
#include "platform/core/clock.h"
#include "platform/core/fs.h"
#include "testserver/account_script.h"
#include "testserver/account_server.h"
#include "testserver/char_script.h"
#include "testserver/char_server.h"
#include "testserver/script_sections.h"
#include "testserver/test_server.h"
#include "testserver/zone_chat.h"  // the spoken lines in the report
#include "testserver/zone_moves.h"  // the walks' cells in the report

namespace {

struct Running {
    std::string kind;
    std::unique_ptr<testserver::TestServer> server;
    testserver::AccountServer* account = nullptr;
    testserver::CharServer* chars = nullptr;
    testserver::ZoneServer* zone = nullptr;
    int zoneNumber = 1;  // a zone server's number in its world
    // How much of each record has been printed already.
    size_t receivedShown = 0, failuresShown = 0, pinsShown = 0, afterEntryShown = 0;
    int refusedWalksShown = 0;
    uint32_t lastDropShown = 0;  // the object id of the last drop reported
};

struct Wanted {
    std::string kind;  // "scripted", "account", "char" or "zone"
    std::string script;
    uint32_t port = 0;
    std::string section;  // the part of a --world file, or empty for the whole file
    int zoneNumber = 1;   // a zone server's number in its world
};

volatile std::sig_atomic_t g_stopRequested = 0;
void RequestStop(int) { g_stopRequested = 1; }

int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--port N] [--seconds N] SCRIPT\n"
                         "       %s [--account SCRIPT [--port N]] [--char SCRIPT [--port N]] [--zone SCRIPT [--port N]]"
                         " [--seconds N]\n"
                         "       %s --world SCRIPT [--seconds N]\n",
                 program, program, program);
    return 2;
}

// The servers of port 0 in an acceptance (0x69) become `port`.
void NameCharServer(std::vector<uint8_t>& answer, uint16_t port) {
    constexpr size_t kHeader = 47, kEntry = 32;
    if (answer.size() < kHeader || answer[0] != 0x69 || answer[1] != 0) return;
    for (size_t at = kHeader; at + kEntry <= answer.size(); at += kEntry)
        if (answer[at + 4] == 0 && answer[at + 5] == 0) answer[at + 4] = uint8_t(port), answer[at + 5] = uint8_t(port >> 8);
}

// Zone, character, account, then scripted: each may name the one started before it.
int StartOrder(const std::string& kind) { return kind == "zone" ? 0 : kind == "char" ? 1 : kind == "account" ? 2 : 3; }

// The script read by `parse`; nothing (and the reason on stderr) on a fault.
template <class Parse>
auto ParseOrSay(const std::string& path, const std::string& text, Parse parse) {
    std::string error;
    auto script = parse(text, &error);
    if (!script) std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return script;
}

std::unique_ptr<Running> Make(const Wanted& wanted, uint16_t charPort, uint16_t zonePort) {
    auto text = platform::ReadTextFile(wanted.script);
    if (!text) {
        std::fprintf(stderr, "cannot read %s\n", wanted.script.c_str());
        return nullptr;
    }
    if (!wanted.section.empty()) {
        std::string error;
        text = testserver::SectionText(*text, wanted.section, &error);
        if (!text) {
            std::fprintf(stderr, "%s: %s\n", wanted.script.c_str(), error.c_str());
            return nullptr;
        }
    }
    auto running = std::make_unique<Running>();
    running->kind = wanted.zoneNumber > 1 ? wanted.section : wanted.kind;
    running->zoneNumber = wanted.zoneNumber;
    const auto parse = [&](auto parser) { return ParseOrSay(wanted.script, *text, parser); };
    if (wanted.kind == "account") {
        auto script = parse(&testserver::ParseAccountScript);
        if (!script) return nullptr;
        if (charPort) NameCharServer(script->answer, charPort);
        auto server = std::make_unique<testserver::AccountServer>(std::move(*script));
        running->account = server.get();
        running->server = std::move(server);
    } else if (wanted.kind == "char") {
        auto script = parse(&testserver::ParseCharScript);
        if (!script) return nullptr;
        auto server = std::make_unique<testserver::CharServer>(std::move(*script));
        server->SetZonePort(zonePort);
        running->chars = server.get();
        running->server = std::move(server);
    } else if (wanted.kind == "zone") {
        auto script = parse(&testserver::ParseZoneScript);
        if (!script) return nullptr;
        auto server = std::make_unique<testserver::ZoneServer>(*script);
        running->zone = server.get();
        running->server = std::move(server);
    } else {
        auto script = parse(&testserver::ParseScript);
        if (!script) return nullptr;
        running->server = std::make_unique<testserver::TestServer>(std::move(*script));
    }
    return running;
}

// Prints what `r` received since the last call, so that the log of all the
// servers reads in the order things happened.
void ReportNew(Running& r) {
    const auto& received = r.server->Received();
    for (; r.receivedShown < received.size(); ++r.receivedShown) {
        const auto& p = received[r.receivedShown];
        std::printf("%s: received 0x%04X (%zu bytes)\n", r.kind.c_str(), p.id, p.bytes.size());
    }
    if (r.account)
        for (const auto& failures = r.account->Failures(); r.failuresShown < failures.size(); ++r.failuresShown)
            std::printf("%s: check failed: %s\n", r.kind.c_str(), failures[r.failuresShown].c_str());
    if (r.chars)
        for (const auto& pins = r.chars->PinChecks(); r.pinsShown < pins.size(); ++r.pinsShown)
            std::printf("%s: PIN %s\n", r.kind.c_str(), pins[r.pinsShown] ? "accepted" : "refused");
    // Where a killed fighter's drop fell, once: a walk that cannot tell it
    // on the screen (a glow over it, a sprite in front) finds its cell here.
    if (r.zone)
        for (const auto& drop : r.zone->Drops())
            if (drop.objectId > r.lastDropShown) {
                r.lastDropShown = drop.objectId;
                std::printf("%s: dropped %u x%u at %d %d\n", r.kind.c_str(), unsigned(drop.itemId), unsigned(drop.count),
                            drop.x, drop.y);
            }
    if (r.zone)
        for (const auto& after = r.zone->AfterEntry(); r.afterEntryShown < after.size(); ++r.afterEntryShown) {
            const auto& p = after[r.afterEntryShown];
            std::printf("%s: after the entry 0x%04X (%zu bytes)\n", r.kind.c_str(), p.id, p.bytes.size());
            // The cell a walk request names, and whether it was refused.
            if (const auto cell = testserver::WalkRequestCell(p.bytes))
                std::printf("%s: walk to %d %d\n", r.kind.c_str(), cell->first, cell->second);
            for (; r.refusedWalksShown < r.zone->RefusedWalks(); ++r.refusedWalksShown)
                std::printf("%s: walk refused (no route)\n", r.kind.c_str());
            // What the user said, printable bytes only (the rest as '?').
            std::string line = testserver::SpokenText(p);
            if (line.empty()) continue;
            for (char& c : line)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
            std::printf("%s: spoken \"%s\"\n", r.kind.c_str(), line.c_str());
        }
}

// What only the end can tell.
void ReportEnd(const Running& r) {
    if (r.zone)
        for (const uint16_t id : r.zone->Missing()) std::printf("%s: expected 0x%04X never came\n", r.kind.c_str(), id);
    if (r.zone && r.zone->RefusedWalks() > 0)
        std::printf("%s: %d walk requests refused (no route)\n", r.kind.c_str(), r.zone->RefusedWalks());
    if (r.server->ProtocolError()) std::printf("%s: the client's stream broke\n", r.kind.c_str());
    if (r.server->ClientGone()) std::printf("%s: the client left\n", r.kind.c_str());
}

// Each zone server of a world learns the others; false (and the reason on
// stderr) when a warp names a zone server the world does not have.
bool JoinZoneServers(const std::vector<std::unique_ptr<Running>>& servers) {
    std::map<int, testserver::ZoneServer*> zones;
    for (const auto& r : servers)
        if (r->zone) zones[r->zoneNumber] = r->zone;
    for (const auto& [number, zone] : zones) {
        zone->JoinWorld(number, zones);
        for (const int named : zone->ServersNamed())
            if (!zones.count(named)) {
                std::fprintf(stderr, "zone server %d: a warp names zone server %d, which the world does not have\n",
                             number, named);
                return false;
            }
    }
    return true;
}

// A server is done once its client has come and gone; a zone server the
// user is on the way to is not, and a further zone server of a world need
// never be reached.
bool Done(const Running& r) {
    if (r.zone && r.zone->AwaitsArrival()) return false;
    if (r.zoneNumber > 1) return !r.server->HasClient();
    return r.server->ClientGone();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Wanted> wanted;
    uint32_t seconds = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--port" || arg == "--seconds") && i + 1 < argc) {
            auto v = ParseU32(argv[i + 1]);
            if (!v || (arg == "--port" && *v > 0xFFFF)) {
                std::fprintf(stderr, "bad number for %s: %s\n", argv[i], argv[i + 1]);
                return 2;
            }
            ++i;
            if (arg == "--seconds") seconds = *v;
            else if (!wanted.empty() && !wanted.back().section.empty()) return Usage(argv[0]);  // free ports only
            else if (!wanted.empty()) wanted.back().port = *v;  // the port of the server named before it
            else wanted.push_back({"scripted", {}, *v, {}});
        } else if ((arg == "--account" || arg == "--char" || arg == "--zone") && i + 1 < argc) {
            wanted.push_back({arg.substr(2), argv[++i], 0, {}});
        } else if (arg == "--world" && i + 1 < argc) {
            ++i;
            for (const char* kind : {"account", "char", "zone"}) wanted.push_back({kind, argv[i], 0, kind});
            const auto text = platform::ReadTextFile(argv[i]);
            const int zones = text ? testserver::ZoneServerCount(*text) : 1;
            for (int number = 2; number <= zones; ++number)
                wanted.push_back({"zone", argv[i], 0, testserver::ZoneSectionName(number), number});
        } else if (arg[0] != '-' && (wanted.empty() || (wanted.back().kind == "scripted" && wanted.back().script.empty()))) {
            if (wanted.empty()) wanted.push_back({"scripted", arg, 0, {}});
            else wanted.back().script = arg;
        } else {
            return Usage(argv[0]);
        }
    }
    if (wanted.empty()) return Usage(argv[0]);
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const Wanted& a, const Wanted& b) { return StartOrder(a.kind) < StartOrder(b.kind); });
    std::vector<std::unique_ptr<Running>> servers;
    uint16_t charPort = 0, zonePort = 0;
    for (const Wanted& w : wanted) {
        if (w.script.empty()) return Usage(argv[0]);
        auto running = Make(w, charPort, zonePort);
        if (!running) return 1;
        if (!running->server->Start(static_cast<uint16_t>(w.port))) {
            std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", w.port);
            return 1;
        }
        if (w.kind == "char") charPort = running->server->Port();
        if (w.kind == "zone" && w.zoneNumber == 1) zonePort = running->server->Port();
        std::printf("%s server listening on 127.0.0.1:%u\n", running->kind.c_str(), running->server->Port());
        std::fflush(stdout);
        servers.push_back(std::move(running));
    }
    if (!JoinZoneServers(servers)) return 1;
    // The world's zone servers tell an entering character the numbers its list showed.
    for (const auto& chars : servers)
        if (chars->chars)
            for (const auto& r : servers)
                if (r->zone) r->zone->KnowCharacters(chars->chars->Characters());
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
    const uint32_t start = platform::NowMs();
    auto allGone = [&] {
        for (const auto& r : servers)
            if (!Done(*r)) return false;
        return true;
    };
    while (!allGone() && !g_stopRequested && platform::NowMs() - start < seconds * 1000u) {
        for (auto& r : servers) {
            r->server->Step();
            ReportNew(*r);
        }
        std::fflush(stdout);
        platform::SleepMs(1);
    }
    for (auto& r : servers) ReportNew(*r);
    for (const auto& r : servers) ReportEnd(*r);
    std::fflush(stdout);
    return allGone() ? 0 : 3;
}
