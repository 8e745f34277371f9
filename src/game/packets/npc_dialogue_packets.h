#pragma once
// Conversations with non-player characters and the server's selection
// lists: dialogue text, menus, inputs, illustrations, warp destinations,
// lists of things to make, repair, refine or cast, monster information and
// the book reader.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class NpcDialoguePackets {
public:
    explicit NpcDialoguePackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnDialogueText(const uint8_t* packet, int length);
    void OnDialogueNext(const uint8_t* packet, int length);
    void OnDialogueClose(const uint8_t* packet, int length);
    void OnDialogueMenu(const uint8_t* packet, int length);
    void OnNumberInput(const uint8_t* packet, int length);
    void OnTextInput(const uint8_t* packet, int length);
    void OnIllustration(const uint8_t* packet, int length);
    void OnLongIllustration(const uint8_t* packet, int length);
    void OnWarpChoices(const uint8_t* packet, int length);
    void OnMonsterInfo(const uint8_t* packet, int length);
    void OnMakeTargetList(const uint8_t* packet, int length);
    void OnRepairList(const uint8_t* packet, int length);
    void OnRefineList(const uint8_t* packet, int length);
    void OnRepairResult(const uint8_t* packet, int length);
    void OnArrowList(const uint8_t* packet, int length);
    void OnArrowListFirstValue(const uint8_t* packet, int length);
    void OnSpellList(const uint8_t* packet, int length);
    void OnSpellLevelList(const uint8_t* packet, int length);
    void OnOpenBook(const uint8_t* packet, int length);

private:
    void OnArrowListOf(bool firstByValue, const uint8_t* packet, int length);
    // False (and the empty-list notice) for a list of no entries; else the
    // list's window is open, closed first when asked.
    bool OpenSelectionList(int window, int count, bool closeFirst);
    void OnIllustrationPacket(const uint8_t* packet, int length, int nameBytes);
    void OpenBook(uint32_t bookId, uint32_t page);

    PacketContext& m_context;
};

} // namespace game
