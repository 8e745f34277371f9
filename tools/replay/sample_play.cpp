// qv-replay-sample-play WORLD OUT.cpp NAME
// Plays a short evening of the local world against its zone server on
// 127.0.0.1 (the WORLD file's [char] and [zone] sections, as the test
// server reads them) and records what the server sends with the client's
// own replay recorder: Rowan enters by the pond, walks down to its shore,
// says a line, walks back to the Mossback Toad, fights it until it falls and
// says another. The finished replay file is written into OUT.cpp as the
// byte array NAME (in namespace sampleworld), which the sample world ships.
// The play takes a few seconds of real time; its records keep those times.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "net/packet_len_table.h"
#include "net/packet_scrambler.h"
#include "net/qvn_connection.h"
#include "net/reassembly_packet_mgr.h"
#include "net/server_handover.h"
#include "packets/move_packets.h"
#include "platform/core/clock.h"
#include "platform/core/fs.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "session/session_replay_start.h"
#include "testserver/char_script.h"
#include "testserver/char_server.h"
#include "testserver/script_sections.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kRowan = 2000001, kRowansCharacter = 160001, kToad = 110001;
constexpr uint16_t kEntryAccepted = 0x0073, kActorDied = 0x0080;
constexpr uint32_t kFrameMs = 16;
// The shore west of the entry cell, through the ridge's gap, and a cell
// beside the toad's.
constexpr int kShoreX = 12, kShoreY = 7, kByTheToadX = 20, kByTheToadY = 13;
constexpr int kMostAttacks = 12;

