// Writes the client events of a replay (0x08AE, kinds 900 to 911) as seeds
// of the packet pump's fuzzer, fed the way playback feeds them: the first
// byte asks for playback, then each record as a 16-bit length and its
// bytes. Every kind is written whole, one byte short (its length word
// following) and oversized (a length word past the record, and texts and
// counts that claim more than the record holds); then all of them in one
// playback, with a window outside the window table and an unknown kind.
//   fuzz_make_replay_event_seeds FOLDER
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "navigation/navi_request_record.h"
#include "packets/packet_writer.h"

using packets::Bytes;

namespace {

constexpr uint8_t kPlayback = 0x80;

// An event: the head (id, kind, total length), then the body.
Bytes Event(uint16_t kind, const Bytes& body) {
    Bytes record = packets::PacketWriter(0x08AE).U16(kind).U16(uint32_t(6 + body.size())).Finish();
    record.insert(record.end(), body.begin(), body.end());
    return record;
}

Bytes Command(uint32_t window, uint32_t value) {
    return packets::PacketWriter(0).U32(window).U32(value).U32(1).U32(2).U32(3).Finish();
}

// Window, point and the drag record: eight numbers, the identified flag,
// three 100-byte texts, five numbers and the by-name flag.
Bytes Drop(uint32_t window, uint32_t sourceKind, uint32_t count, uint32_t itemType) {
    packets::PacketWriter w(0);
    w.U32(window).U32(12).U32(30);
    for (uint32_t v : {sourceKind, 3u, 50u, 0u, count, 0u, itemType, 0u}) w.U32(v);
    w.U8(1).Fixed("tart", 100).Fixed("7001", 100).Fixed(std::string(100, 'A'), 100);
    for (int i = 0; i < 5; ++i) w.U32(0);
    return w.U8(0).Finish();
}

Bytes EditTexts(uint32_t window, uint32_t count, const std::vector<std::string>& texts) {
    packets::PacketWriter w(0);
    w.U32(window).U32(count);
    for (const std::string& text : texts) w.U32(uint32_t(text.size())).Raw(text);
    return w.Finish();
}

Bytes ChatRoom(uint32_t titleLength, uint32_t passwordLength, const std::string& texts) {
    return packets::PacketWriter(0).U32(titleLength).U32(passwordLength).U32(20).U32(1).U32(0).U32(0).Raw(texts).Finish();
}

// PacketWriter(0) starts every body with the id word 0: it goes.
Bytes Body(Bytes bytes) {
    bytes.erase(bytes.begin(), bytes.begin() + 2);
    return bytes;
}

// A navigation request as the route finder records it.
Bytes RecordedRequest(const std::string& map, int32_t kind, int32_t x, int32_t y) {
    NAVI_REQUEST request;
    request.m_mapName = map;
    request.m_type = kind;
    request.m_flags = 7;
    request.m_x = x;
    request.m_y = y;
    request.m_id = 110002;
    std::array<uint8_t, navi::kRequestRecordLength> record{};
    if (!navi::WriteRequestRecord(request, record)) std::abort();
    return Bytes(record.begin(), record.end());
}

struct Named {
    std::string name;
    Bytes record;
};

std::vector<Named> WholeEvents() {
    const Bytes navigate = packets::PacketWriter(0).Fixed("tarnwick_fld01.rsw", 30).U32(1).U8(3).U8(0).U32(40).U32(42)
                               .U32(110002).Finish();
    return {
        {"900_command", Event(900, Body(Command(41, 147)))},
        {"900_buying_ok", Event(900, Body(Command(174, 147)))},
        {"901_drop", Event(901, Body(Drop(22, 4, 5, 0)))},
        {"901_drop_one", Event(901, Body(Drop(44, 12, 1, 7)))},
        {"901_drop_storage", Event(901, Body(Drop(36, 4, 2, 0)))},
        {"902_texts", Event(902, Body(EditTexts(41, 2, {"", "Mill goods"})))},
        {"903_count", Event(903, Body(packets::PacketWriter(0).U32(17).Finish()))},
        {"904_room", Event(904, Body(ChatRoom(9, 0, "Mill talk")))},
        {"905_taming", Event(905, Body(packets::PacketWriter(0).U32(69).U32(10000).U32(4).U32(5).Finish()))},
        {"905_other", Event(905, Body(packets::PacketWriter(0).U32(70).U32(10000).U32(0).U32(0).Finish()))},
        {"906_whisper", Event(906, Body(packets::PacketWriter(0).Fixed("Wenna Thistlecombe", 25)
                                            .Fixed("By the mill", 223).Finish()))},
        {"907_title", Event(907, Body(packets::PacketWriter(0).U32(41).U32(0).Fixed("Mill goods", 100).Finish()))},
        {"908_reserved", Event(908, Body(packets::PacketWriter(0).U32(203).U32(1).U32(2).Fixed("x", 4).Finish()))},
        {"909_open", Event(909, Body(packets::PacketWriter(0).U32(203).Finish()))},
        {"910_navigate", Event(910, Body(navigate))},
        {"911_route", Event(911, Body(packets::PacketWriter(0).U32(1).U32(40).U32(42).Finish()))},
        {"910_navigate_recorded", RecordedRequest("tarnwick_fld01", 2, 15, 8)},
        {"910_navigate_recorded_29", RecordedRequest(std::string(29, 'm'), 0, 499, 499)},
    };
}

// One byte short, the length word saying so.
Bytes Short(Bytes record) {
    record.pop_back();
    record[4] = uint8_t(record.size());
    record[5] = uint8_t(record.size() >> 8);
    return record;
}

// The length word claims more than the record holds.
Bytes Oversized(Bytes record) {
    record[4] = 0xFF;
    record[5] = 0xFF;
    return record;
}

std::vector<Named> HostileEvents() {
    return {
        {"900_window_300", Event(900, Body(Command(300, 5)))},
        {"950_unknown", Event(950, Body(Command(41, 147)))},
        {"902_count_past_end", Event(902, Body(EditTexts(41, 4000000, {"abc"})))},
        {"902_length_past_end", Event(902, Body(packets::PacketWriter(0).U32(41).U32(1).U32(90).Raw("abc").Finish()))},
        {"902_text_of_260", Event(902, Body(EditTexts(41, 1, {std::string(260, 'x')})))},
        {"904_title_past_end", Event(904, Body(ChatRoom(90, 0, "Mill")))},
        {"904_password_past_end", Event(904, Body(ChatRoom(4, 0xFFFFFFF0u, "Mill")))},
        {"906_no_zero", Event(906, Bytes(300, 'w'))},
        {"907_no_zero", Event(907, Body(packets::PacketWriter(0).U32(41).U32(0).Raw(std::string(200, 't')).Finish()))},
        {"911_large", Event(911, Bytes(4000, 0xFF))},
    };
}

void WritePlayback(const std::filesystem::path& file, const std::vector<Bytes>& records) {
    std::ofstream out(file, std::ios::binary);
    out.put(char(kPlayback));
    for (const Bytes& record : records) {
        out.put(char(record.size() & 0xFF));
        out.put(char(record.size() >> 8));
        out.write(reinterpret_cast<const char*>(record.data()), std::streamsize(record.size()));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path root(argv[1]);
    std::filesystem::create_directories(root);
    std::vector<Bytes> all;
    for (const Named& event : WholeEvents()) {
        WritePlayback(root / ("replay_event_" + event.name), {event.record});
        WritePlayback(root / ("replay_event_" + event.name + "_short"), {Short(event.record)});
        WritePlayback(root / ("replay_event_" + event.name + "_oversized"), {Oversized(event.record)});
        all.push_back(event.record);
    }
    for (const Named& event : HostileEvents()) {
        WritePlayback(root / ("replay_event_" + event.name), {event.record});
        all.push_back(event.record);
    }
    WritePlayback(root / "replay_events_all", all);
    return 0;
}
