// The route finder in a replay: the guidance state a recording starts with
// (one tagged-record list, written when recording starts and read back when
// playback enters the map), the references by which goals, objects and
// links are found again in the tables, and the request record a recording
// keeps of each accepted request.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "navigation/navi_neighbours.h"
#include "navigation/navi_request_record.h"
#include "navigation/navi_route.h"
#include "replay/tagged_record.h"

namespace {

// These numbers are stored in recordings, so a renumbered tag makes ApplySnapshot pass over the
// record or apply it to another field.
constexpr uint16_t kOpen = 8000, kClose = 8001, kZelk = 8002, kScroll = 8003, kPlane = 8004, kTransport = 8005,
                   kResult = 8006, kShown = 8007, kTarget = 8008, kReserved1 = 8009, kReserved2 = 8010,
                   kDocked = 8011, kGuideState = 8012, kListPage = 8013, kSearchScope = 8014, kTargetText = 8015,
                   kPictureMode = 8016, kShowPath = 8017, kRouteCost = 8018, kFinalLeg = 8019, kStep = 8020,
                   kPathEnds = 8021, kRouteLink = 8022, kQuiet = 8023;

// Object references: NPC and monster types; link references: link types.
constexpr int32_t kFirstNpcType = 100, kLastNpcCellType = 104, kLastNpcType = 198, kFirstLinkType = 199,
                  kLastLinkType = 299, kFirstMobType = 300, kLastMobType = 398;

INaviNeighbours& Env() { return shell::Need<INaviNeighbours>(); }

// The bytes go out lowest first whatever the host's own order is: 300 becomes 2C 01 00 00. The
// shift works on the unsigned value, so -1 goes out as FF FF FF FF and Reader::I32 turns it back
// into -1.
void PutI32(std::vector<uint8_t>& out, int32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

// A text as a 16-bit length and its bytes; a longer one is cut (the
// tables' names are far shorter).
void PutText(std::vector<uint8_t>& out, const std::string& text) {
    // The length field has 16 bits, so a size above 65535 would wrap there and no longer match the
    // bytes behind it. The length and the copy therefore both use the capped size.
    const size_t size = std::min<size_t>(text.size(), 0xFFFF);
    out.push_back(uint8_t(size));
    out.push_back(uint8_t(size >> 8));
    out.insert(out.end(), text.begin(), text.begin() + std::ptrdiff_t(size));
}

void PutRecord(std::vector<uint8_t>& list, uint16_t tag, const std::vector<uint8_t>& data) {
    AppendTaggedRecord(list, tag, data.data(), uint32_t(data.size()));
}

void PutByteRecord(std::vector<uint8_t>& list, uint16_t tag, uint8_t value) {
    AppendTaggedRecord(list, tag, &value, 1);
}

// Four bytes, lowest first, which is the order CopyField puts back into a number field.
void PutIntRecord(std::vector<uint8_t>& list, uint16_t tag, int32_t value) {
    std::vector<uint8_t> data;
    PutI32(data, value);
    PutRecord(list, tag, data);
}

// A reference being read: every read stays inside the record.
struct Reader {
    const uint8_t* p;
    size_t size;
    // Never passes `size`: a read checks what is left before it moves on, so `size - at` cannot
    // wrap below zero.
    size_t at = 0;

    // A failed read changes neither `value` nor the position.
    bool I32(int32_t& value) {
        if (size - at < 4) return false;
        value = int32_t(uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16 |
                        uint32_t(p[at + 3]) << 24);
        at += 4;
        return true;
    }
    bool Text(std::string& text) {
        if (size - at < 2) return false;
        const size_t length = size_t(p[at] | p[at + 1] << 8);
        // The check above leaves at least two bytes, so taking them off cannot wrap. With 5 bytes
        // left and a length of 4, only 3 follow the length field and the read fails before
        // anything is copied.
        if (size - at - 2 < length) return false;
        text.assign(reinterpret_cast<const char*>(p + at + 2), length);
        at += 2 + length;
        return true;
    }
};

// The fields of an object reference as read.
struct ObjectFields {
    int32_t type = 0, job = 0, x = 0, y = 0;
    std::string name, sprite, map;
};

// The order must stay that of WriteObjectRef, as the fields carry no tags of their own. The chain
// stops at the first field that does not fit, and `f` may then be partly filled.
bool ReadObjectFields(Reader& in, ObjectFields& f) {
    return in.I32(f.type) && in.I32(f.job) && in.I32(f.x) && in.I32(f.y) && in.Text(f.name) && in.Text(f.sprite) &&
           in.Text(f.map);
}

// A number field takes at most its own width of the record's bytes, the
// lowest first; bytes the record lacks keep their value.
template <class Field>
void CopyField(const TaggedRecord& record, Field& field) {
    // The step through the unsigned type keeps a negative field from filling the upper bytes with
    // sign bits. An example of a short record: a 32-bit field holding 0x11223344 that meets the
    // two bytes 01 02 becomes 0x11220201.
    uint64_t value = uint64_t(std::make_unsigned_t<Field>(field));
    // The smaller of the two lengths bounds the loop, so a short record is not read past its end
    // and the extra bytes of a long one are ignored.
    const size_t width = std::min<size_t>(record.header.length, sizeof(Field));
    for (size_t i = 0; i < width; ++i) {
        value &= ~(uint64_t(0xFF) << (8 * i));
        value |= uint64_t(record.data[i]) << (8 * i);
    }
    field = Field(std::make_unsigned_t<Field>(value));
}

}  // namespace

// --- References ---

void CNavi::WriteObjectRef(std::vector<uint8_t>& out, const CNavi_Object& object) {
    // No pointer or id is written: an object is described by type, job, cell, name, sprite and map
    // name, so that ReadObjectRef can look it up in the tables loaded at playback. The result is
    // 16 bytes of numbers followed by three length-prefixed texts.
    const CNavi_Object::Pos pos = object.GetPos();
    PutI32(out, object.GetType());
    PutI32(out, object.GetJob());
    PutI32(out, pos.x);
    PutI32(out, pos.y);
    PutText(out, object.GetName());
    PutText(out, object.GetSprite());
    const CNavi_Map* map = object.GetMap();
    PutText(out, map ? map->m_name : std::string());
}

// A link is an object with a destination, so its reference is the object's with the destination
// cell and map name behind it. ReadLinkRef depends on that order.
void CNavi::WriteLinkRef(std::vector<uint8_t>& out, const CNavi_Link& link) {
    WriteObjectRef(out, link);
    const CNavi_Object::Pos dest = link.GetDestPos();
    PutI32(out, dest.x);
    PutI32(out, dest.y);
    PutText(out, link.GetDestMapName());
}

// The kind decides both what `goal.object` points to and what follows the four kind bytes: a map
// for 0 and 1, an object for 2 and 3. The map name has no length in front and runs to the end of
// the record, so nothing may be written after it.
void CNavi::WriteGoalRef(std::vector<uint8_t>& out, const NAVI_SEARCH_RESULT& goal) {
    PutI32(out, goal.kind);
    if (!goal.object) return;
    if (goal.kind == 0 || goal.kind == 1) {
        const std::string& name = static_cast<const CNavi_Map*>(goal.object)->m_name;
        out.insert(out.end(), name.begin(), name.end());
    } else if (goal.kind == 2 || goal.kind == 3) {
        WriteObjectRef(out, *static_cast<const CNavi_Object*>(goal.object));
    }
}

CNavi_Object* CNavi::ReadObjectRef(const uint8_t* data, size_t size, size_t* used) const {
    Reader in{data, size};
    ObjectFields f;
    if (!ReadObjectFields(in, f)) return nullptr;
    // Set as soon as the fields are read, so a caller learns the length of the reference even when
    // the lookup below finds nothing.
    if (used) *used = in.at;
    const bool npc = f.type >= kFirstNpcType && f.type <= kLastNpcType;
    if (!npc && (f.type < kFirstMobType || f.type > kLastMobType)) return nullptr;
    const CNavi_Map* map = FindMap(f.map.c_str());
    if (!map) return nullptr;
    // NPC types 100 to 104 are found by cell, and the name must match too, or another NPC now
    // standing on that cell would be taken for the recorded one. The remaining types, such as 150
    // or 300, are looked up by name and their cell is not used. Job and sprite are read but not
    // compared.
    if (f.type <= kLastNpcCellType) {
        CNavi_Object* found = map->FindNpcAt(f.x, f.y);
        return found && found->IsNamed(f.name.c_str()) ? found : nullptr;
    }
    return map->FindMobByName(f.name.c_str());
}

CNavi_Link* CNavi::ReadLinkRef(const uint8_t* data, size_t size) const {
    Reader in{data, size};
    ObjectFields f;
    int32_t destX = 0, destY = 0;
    std::string destName;
    if (!ReadObjectFields(in, f) || !in.I32(destX) || !in.I32(destY) || !in.Text(destName)) return nullptr;
    // Scrolls (400) are outside the range: they are never restored.
    if (f.type < kFirstLinkType || f.type > kLastLinkType) return nullptr;
    // Both ends must be in the loaded graph, as the link to compare with is built from the two
    // maps.
    CNavi_Map* map = FindMap(f.map.c_str());
    CNavi_Map* dest = FindMap(destName.c_str());
    if (!map || !dest) return nullptr;
    // The probe exists just for the comparison and dies with this call; the route gets the link
    // that the map's own search returns.
    const CNavi_Link probe(f.type, f.job, f.name.c_str(), f.sprite.c_str(), f.x, f.y, map, dest, destX, destY);
    return map->FindEqualLink(probe);
}

// Only map goals hold a map and only NPC and monster goals an object: any
// other kind comes back without one.
NAVI_SEARCH_RESULT CNavi::ReadGoalRef(const uint8_t* data, size_t size) const {
    Reader in{data, size};
    int32_t kind = 0;
    if (!in.I32(kind)) return NAVI_SEARCH_RESULT::Make(0, nullptr);
    if (kind == 0 || kind == 1) {
        // The name has no terminating zero in the record; the string made here adds the one
        // FindMap's C string needs.
        const std::string name(reinterpret_cast<const char*>(data + in.at), size - in.at);
        const CNavi_Map* map = FindMap(name.c_str());
        return map ? NAVI_SEARCH_RESULT::Make(kind, map) : NAVI_SEARCH_RESULT::Make(0, nullptr);
    }
    if (kind == 2 || kind == 3) return NAVI_SEARCH_RESULT::Make(kind, ReadObjectRef(data + in.at, size - in.at));
    return NAVI_SEARCH_RESULT::Make(kind, nullptr);
}

// --- The snapshot list ---

std::vector<uint8_t> CNavi::GetSnapshotData() const {
    // The reader applies the records one after the other as they come, so their order counts
    // wherever one builds on another.
    std::vector<uint8_t> list;
    AppendTaggedRecord(list, kOpen, nullptr, 0);
    PutByteRecord(list, kZelk, m_useZelk);
    PutByteRecord(list, kScroll, m_useScroll);
    PutByteRecord(list, kPlane, m_usePlane);
    PutIntRecord(list, kTransport, m_transportKind);
    // One record per link, in the order of travel. ApplySnapshot appends them as they come, so the
    // order of the records becomes the order of the route.
    for (const CNavi_Link* link : m_route) {
        std::vector<uint8_t> ref;
        WriteLinkRef(ref, *link);
        PutRecord(list, kRouteLink, ref);
    }
    PutIntRecord(list, kReserved1, m_reservedInts[0]);
    PutIntRecord(list, kReserved2, m_reservedInts[1]);
    PutByteRecord(list, kDocked, m_docked);
    PutIntRecord(list, kListPage, m_listPage);
    PutIntRecord(list, kSearchScope, m_searchScope);
    PutIntRecord(list, kPictureMode, m_pictureMode);
    PutByteRecord(list, kShowPath, m_showPath);
    PutIntRecord(list, kRouteCost, m_routeCost);
    PutByteRecord(list, kFinalLeg, m_finalLeg);
    PutIntRecord(list, kStep, m_step);
    PutByteRecord(list, kQuiet, m_quiet);
    PutIntRecord(list, kGuideState, m_guideState);
    // An empty text leaves no record, and playback then keeps the text it has after ResetRoute.
    if (!m_targetText.empty())
        AppendTaggedRecord(list, kTargetText, m_targetText.data(), uint32_t(m_targetText.size()));
    const auto putGoal = [&list](uint16_t tag, const NAVI_SEARCH_RESULT& goal) {
        // Without an object the record would hold nothing but the kind, so the goal is left out.
        if (!goal.object) return;
        std::vector<uint8_t> ref;
        WriteGoalRef(ref, goal);
        PutRecord(list, tag, ref);
    };
    for (const NAVI_SEARCH_RESULT& result : m_results) putGoal(kResult, result);
    putGoal(kShown, m_shown);
    // Must come before the path ends: RestoreGoalPoint works from the target already restored.
    putGoal(kTarget, m_target);
    // With fewer than two steps there is no start and end to store, and RestoreGoalPoint does not
    // run on playback.
    if (m_path.m_steps.size() >= 2) {
        const PATH_STEP& first = m_path.m_steps.front();
        const PATH_STEP& last = m_path.m_steps.back();
        std::vector<uint8_t> ends;
        for (const int32_t v : {int32_t(first.x), int32_t(first.y), int32_t(last.x), int32_t(last.y)}) PutI32(ends, v);
        PutRecord(list, kPathEnds, ends);
    }
    AppendTaggedRecord(list, kClose, nullptr, 0);
    return list;
}

// The goal point the restored goal and the path's last cell give.
void CNavi::RestoreGoalPoint(const uint8_t* data, size_t size) {
    Reader in{data, size};
    int32_t firstX = 0, firstY = 0, lastX = 0, lastY = 0;
    // All four numbers must be present or the goal stays as it was. The first cell is read just to
    // get to the last one.
    if (!in.I32(firstX) || !in.I32(firstY) || !in.I32(lastX) || !in.I32(lastY)) return;
    // Valid for kinds 2 and 3 only. For 0 and 1 the pointer is a map, and those cases must not
    // touch `object`.
    const auto* object = static_cast<const CNavi_Object*>(m_target.object);
    switch (m_target.kind) {
    case 0:
        // The target reference holds just the map's name for this kind, so the cell comes from the
        // end of the path: with ends 10, 20, 150, 180 the goal is 150, 180.
        m_goalMap = static_cast<CNavi_Map*>(const_cast<void*>(m_target.object));
        m_goalX = lastX;
        m_goalY = lastY;
        break;
    case 1:
        m_goalMap = static_cast<CNavi_Map*>(const_cast<void*>(m_target.object));
        // No single cell is the goal here, which -1 in both coordinates expresses.
        m_goalX = m_goalY = -1;
        break;
    case 2:
        // The object is null when the recorded NPC was not found in the tables; map and cell are
        // then set to "none" together.
        m_goalMap = object ? object->m_map : nullptr;
        m_goalX = object ? object->m_x : -1;
        m_goalY = object ? object->m_y : -1;
        break;
    case 3:
        m_goalMap = object ? object->m_map : nullptr;
        m_goalX = m_goalY = -1;
        break;
    default: break;
    }
    BindWorld();
}

// Returns -1 when the data does not open as a snapshot list, otherwise the number of bytes
// consumed, capped so that it fits an int.
int CNavi::ApplySnapshot(const uint8_t* data, size_t size) {
    INaviNeighbours& env = Env();
    if (env.NaviWindowExists()) env.CloseNaviWindow();
    // Comes before the reading because results and route links are appended: entries still there
    // would stand in front of the restored ones.
    ResetRoute(true);
    const TaggedListResult read = ReadTaggedRecordList(data, size, kOpen, [this](const TaggedRecord& record) {
        const uint8_t* p = record.data;
        const size_t length = record.header.length;
        switch (record.header.tag) {
        case kZelk: CopyField(record, m_useZelk); break;
        case kScroll: CopyField(record, m_useScroll); break;
        case kPlane: CopyField(record, m_usePlane); break;
        case kTransport: CopyField(record, m_transportKind); break;
        case kReserved1: CopyField(record, m_reservedInts[0]); break;
        case kReserved2: CopyField(record, m_reservedInts[1]); break;
        case kDocked: CopyField(record, m_docked); break;
        case kGuideState: CopyField(record, m_guideState); break;
        case kListPage: CopyField(record, m_listPage); break;
        case kSearchScope: CopyField(record, m_searchScope); break;
        case kPictureMode: CopyField(record, m_pictureMode); break;
        case kShowPath: CopyField(record, m_showPath); break;
        case kRouteCost: CopyField(record, m_routeCost); break;
        case kFinalLeg: CopyField(record, m_finalLeg); break;
        case kStep: CopyField(record, m_step); break;
        case kQuiet: CopyField(record, m_quiet); break;
        case kTargetText: record.ReadText(m_targetText); break;
        case kResult: {
            const NAVI_SEARCH_RESULT goal = ReadGoalRef(p, length);
            // A result that is not found in the tables is dropped and later ones move up: if the
            // second of three is missing, the third is restored at index 1.
            if (goal.object) m_results.push_back(goal);
            break;
        }
        case kShown: m_shown = ReadGoalRef(p, length); break;
        case kTarget: m_target = ReadGoalRef(p, length); break;
        case kPathEnds: RestoreGoalPoint(p, length); break;
        case kRouteLink:
            // No search finds a longer route.
            if (m_route.size() >= size_t(kMaxSearchLevel)) break;
            if (CNavi_Link* link = ReadLinkRef(p, length)) m_route.push_back(link);
            break;
        // Tags not known here are passed over, so a list with additional records can still be
        // read.
        default: break;
        }
    });
    // The window and the former route are already gone at this point; a failure leaves the reset
    // state.
    if (!read.Opened()) return -1;
    if (read.end != TaggedListEnd::Closed) {
        // A list cut short guides nowhere: the route it held may lack links,
        // and the map entry would take up what it restored.
        m_guideState = 0;
        m_showPath = 0;
        return int(std::min<size_t>(read.consumed, INT32_MAX));
    }
    ResumeGuidance();
    return int(std::min<size_t>(read.consumed, INT32_MAX));
}

// --- The request record ---

bool navi::WriteRequestRecord(const NAVI_REQUEST& request, std::array<uint8_t, kRequestRecordLength>& out) {
    // The name must fit its field with its terminating zero: a cut name
    // would replay as a request for another map.
    if (request.m_mapName.size() > kRequestMapBytes - 1) return false;
    // The zeros also terminate the map name, since the copy below brings no terminator along.
    out.fill(0);
    const auto put = [&out](size_t at, uint32_t value, int width) {
        // Byte by byte, lowest first, because fields such as the one at 42 are not aligned for a
        // 32-bit store.
        for (int i = 0; i < width; ++i) out[at + size_t(i)] = uint8_t(value >> (8 * i));
    };
    put(0, kRequestRecordId, 2);
    put(2, kRequestRecordKind, 2);
    put(4, uint32_t(kRequestRecordLength), 2);
    // The name field runs from byte 6 up to the next field at 36; a name "abc" fills 6 to 8 and
    // the rest stays zero.
    std::memcpy(out.data() + 6, request.m_mapName.data(), request.m_mapName.size());
    put(36, uint32_t(request.m_type), 4);
    // One byte wide: flags above the lowest eight bits do not get into the record.
    out[40] = uint8_t(request.m_flags);
    out[41] = request.m_flagByte;
    put(42, uint32_t(request.m_x), 4);
    put(46, uint32_t(request.m_y), 4);
    put(50, uint32_t(request.m_id), 4);
    return true;
}

// Returns the number of bytes handed to the recording, or 0 when none is running or the map name
// does not fit.
int CNavi::RecordRequest(const NAVI_REQUEST& request) {
    INaviNeighbours& env = Env();
    if (!env.IsReplayRecording()) return 0;
    std::array<uint8_t, navi::kRequestRecordLength> record{};
    if (!navi::WriteRequestRecord(request, record)) {
        // One message per route finder is enough, as the same long name could come with one
        // request after another.
        if (!m_longNameLogged) {
            m_longNameLogged = true;
            env.Log("navigation: a request whose map name is longer than " +
                    std::to_string(navi::kRequestMapBytes - 1) + " bytes is not recorded");
        }
        return 0;
    }
    env.WriteReplayRecord(record.data(), record.size());
    return int(record.size());
}
