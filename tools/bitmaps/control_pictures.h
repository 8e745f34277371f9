#pragma once
// The pictures the buttons, check and radio boxes and scroll bars draw, each
// of one colour of its own, so one pixel tells which picture is on screen.
// Names are relative to the interface folder and in the client code page.
#include <cstdint>
#include <string>
#include <vector>

namespace bitmaps {

struct ControlPicture {
    std::string name;  // e.g. "sml_button_up.bmp", "basic_interface\\dialscr_up.bmp"
    int width, height;
    uint32_t colour;  // 0xRRGGBB
};

// Every control picture with its size and colour.
const std::vector<ControlPicture>& ControlPictures();
// The log-in, list and PIN windows' pictures (part of the list above).
void AddLoginWindowPictures(std::vector<ControlPicture>& out);
// The bar graphs' backgrounds and pieces, and the basic information
// window's background (part of the list above).
void AddGaugePictures(std::vector<ControlPicture>& out);
// The equipment window's backgrounds, highlight, buttons and check box
// (part of the list above).
void AddEquipWindowPictures(std::vector<ControlPicture>& out);
// The item and skill slots' and the tree view's pictures (part of the list above).
void AddSlotAndTreePictures(std::vector<ControlPicture>& out);
// The framed windows' system buttons and the main menu bar's buttons (part of
// the list above).
void AddFramePictures(std::vector<ControlPicture>& out);
// The status, minimap zoom and command list windows' pictures and two town facility icons
// (part of the list above).
void AddHudWindowPictures(std::vector<ControlPicture>& out);
// The quit, restart, rebirth and escape windows' button bars and the
// rebirth box's picture (part of the list above).
void AddExitWindowPictures(std::vector<ControlPicture>& out);
// The skill tree's bars, arrows and buttons, the missing-skill picture and the
// sample skills' icons (part of the list above).
void AddSkillPictures(std::vector<ControlPicture>& out);
// The quick slots' body (part of the list above).
void AddHotKeyPictures(std::vector<ControlPicture>& out);
// The chat window's input bar, grip, whisper list button and title strip
// buttons (part of the list above).
void AddChatWindowPictures(std::vector<ControlPicture>& out);
// The shortcut bar's row picture (part of the list above).
void AddShortcutPictures(std::vector<ControlPicture>& out);
// The NPC shop's Buy and Sell buttons and the pedlar's wares' icons (part of
// the list above).
void AddShopPictures(std::vector<ControlPicture>& out);
// The inventory's new-item mark and the local world's item icons (part of
// the list above).
void AddItemWindowPictures(std::vector<ControlPicture>& out);
// The item exchange window's Exchange button (part of the list above).
void AddSellWindowPictures(std::vector<ControlPicture>& out);
// The player trade window's title bar, body and disabled buttons (part of
// the list above).
void AddTradeWindowPictures(std::vector<ControlPicture>& out);
// The mail windows' backgrounds, envelope and buttons (part of the list above).
void AddMailWindowPictures(std::vector<ControlPicture>& out);
void AddAuctionPictures(std::vector<ControlPicture>& out);
// The cash shop's background and buttons (part of the list above).
void AddCashShopPictures(std::vector<ControlPicture>& out);
// The storage window's buttons, category strip and boxes (part of the list
// above).
void AddStoragePictures(std::vector<ControlPicture>& out);
// The guild helper's buttons and the position pick button (part of the
// list above).
void AddGuildPictures(std::vector<ControlPicture>& out);
// The party, booking and messenger windows' buttons and marks (part of the
// list above).
void AddSocialWindowPictures(std::vector<ControlPicture>& out);
// The quest windows' backgrounds, banner, marks, tabs and buttons (part of
// the list above).
void AddQuestWindowPictures(std::vector<ControlPicture>& out);
// The navigation window's buttons (part of the list above).
void AddNavigationWindowPictures(std::vector<ControlPicture>& out);
// The replay windows' body, buttons and marks (part of the list above).
void AddReplayWindowPictures(std::vector<ControlPicture>& out);
// The title and button bar pieces, under "basic_interface" (not in the list
// above: the sample world packs them in its archive).
const std::vector<ControlPicture>& FrameBarPictures();
// The main menu bar's fourteen icon names, in the bar's member order.
const std::vector<std::string>& MenuIconNames();
// The picture as a 24-bit BMP file.
std::vector<uint8_t> WriteControlPicture(const ControlPicture& picture);

} // namespace bitmaps
