/*
 * Lets the player choose one item to repair from a list and reports the choice as a mode message.
 * Each added record puts a line in the base list and an entry in both m_itemIndexes and
 * m_repairRecords, so one line number fits all three. A snapshot saves the raw records, and
 * restoring feeds them back through kMsgAdd.
 */
#include "windows/items/crafting/item_repair_wnd.h"

#include <algorithm>
#include <cstring>

#include "replay/tagged_record.h"

namespace {
constexpr int kRepairRequest = 175, kNothingChosen = -1, kTitleText = 812;

// Low byte first: the bytes 0x34, 0x12 read as 0x1234.
int ReadU16(const uint8_t* p) { return p[0] | p[1] << 8; }
} // namespace

UIItemRepairWnd::UIItemRepairWnd() : UIListChoiceWnd(kWindowId, kTitleText) { m_id = kWindowId; }

intptr_t UIItemRepairWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    switch (message) {
    case kMsgAdd: {
        // The packet handler hands over whole records only (a pointer to 13 bytes).
        if (!a) return 0;
        Record record;
        std::memcpy(record.data(), reinterpret_cast<const uint8_t*>(a), kRecordBytes);
        // Bytes 2 and 3 give the value the line is made from, bytes 0 and 1 the item's index.
        AddLine(ReadU16(record.data() + 2));
        m_itemIndexes.push_back(ReadU16(record.data()));
        m_repairRecords.push_back(record);
        return 0;
    }
    case kMsgRestore:
        RestoreEachValue<Record>(a, b, kTagOpen, kTagLine, [this](const Record& record) {
            SendMsg(this, kMsgAdd, reinterpret_cast<intptr_t>(record.data()));
        });
        return 0;
    default: return UIListChoiceWnd::SendMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> UIItemRepairWnd::GetSnapshotData() {
    std::vector<std::vector<uint8_t>> lines;
    for (const Record& record : m_repairRecords) lines.emplace_back(record.begin(), record.end());
    return MakeLineList(kTagOpen, kTagLine, lines);
}

// With an empty list OK counts as cancelling; with no line chosen the window stays open.
void UIItemRepairWnd::OnOk() {
    if (LineCount() == 0) {
        OnCancel();
        return;
    }
    const int line = Selection();
    if (line < 0 || line >= static_cast<int>(m_itemIndexes.size())) return;
    const int index = m_itemIndexes[static_cast<size_t>(line)];
    // Should two records share an index, the first is sent.
    const auto found = std::find_if(m_repairRecords.begin(), m_repairRecords.end(),
                                    [index](const Record& record) { return ReadU16(record.data()) == index; });
    if (found != m_repairRecords.end()) SendModeMsg(kRepairRequest, reinterpret_cast<intptr_t>(found->data()));
    Close();
}

// Sends -1 in place of a record's address, so the receiver must test for it before reading.
void UIItemRepairWnd::OnCancel() {
    SendModeMsg(kRepairRequest, kNothingChosen);
    Close();
}
