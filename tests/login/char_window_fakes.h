/*
 * Answers the character windows' questions to the rest of the program from plain fields that a
 * test fills in, and keeps the calls worth checking in vectors, in call order. The figure source
 * starts empty, so a look-up finds no picture until a test adds one. Times, box answers and texts
 * are fixed or scripted, which makes a run repeatable.
 */
#pragma once
// Recording neighbours of the character windows: a login mode that answers
// a slot's record from a list, boxes answered from a script, packets and
// mode messages recorded, texts "msg <id>".
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "login/char_window_neighbours.h"
#include "login/character_info.h"

struct MemoryFigures final : ICharFigureSource {
    std::map<std::string, CActRes*> acts;
    std::map<std::string, CSprRes*> sprs;
    std::map<std::string, const uint32_t*> palettes;
    std::map<std::string, CActRes*> gearActs;  // by word
    std::map<std::string, CSprRes*> gearSprs;
    // T must be a pointer type, since a missing name gives nullptr. The maps hold plain pointers
    // and free nothing, so a test keeps its pictures alive itself.
    template <class T>
    static T Find(const std::map<std::string, T>& from, const std::string& name) {
        const auto it = from.find(name);
        return it == from.end() ? nullptr : it->second;
    }
    CActRes* Act(const std::string& name) override { return Find(acts, name); }
    CSprRes* Spr(const std::string& name) override { return Find(sprs, name); }
    const uint32_t* Palette(const std::string& name) override { return Find(palettes, name); }
    const CActMotion* OverlayMotion(const CActRes*, const CActRes*, int, int, uint32_t, int*) override {
        return nullptr;
    }
    CActRes* AccessoryAct(int, const std::string& word) override { return Find(gearActs, word); }
    CSprRes* AccessorySpr(int, const std::string& word) override { return Find(gearSprs, word); }
};

struct RecordingCharNeighbours final : login::ICharWindowNeighbours {
    struct ModeMsg {
        int message;
        intptr_t a;
    };
    // Message 8 hands out addresses of these elements, so adding a character may leave earlier
    // pointers dangling.
    std::vector<CHARACTER_INFO> chars;
    std::vector<ModeMsg> modeMessages;
    std::vector<std::string> boxes;
    std::deque<int> answers;  // box answers in order; Yes (150) when none are left
    std::vector<std::vector<uint8_t>> packets;
    std::vector<std::string> names;      // the 10015 texts
    std::vector<std::vector<int32_t>> params;  // the 10017 parameters
    std::vector<int> menuKeys;
    // Entry 6 is the hair colour and entry 7 the hair style. Message 10016 gives out this array
    // itself, not a copy.
    int32_t makeParams[8] = {5, 5, 5, 5, 5, 5, 0, 3};
    std::optional<uint32_t> currentSlot;
    std::vector<uint32_t> writtenSlots;
    int emailAnswer = 147;
    int serviceType = 0;
    int64_t unixTime = 1700000000;
    int buttonSounds = 0;
    bool clean = true;
    bool jobLookMissing = false;
    MemoryFigures figures;

    // The reference lets a test set further fields at once, but holds only until the next Add,
    // which may move the vector. Zeroed fields mean no deletion time, and they end a name cut to
    // fit.
    CHARACTER_INFO& Add(int slot, uint32_t id, const char* name) {
        CHARACTER_INFO info{};
        info.slot = uint8_t(slot);
        info.charId = id;
        std::strncpy(info.name, name, sizeof info.name - 1);
        chars.push_back(info);
        return chars.back();
    }

    // The message is recorded before it is answered, so unknown ones are kept too. For message 8,
    // a result of 0 means the slot is empty. Texts and parameters are copied because the caller's
    // memory may not last.
    intptr_t SendModeMsg(int message, intptr_t a, intptr_t) override {
        modeMessages.push_back({message, a});
        switch (message) {
        case 8:
            for (CHARACTER_INFO& info : chars)
                if (info.slot == a) return reinterpret_cast<intptr_t>(&info);
            return 0;
        case 10015: names.emplace_back(reinterpret_cast<const char*>(a)); return 0;
        case 10016: return reinterpret_cast<intptr_t>(makeParams);
        case 10017: {
            const auto* p = reinterpret_cast<const int32_t*>(a);
            params.emplace_back(p, p + 8);
            return 0;
        }
        default: return 0;
        }
    }
    // The mode messages other than the record queries.
    std::vector<int> Messages() const {
        std::vector<int> out;
        // Message 0 is listed by its first parameter and others by their number, so message 0 with
        // 2 appears as 2. The name and parameter messages, 10015 and 10017, stay in the list.
        for (const ModeMsg& m : modeMessages)
            if (m.message != 8 && m.message != 10016) out.push_back(m.message == 0 ? int(m.a) : m.message);
        return out;
    }
    // The box kind is ignored. A test that wants No must queue it, as an empty queue agrees to
    // everything.
    int ErrorMsg(const std::string& text, int) override {
        boxes.push_back(text);
        if (answers.empty()) return 150;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool IsModalBoxOpen() override { return false; }
    int RunEmailAddressBox() override { return emailAnswer; }
    std::string MsgStr(int id) override {
        const auto it = texts.find(id);
        return it != texts.end() ? it->second : "msg " + std::to_string(id);
    }
    std::map<int, std::string> texts;  // the texts a test gives, by id
    int ServiceType() override { return serviceType; }
    void SendPacket(const std::vector<uint8_t>& packet) override { packets.push_back(packet); }
    void PlayButtonSound() override { ++buttonSounds; }
    std::optional<uint32_t> ReadCurrentSlot() override { return currentSlot; }
    // Writing does not change currentSlot, so a window opened later still reads what the test set.
    void WriteCurrentSlot(uint32_t slot) override { writtenSlots.push_back(slot); }
    bool IsNameClean(const std::string&) override { return clean; }
    std::string reservedWord = "lumetra";
    std::string ReservedNameWord() override { return reservedWord; }
    ICharFigureSource& Figures() override { return figures; }
    bool IsJobLookMissing(int, int) override { return jobLookMissing; }
    uint32_t NowMs() override { return 5000; }
    int64_t UnixTime() override { return unixTime; }
    // The first entry starts a new menu, so menuKeys holds the latest one. Closing does not empty
    // it; a test that expects no menu clears it first.
    void AddSelectMenuEntry(int key, const std::string&, bool first) override {
        if (first) menuKeys.clear();
        menuKeys.push_back(key);
    }
    void CloseSelectMenu() override {}
    bool IsSelectMenuOpen() override { return false; }
    int MouseButtonState() override { return 0; }
    void DrawRobe(UIWindow&, int, int, uint32_t, int, int) override {}
};