Bytes Le32(uint16_t id, uint32_t value) {
    return {uint8_t(id), uint8_t(id >> 8), uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

// A line the user says (0x00F3), its text ended by a zero.
Bytes Spoken(const std::string& text) {
    Bytes p = {0xF3, 0x00, uint8_t(text.size() + 5), 0x00};
    p.insert(p.end(), text.begin(), text.end());
    p.push_back(0);
    return p;
}

class SamplePlay {
public:
    explicit SamplePlay(testserver::ZoneScript script) : m_zone(std::move(script)) {
        CReassemblyPacketMgr::CreateInstance();
        CPacketScrambler::CreateInstance();
    }
    ~SamplePlay() {
        m_connection.Disconnect();
        CPacketScrambler::DestroyInstance();
        CReassemblyPacketMgr::DestroyInstance();
    }
    testserver::ZoneServer& Zone() { return m_zone; }

    bool Enter() {
        if (!m_zone.Start()) return Fail("the zone server cannot listen");
        Bytes entry(19, 0);
        entry[0] = 0x58, entry[1] = 0x09;
        std::memcpy(&entry[2], &kRowan, 4);
        std::memcpy(&entry[6], &kRowansCharacter, 4);
        if (!EnterZoneServer(m_connection, SERVER_ADDR{"127.0.0.1", m_zone.Port()}, entry.data(), int(entry.size()), false))
            return Fail("the zone server does not take the entry");
        m_connection.SetBlock(false);
        bool accepted = false;
        Frames(3000, [&](const Bytes& p) { return accepted = Id(p) == kEntryAccepted; });
        return accepted || Fail("the entry is not accepted");
    }

    // Recording starts as the client starts it once in the map: the
    // recorder's file, the session's snapshot chunks, the header, the
    // opening records and the clock, with every option on.
    bool StartRecording(const std::string& path, const testserver::CharRecord& rowan) {
        m_replay.SetPacketShape([](int id) { return GetPacketLenTable().Find(id); });
        m_replay.SetLog([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
        uint8_t options[ReplayHeader::kOptionCount];
        std::memset(options, 1, sizeof options);
        m_replay.SetOptions(options, sizeof options);
        EnterSession(rowan);
        ReplayStartInfo info = session_replay::MakeStartInfo(g_session);
        info.time = platform::NowMs();
        if (m_replay.OpenRecording(info, path) != 1) return Fail("the recording cannot be opened");
        m_replay.SetState(CReplayState::kRecording);
        // The world's own chunks (actors, ground items...) are not kept by
        // this play: they are written empty, as a client holding none does.
        session_replay::WriteOpening(g_session, m_replay, [](int) { return std::vector<uint8_t>(); });
        m_replay.ResetFrameCounters();
        m_replay.StartClock();
        m_recording = true;
        return true;
    }

    void Send(Bytes packet) { m_connection.SendPacket(int(packet.size()), packet.data()); }

    // Frames of the client's length for `ms` or until `last` takes a
    // packet: the server stepped, its packets read and recorded.
    void Frames(uint32_t ms, const std::function<bool(const Bytes&)>& last = nullptr) {
        std::vector<uint8_t> buffer(0x10000);
        uint16_t length = 0;
        const uint32_t start = platform::NowMs();
        while (platform::NowMs() - start < ms) {
            m_zone.Step();
            m_connection.Poll();
            bool done = false;
            while (!done && m_connection.RecvPacket(buffer.data(), &length)) {
                if (m_recording) m_replay.WritePacket(length, buffer.data(), IReplayRecorder::kPacketRecord, 0);
                done = last && last(Bytes(buffer.begin(), buffer.begin() + length));
            }
            if (m_recording) {
                m_replay.WriteHeader(IReplayRecorder::kHeaderStep);
                m_replay.StepFrame();
            }
            if (done) return;
            platform::SleepMs(kFrameMs);
        }
    }

    bool StopRecording() {
        m_recording = false;
        return m_replay.StopRecording(platform::NowMs()) || Fail("the recording is not saved whole");
    }

    static uint16_t Id(const Bytes& p) { return p.size() < 2 ? 0 : uint16_t(p[0] | p[1] << 8); }

private:
    // The session as the client holds it once in the map: the account and
    // character the entry named, the character's numbers as the list showed
    // them (the zone server repeats them at the entry), the entry cell.
    static void EnterSession(const testserver::CharRecord& rowan) {
        g_session.m_aid = int32_t(kRowan), g_session.m_gid = int32_t(rowan.id);
        g_session.SetPlayerName(rowan.name.c_str());
        g_session.SetSex(1);
        std::snprintf(g_session.m_curMap, sizeof g_session.m_curMap, "%s", "tarnwick01");
        g_session.m_playerX = 18, g_session.m_playerY = 10, g_session.m_playerDir = 4;
        g_session.m_job = rowan.job;
        g_session.m_level = rowan.level, g_session.m_jobLevel = rowan.jobLevel, g_session.m_exp = int32_t(rowan.exp);
        g_session.m_hp = g_session.m_maxHp = int32_t(rowan.hp);
        g_session.m_sp = g_session.m_maxSp = rowan.sp;
        for (size_t i = 0; i < rowan.stats.size(); ++i) g_session.m_stat[i] = rowan.stats[i];
    }

    static bool Fail(const char* why) {
        std::fprintf(stderr, "qv-replay-sample-play: %s\n", why);
        return false;
    }

    testserver::ZoneServer m_zone;
    CQvnConnection m_connection;
    CReplayMgr m_replay;
    bool m_recording = false;
};

std::optional<std::string> Section(const std::string& world, const char* name) {
    std::string error;
    auto text = testserver::SectionText(world, name, &error);
    if (!text) std::fprintf(stderr, "qv-replay-sample-play: %s\n", error.c_str());
    return text;
}

bool WriteByteArray(const std::string& path, const std::string& name, const std::string& bytes) {
    std::ofstream out(path, std::ios::trunc);
    out << "// Written by qv-replay-sample-play: a replay recorded from the local world.\n"
           "#include <cstddef>\n\nnamespace sampleworld {\n\nextern const unsigned char "
        << name << "[];\nextern const std::size_t " << name << "Size;\nconst std::size_t " << name
        << "Size = " << bytes.size() << ";\nconst unsigned char " << name << "[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 20 == 0) out << "\n   ";
        out << ' ' << unsigned(uint8_t(bytes[i])) << ',';
    }
    out << "\n};\n\n} // namespace sampleworld\n";
    return bool(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s WORLD OUT.cpp NAME\n", argv[0]);
        return 2;
    }
    const auto world = platform::ReadTextFile(argv[1]);
    if (!world) {
        std::fprintf(stderr, "qv-replay-sample-play: cannot read %s\n", argv[1]);
        return 1;
    }
    const auto zoneText = Section(*world, "zone"), charText = Section(*world, "char");
    if (!zoneText || !charText) return 1;
    std::string error;
    const auto zoneScript = testserver::ParseZoneScript(*zoneText, &error);
    const auto charScript = testserver::ParseCharScript(*charText, &error);
    if (!zoneScript || !charScript) {
        std::fprintf(stderr, "qv-replay-sample-play: %s\n", error.c_str());
        return 1;
    }
    const std::vector<testserver::CharRecord> characters = testserver::CharServer(*charScript).Characters();
    const testserver::CharRecord* rowan = nullptr;
    for (const auto& character : characters)
        if (character.id == kRowansCharacter) rowan = &character;
    if (!rowan) {
        std::fprintf(stderr, "qv-replay-sample-play: the world lists no character %u\n", unsigned(kRowansCharacter));
        return 1;
    }

    std::error_code ec;
    const fs::path folder = fs::temp_directory_path() / ("qv-replay-sample-play-" + std::to_string(::getpid()));
    fs::create_directories(folder, ec);
    const std::string file = (folder / "evening.qrf").string();
    bool played = false;
    {
        SamplePlay play(*zoneScript);
        play.Zone().KnowCharacters(characters);
        if (play.Enter() && play.StartRecording(file, *rowan)) {
            play.Send({0x7D, 0x00});  // the map is loaded: the toad and the keeper appear
            play.Frames(800);
            play.Send(packets::WalkRequest(kShoreX, kShoreY));
            play.Frames(1500);
            play.Send(Spoken("Rowan Fieldmarch : The pond is still tonight."));
            play.Frames(500);
            play.Send(packets::WalkRequest(kByTheToadX, kByTheToadY));
            play.Frames(1500);
            bool fallen = false;
            for (int attack = 0; attack < kMostAttacks && !fallen; ++attack) {
                Bytes request = Le32(0x0891, kToad);
                request.push_back(7);  // attacking on
                play.Send(request);
                play.Frames(400, [&](const Bytes& p) {
                    return fallen = SamplePlay::Id(p) == kActorDied && p.size() >= 6 && (p[2] | p[3] << 8 | p[4] << 16) == int(kToad);
                });
            }
            play.Frames(400);
            play.Send(Spoken("Rowan Fieldmarch : That toad will not bite again."));
            // Long enough for the toad's last hits and its fall to play out
            // before the end, at every speed.
            play.Frames(1500);
            played = fallen && play.StopRecording();
            if (!fallen) std::fprintf(stderr, "qv-replay-sample-play: the toad did not fall\n");
        }
    }
    const auto bytes = played ? platform::ReadFile(file) : std::nullopt;
    fs::remove_all(folder, ec);
    if (!bytes) return 1;
    if (!WriteByteArray(argv[2], argv[3], std::string(bytes->begin(), bytes->end()))) {
        std::fprintf(stderr, "qv-replay-sample-play: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
