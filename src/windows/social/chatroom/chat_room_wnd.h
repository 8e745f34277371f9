#pragma once
// The window of the chat room the player is in: the room's title with its
// member count, the conversation, the member list and an input line. A
// line typed with another member selected is whispered to that member;
// any other goes to the room (or runs a chat command). The owner kicks,
// hands over ownership and changes the settings from the right-click menu.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/balloon/chatroom_info.h"
#include "ui/window/ui_frame_wnd.h"

class UIChatEditCtrl;
class UIChatHisBox2;
class UIMemberListBox;
class UIResizer;
class UIStaticText;
class UIWindowMgr;
struct LayoutRect;

class UIChatRoomWnd final : public UIFrameWnd {
public:
    static constexpr int kWidth = 280, kHeight = 120, kMaxWidth = 512, kMaxHeight = 384, kStep = 32;
    static constexpr int kCmdSend = 147, kCmdClose = 164, kCmdWhisperName = 310;
    static constexpr int kMsgGripDrag = 14, kMsgSettings = 34, kMsgLine = 37, kMsgClearMembers = 43,
                         kMsgAddMember = 44, kMsgRemoveMember = 45, kMsgMemberRole = 46, kMsgMenuChoice = 48,
                         kMsgOpenMenu = 49, kMsgLayout = 53, kMsgRestore = 123;
    static constexpr int kOwnerRole = 0, kMemberRole = 1;
    // The right-click menu's commands.
    static constexpr int kMenuKick = 0, kMenuHandOver = 1, kMenuSettings = 2, kMenuInfo = 3, kMenuSaveLog = 11,
                         kMenuCheckName = 21;
    // Snapshot record tags.
    static constexpr uint16_t kSnapBegin = 20500, kSnapEnd = 20501, kSnapLayout = 20502, kSnapTitle = 20503,
                              kSnapPassword = 20504, kSnapType = 20505, kSnapCount = 20506, kSnapLimit = 20507,
                              kSnapRoomId = 20508, kSnapOwner = 20510, kSnapMember = 20511;
    static constexpr size_t kNameBytes = 24, kMostRestoredText = 259;

    explicit UIChatRoomWnd(UIWindowMgr& mgr);
    ~UIChatRoomWnd() override;

    void Move(int x, int y) override;
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    // The room's shown lines to "Chat/<title>.txt", told in green.
    void SaveChatLog();
    // The size a grip drag to (w, h) leads to.
    static int SteppedWidth(int w);
    static int SteppedHeight(int h);
    // The speaker of a room line (empty: none or the player), as the
    // history box keeps it beside the line.
    static std::string SpeakerOf(const std::string& text, const std::string& playerName, bool arabic);

    const CHATROOM_INFO& Room() const { return m_roomInfo; }
    const std::map<std::string, int>& Members() const { return m_members; }
    const std::vector<std::pair<std::string, int>>& MenuItems() const { return m_menuItems; }
    std::string SelectedMember() const;
    UIChatEditCtrl* Input() const { return m_inputEdit; }
    UIChatHisBox2* History() const { return m_historyBox; }
    UIMemberListBox* MemberList() const { return m_memberList; }
    UIStaticText* TitleText() const { return m_titleText; }

private:
    void TakeSettings(const CHATROOM_INFO& room);
    void ShowTitle();
    void SendTypedLine();
    void AddRoomLine(const char* text, uint32_t colour);
    void ListMembers();
    void ResizeInSteps(int w, int h);
    void OpenMenu();
    void RunMenuChoice(int index);
    void Restore(const uint8_t* data, size_t size);

    UIWindowMgr& m_mgr;
    CHATROOM_INFO m_roomInfo;
    UIResizer* m_resizeGrip = nullptr;
    UIChatEditCtrl* m_inputEdit = nullptr;
    UIChatHisBox2* m_historyBox = nullptr;
    UIMemberListBox* m_memberList = nullptr;
    UIWindow* m_closeButton = nullptr;
    UIStaticText* m_titleText = nullptr;
    std::map<std::string, int> m_members;
    std::vector<std::pair<std::string, int>> m_menuItems;
    LayoutRect* m_layout = nullptr;
};

// Window 28's class, with the room-log saver of the chat window's duties.
void RegisterChatRoomWnd(UIWindowMgr& mgr);
void UnregisterChatRoomWnd();
