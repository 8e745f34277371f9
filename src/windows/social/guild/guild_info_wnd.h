#pragma once
// The guild's information tab (tab 0, window 60): the guild's name, level,
// master, members (with the count on line), average level, domains,
// experience and tribute points, a two-axis chart of its standing, its
// emblem, and the allied and rival guilds (three rows each). The master
// also has the emblem button (a pick list of the emblem folder's bitmaps,
// one of which is packed and uploaded), the disband button and a pop-up
// entry that ends an alliance or a rivalry.
#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/guild_info.h"
#include "windows/social/guild/guild_wnd.h"

class UIBitmapButton;

namespace guild_info {

constexpr int kRelationRows = 3, kRelationRowHeight = 16;
constexpr int kAllyTop = 157, kEnemyTop = 231;
constexpr int kChartCentreX = 67, kChartCentreY = 232;
constexpr int kEmblemSide = 24;
// The upload packet holds at most this many packed bytes.
constexpr size_t kMaxUploadBytes = 2044;
// No emblem file is read when it is longer (a 24 x 24 bitmap is far
// shorter).
constexpr uint64_t kMaxEmblemFileBytes = 64 * 1024;

// The chart point of the two standing values: positive x to the right,
// positive y up, 0.42 pixel a point (the single-precision 0.42 widened).
int ChartX(int32_t axisX);
int ChartY(int32_t axisY);

// The client's own emblem folder: "emblem" in the working folder.
std::string EmblemFolder();
// The bitmap names (".bmp", any case) of a folder, sorted; plain names only.
std::vector<std::string> ListEmblemFiles(const std::string& folder);

// An emblem file read, checked and packed for the upload: the packed bytes,
// or none and the chat line that says why.
struct EmblemUpload {
    std::vector<uint8_t> packed;
    std::string refusal;
};
EmblemUpload PrepareEmblemUpload(const std::string& folder, const std::string& name);

// The relations of one kind (0 allied, 1 rival) in list order.
std::vector<GUILD_RELATION_INFO> RelationsOf(int32_t relation);

} // namespace guild_info

class UIGuildInfoManageWnd final : public UIGuildWnd {
public:
    static constexpr int kWindowId = window_ids::kGuildInfoPageWnd;
    static constexpr int kCmdEmblem = 241, kCmdDisband = 412;
    static constexpr int kMsgPicked = 39;
    static constexpr int kMenuEndRelation = 27;
    // The mode messages the tab posts.
    static constexpr int kModeUploadEmblem = 102, kModeAskEmblem = 108, kModeEndRelation = 127;

    explicit UIGuildInfoManageWnd(UIWindowMgr& manager);

    int GetTabIndex() override { return 0; }
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnRBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The pop-up menu's entries (the master's one entry).
    std::vector<UIMenuItem> MenuEntries() const;
    int SelectedAlly() const { return m_selectedAlly; }
    int SelectedEnemy() const { return m_selectedEnemy; }
    const std::vector<std::string>& EmblemFiles() const { return m_emblemFiles; }
    const std::string& EmblemName() const { return m_emblemName; }
    UIBitmapButton* EmblemButton() const { return m_editEmblemButton; }
    UIBitmapButton* DisbandButton() const { return m_disbandButton; }

private:
    void TakeGuild();
    void PlaceButtons();
    void OpenEmblemList();
    void UploadEmblem(int index);
    void Disband();
    void EndRelation(int index);
    void DrawOnline(int memberLineWidth);
    void DrawChart();
    void DrawRelations(int32_t relation, int top, int selected);

    UIBitmapButton* m_editEmblemButton = nullptr;
    UIBitmapButton* m_disbandButton = nullptr;
    std::vector<std::string> m_emblemFiles;
    std::vector<UIMenuItem> m_menuItems;
    std::string m_emblemName;
    std::vector<uint8_t> m_emblemData;
    int32_t m_guildId = 0;
    int32_t m_emblemVersion = 0;
    int m_selectedAlly = -1;
    int m_selectedEnemy = -1;
    int m_menuX = 0, m_menuY = 0;
};
