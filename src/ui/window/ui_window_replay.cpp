// The records windows write into a replay while it is recorded: commands,
// commands with a text, item drops, edit texts and plain blocks, all under
// the window-event packet id; and the edit texts read back from one.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ui/window/ui_window.h"
#include "ui/window/window_services.h"

namespace {

// Packs window events into little-endian byte records and hands them to the window services, which
// take them only while a replay is being recorded. Each recording method asks Recorder() first and
// does nothing when it returns null. Records start with the packet id, a kind and their total
// length; all but the plain blocks follow this with a window id. RestoreEditTexts goes the other
// way, dealing the stored texts out to the edit children in the same child order in which
// RecordReplayEditTexts collected them.
constexpr uint16_t kWindowEvent = 0x08AE;
constexpr int kStamped = 42, kImmediate = 41;  // '*' and ')'
constexpr uint16_t kCommand = 900, kItemDrop = 901, kEditTexts = 902, kTextCommand = 907;
// Fixed sizes include the head: a command is 10 + 4 * 4 = 26 bytes, a text command 10 + 4 + 100 =
// 114.
constexpr int kCommandLength = 26, kItemDropLength = 372, kTextCommandLength = 114;
constexpr int kHeadLength = 10;   // id, kind, length, window id
constexpr int kTextField = 100;   // text fields of the drop and text-command records
constexpr int kRecordsDrops = 5, kRecordsEditTexts = 6;
constexpr size_t kLongestRestoredText = 259;
constexpr size_t kLongestRecord = 0xFFFF;  // the u16 length field

// Writes the low `bytes` bytes, lowest first, whatever the machine's byte order: 0x08AE in two
// bytes becomes AE 08. `bytes` must not exceed 4, or the shift would reach the width of the value.
void PutLe(uint8_t* out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t ReadLe32(const uint8_t* p) {
    // Each byte is widened to unsigned before its shift, so a high top byte cannot run into an
    // int's sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The services while a replay is recorded, else null.
IWindowServices* Recorder() {
    IWindowServices* services = GetWindowServices();
    return services && services->IsReplayRecording() ? services : nullptr;
}

void PutHead(uint8_t* out, uint16_t kind, int length, int windowId) {
    PutLe(out, kWindowEvent, 2);
    PutLe(out + 2, kind, 2);
    PutLe(out + 4, static_cast<uint32_t>(length), 2);
    PutLe(out + 6, static_cast<uint32_t>(windowId), 4);
}

// The text's first `width` bytes, zero-padded.
void PutText(uint8_t* out, const char* text, size_t width) {
    std::memset(out, 0, width);
    // A text of `width` bytes or more fills the field and leaves no terminating zero; a null text
    // leaves it all zero.
    if (text) std::memcpy(out, text, strnlen(text, width));
}

} // namespace

void UIFrameWnd::RecordReplayMsg(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    IWindowServices* services = Recorder();
    if (!services) return;
    uint8_t record[kCommandLength];
    PutHead(record, kCommand, kCommandLength, m_id);
    const intptr_t values[] = {a, b, c, d};
    // Only the low 32 bits of each value are stored, so a pointer-sized value loses its upper half
    // on a 64-bit build.
    for (int i = 0; i < 4; ++i) PutLe(record + kHeadLength + 4 * i, static_cast<uint32_t>(values[i]), 4);
    services->WriteReplayRecord(record, kCommandLength, kStamped);
}

void UIWindow::RecordReplayTextMsg(int32_t value, const char* text) {
    IWindowServices* services = Recorder();
    if (!services) return;
    uint8_t record[kTextCommandLength];
    PutHead(record, kTextCommand, kTextCommandLength, m_id);
    PutLe(record + kHeadLength, static_cast<uint32_t>(value), 4);
    PutText(record + kHeadLength + 4, text, kTextField);
    services->WriteReplayRecord(record, kTextCommandLength, kStamped);
}

void UIWindow::RecordReplayItemDrop(int x, int y, const DRAG_INFO* drag, int targetId) {
    IWindowServices* services = Recorder();
    if (!services || !drag) return;
    // A target of -1 stands for this window. The same id is used for the flag query and in the
    // head, so the recorded window is the one that was asked about.
    const int windowId = targetId == -1 ? m_id : targetId;
    if (services->GetReplayWindowFlag(kRecordsDrops, windowId) == 0) return;
    uint8_t record[kItemDropLength] = {};
    PutHead(record, kItemDrop, kItemDropLength, windowId);
    PutLe(record + 10, static_cast<uint32_t>(x), 4);
    PutLe(record + 14, static_cast<uint32_t>(y), 4);
    // The drag data starts behind the head and the two coordinates (10 + 4 + 4 = 18). If it cannot
    // be encoded, no record is written at all.
    if (!services->EncodeReplayDrag(drag, record + 18)) return;
    services->WriteReplayRecord(record, kItemDropLength, kStamped);
}

// Masked controls lend no text (length 0). The record grows with the texts
// but never past what its 16-bit length can say: a text that would not fit
// is written as length 0.
int UIWindow::RecordReplayEditTexts() {
    IWindowServices* services = Recorder();
    if (!services || services->GetReplayWindowFlag(kRecordsEditTexts, m_id) == 0) return 0;
    std::vector<std::string> texts;
    for (UIWindow* child : m_children)
        if (child->GetWndType() == 2) texts.push_back(child->GetReplayEditText());
    constexpr int kCountEnd = kHeadLength + 4;
    // Without edit children nothing is written, yet the size of a record with no texts, 14, is
    // returned; 0 means recording was off for this window.
    if (texts.empty()) return kCountEnd;
    std::vector<uint8_t> record(kCountEnd, 0);
    PutLe(record.data() + kHeadLength, static_cast<uint32_t>(texts.size()), 4);
    for (const std::string& text : texts) {
        // An oversized text still gets its length field, which keeps the later texts lined up with
        // their children. Texts "ab" and "" give 14 + (4 + 2) + 4 = 24 bytes.
        const bool fits = record.size() + 4 + text.size() <= kLongestRecord;
        const size_t length = fits ? text.size() : 0;
        uint8_t field[4];
        PutLe(field, static_cast<uint32_t>(length), 4);
        record.insert(record.end(), field, field + 4);
        record.insert(record.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    }
    // The head comes last because the total length is known only now; it fills bytes 0 to 9 and
    // leaves the count at byte 10 alone.
    PutHead(record.data(), kEditTexts, static_cast<int>(record.size()), m_id);
    services->WriteReplayRecord(record.data(), static_cast<int>(record.size()), kImmediate);
    return static_cast<int>(record.size());
}

// Expects data to start at the count, behind the record's head, and returns how many bytes were
// consumed, or 0 when the count is unusable. `at` never passes `size`, which keeps the unsigned
// `size - at` from wrapping.
int UIWindow::RestoreEditTexts(const uint8_t* data, size_t size) {
    if (!data || size < 4) return 0;
    const uint32_t count = ReadLe32(data);
    // Every text needs at least its length field.
    if (count == 0 || count > (size - 4) / 4) return 0;
    size_t at = 4;
    uint32_t read = 0;
    for (UIWindow* child : m_children) {
        if (read == count) break;
        if (child->GetWndType() != 2) continue;
        if (size - at < 4) break;
        const uint32_t length = ReadLe32(data + at);
        at += 4;
        ++read;
        // An empty entry uses up its child but leaves that child's present text as it is.
        if (length == 0) continue;
        // A length beyond the remaining data ends the restore and counts all the data as consumed;
        // children already filled keep their texts.
        if (length > size - at) {
            at = size;
            break;
        }
        const size_t kept = std::min<size_t>(length, kLongestRestoredText);
        std::string text(reinterpret_cast<const char*>(data + at), kept);
        // Cuts the text at its first zero byte, if it has one.
        text.resize(strnlen(text.c_str(), kept));
        child->SetReplayEditText(text);
        child->Invalidate();
        // Moves on by the stored length, not the kept one: a 300-byte text restores at most 259
        // bytes but must be skipped whole to reach the next length field.
        at += length;
    }
    return static_cast<int>(at);
}

void UIWindow::RecordReplayBlock(int kind, const std::vector<uint8_t>& block) {
    IWindowServices* services = Recorder();
    constexpr size_t kBlockHead = 6;
    // The length field counts the six head bytes too, so the largest block is 65535 - 6 = 65529
    // bytes. Larger and empty blocks are not recorded.
    if (!services || block.empty() || block.size() > kLongestRecord - kBlockHead) return;
    std::vector<uint8_t> record(kBlockHead);
    PutLe(record.data(), kWindowEvent, 2);
    PutLe(record.data() + 2, static_cast<uint32_t>(kind), 2);
    PutLe(record.data() + 4, static_cast<uint32_t>(kBlockHead + block.size()), 2);
    record.insert(record.end(), block.begin(), block.end());
    services->WriteReplayRecord(record.data(), static_cast<int>(record.size()), kImmediate);
}
