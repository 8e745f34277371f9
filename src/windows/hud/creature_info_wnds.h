#pragma once
// The creature windows: the inspected monster (window 77, one per
// inspection), and the player's pet (88), homunculus (113) and mercenary
// (125) with their names, values and commands. The companion windows read
// the session's companion records and keep their place in a layout record
// that lives for the run.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIEditCtrl;

namespace creature_info {

// The monster inspection record: packet 0x018C as it came.
constexpr int kMonsterRecordBytes = 29;

// The race name of 0..9, else "".
const char* RaceName(int race);
// The message of a monster's size (0..2), else 0.
int SizeMessage(int size);
// The element name's message of an element value (level x 20 + element).
int ElementMessage(int element);
// The pet's fullness and intimacy texts; `displayJob` is the player's drawn job.
int PetFullnessMessage(int fullness);
int PetIntimacyMessage(int intimacy, int displayJob);
int HomunIntimacyMessage(int intimacy);
// The eighth combat value as shown: (2000 - delay) / 10.
int AttackSpeedShown(int attackDelay);
// The mercenary title's message by job.
int MercenaryTitleMessage(int job);
// The sprite's base name of a monster class, or "" when the class is past
// the job name table or its name is not one plain file-name component.
std::string MonsterSpriteName(int monsterClass);
// A rename the request can carry: within 23 bytes, never inside a two-byte
// character.
std::string CutName(const std::string& name);
// A companion window's layout record: valid when it has a size and lies on
// the screen.
struct Rect {
    int32_t x = 0, y = 0, w = 0, h = 0;
};
bool IsValidRecord(const Rect& rect, int screenWidth, int screenHeight);

// What the monster window asks of the game: the name of an actor by id.
struct Neighbours {
    std::function<std::string(int32_t)> actorName;
};

} // namespace creature_info

class UIMonsterInfoWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kMonsterInfoWnd;
    static constexpr int kMsgRecord = 79;
    static constexpr int kOkId = 147;

    UIMonsterInfoWnd();
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    uint8_t m_record[creature_info::kMonsterRecordBytes] = {};
    // The picture files drawn last ("" when none).
    std::string m_spritePath;
};

// What the three companion windows share: the close button, the layout
// record of the run, the yes/no and OK boxes.
class UICompanionInfoWnd : public UIFrameWnd {
public:
    static constexpr int kMsgLayoutRecord = 34;
    static constexpr int kCloseId = 164, kRenameId = 147;

    void SaveLayout() override;

    creature_info::Rect* m_layoutInfo = nullptr;

protected:
    UICompanionInfoWnd(int id, creature_info::Rect defaults);
    void TakeLayout(intptr_t record);
    // Enter (nothing) and the layout record; true when the message was one.
    bool TakeShared(int message, intptr_t a);
    // Closes the window of that id when it is open, else opens it.
    static void ToggleWindow(int id);
    // The rename controls at (x, y), parked out of sight once the name is set.
    void AddRenameControls(int editX, int editY, int buttonX, const char* buttonName);
    void PlaceRenameControls(bool nameSet, bool noCompanion, const char* name, int job);
    // Asks the question; true on Yes.
    static bool AskYes(int message, const std::string& name = {});
    static void ShowOkBox(int message);
    void DrawNameAndLevel(bool nameSet, const char* name, int level, int nameX, int levelY, uint32_t nameColour,
                          uint32_t shadow);
    // A rename with the edit's text: refused (OK box `tooLong`) at 24 bytes
    // or more; asked (`question`); on Yes the mode message and the name kept
    // in `stored`, else the edit shows `stored` again.
    bool Rename(int question, int tooLong, int modeMessage, char (&stored)[32]);

public:
    UIEditCtrl* m_nameEdit = nullptr;
    UIBitmapButton* m_renameButton = nullptr;

private:
    creature_info::Rect m_defaults;
    int m_editX = 0, m_editY = 0, m_buttonX = 0;
};

class UIPetInfoWnd final : public UICompanionInfoWnd {
public:
    static constexpr int kWindowId = window_ids::kPetInfoWnd;
    static constexpr int kCommandId = 231, kMsgChoice = 39;

    UIPetInfoWnd();
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

private:
    void OpenCommandList();
    void Choose(int choice);
};

class UIHomunInfoWnd final : public UICompanionInfoWnd {
public:
    static constexpr int kWindowId = window_ids::kHomunInfoWnd;
    static constexpr int kDeleteId = 254, kSkillsId = 252, kFeedId = 253;

    UIHomunInfoWnd();
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
};

class UIMerInfoWnd final : public UICompanionInfoWnd {
public:
    static constexpr int kWindowId = window_ids::kMercenaryInfoWnd;
    static constexpr int kDismissId = 313, kSkillsId = 312;

    UIMerInfoWnd();
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
};

// The pet goes back into its egg: the egg item shows again and the session
// has no pet.
void ReturnPetToEgg();

void RegisterCreatureInfoWnds(creature_info::Neighbours neighbours);
void UnregisterCreatureInfoWnds();
