#include "bitmaps/control_pictures.h"

#include "bitmaps/bitmap_writer.h"

namespace bitmaps {

const std::vector<ControlPicture>& ControlPictures() {
    static const std::vector<ControlPicture> pictures = [] {
        std::vector<ControlPicture> list = {
        {"sml_button_up.bmp", 42, 20, 0x3060C0},
        {"sml_button_act.bmp", 42, 20, 0x40A040},
        {"sml_button_down.bmp", 42, 20, 0xC04030},
        {"radiobtn_off.bmp", 11, 11, 0x707070},
        {"radiobtn_on.bmp", 11, 11, 0x20C0C0},
        {"radiobtn_on1.bmp", 11, 11, 0xC0C020},
        {"scroll0up.bmp", 13, 13, 0x5050A0},
        {"scroll0mid.bmp", 13, 13, 0xB0B0D0},
        {"scroll0down.bmp", 13, 13, 0x5050A1},
        {"scroll0bar_up.bmp", 13, 4, 0x303080},
        {"scroll0bar_mid.bmp", 13, 4, 0x303081},
        {"scroll0bar_down.bmp", 13, 4, 0x303082},
        {"scroll1left.bmp", 13, 13, 0xA05050},
        {"scroll1mid.bmp", 13, 13, 0xD0B0B0},
        {"scroll1right.bmp", 13, 13, 0xA05051},
        {"scroll1bar_left.bmp", 4, 13, 0x803030},
        {"scroll1bar_mid.bmp", 4, 13, 0x803031},
        {"scroll1bar_right.bmp", 4, 13, 0x803032},
        {"basic_interface\\dialscr_up.bmp", 10, 11, 0x607080},
        {"basic_interface\\dialscr_down.bmp", 10, 11, 0x607081},
        {"basic_interface\\dialscr_up1.bmp", 9, 10, 0x708090},
        {"basic_interface\\dialscr_down1.bmp", 9, 10, 0x708091},
        {"basic_interface\\scrollbar.bmp", 100, 6, 0x909090},
        {"basic_interface\\scroll_bar.bmp", 12, 6, 0x404040},
        // --- List boxes and message boxes: combo corners, OK and Cancel ---
        {"basic_interface\\sysboxs_lu.bmp", 6, 6, 0x6A5ACD},
        {"basic_interface\\sysboxs_ld.bmp", 6, 6, 0x6A5ACE},
        {"basic_interface\\sysboxs_ru.bmp", 6, 6, 0x6A5ACF},
        {"basic_interface\\sysboxs_rd.bmp", 6, 6, 0x6A5AD0},
        {"btn_ok.bmp", 42, 20, 0x2E8B57},
        {"btn_ok_a.bmp", 42, 20, 0x3CB371},
        {"btn_ok_b.bmp", 42, 20, 0x145A32},
        {"btn_cancel.bmp", 42, 20, 0xB22222},
        {"btn_cancel_a.bmp", 42, 20, 0xDC4C4C},
        {"btn_cancel_b.bmp", 42, 20, 0x701010},
        // --- The NPC dialogue's page buttons and the system box tiles ---
        {"btn_next.bmp", 42, 20, 0x2060C0},
        {"btn_next_a.bmp", 42, 20, 0x3C7CD8},
        {"btn_next_b.bmp", 42, 20, 0x103870},
        {"btn_close.bmp", 42, 20, 0xC08020},
        {"btn_close_a.bmp", 42, 20, 0xD89C3C},
        {"btn_close_b.bmp", 42, 20, 0x704810},
        // The battleground list's apply and help buttons, the queue's leave button.
        {"battle_field\\apply_individual.bmp", 88, 20, 0x3A6EA5},
        {"battle_field\\apply_individual_a.bmp", 88, 20, 0x4F86BF},
        {"battle_field\\apply_individual_b.bmp", 88, 20, 0x284E75},
        {"battle_field\\apply_party.bmp", 88, 20, 0x3A8E5A},
        {"battle_field\\apply_party_a.bmp", 88, 20, 0x4FA872},
        {"battle_field\\apply_party_b.bmp", 88, 20, 0x28643F},
        {"battle_field\\apply_guild.bmp", 88, 20, 0x8E6A3A},
        {"battle_field\\apply_guild_a.bmp", 88, 20, 0xA8844F},
        {"battle_field\\apply_guild_b.bmp", 88, 20, 0x644A28},
        {"cancel_waiting.bmp", 72, 20, 0xA03A3A},
        {"cancel_waiting_a.bmp", 72, 20, 0xBA5050},
        {"cancel_waiting_b.bmp", 72, 20, 0x702828},
        {"battle_field\\bat_reedmarsh.bmp", 180, 130, 0x5A7A6A},  // the first battleground's picture
        {"sysbox_lu.bmp", 14, 14, 0xE8E0D0},
        {"sysbox_ru.bmp", 14, 14, 0xE8E0D1},
        {"sysbox_ld.bmp", 14, 14, 0xE8E0D2},
        {"sysbox_rd.bmp", 14, 14, 0xE8E0D3},
        {"sysbox_mu.bmp", 14, 14, 0xF0ECE0},
        {"sysbox_md.bmp", 14, 14, 0xF0ECE1},
        {"sysbox_lm.bmp", 14, 14, 0xF0ECE2},
        {"sysbox_rm.bmp", 14, 14, 0xF0ECE3},
        // The chat room title's pointer under its box, drawn keyed: the
        // arrow alone shows.
        {"sysbox_arr_l.bmp", 14, 14, 0xFF00FF},
        // --- end of the NPC dialogue's page buttons and the system box tiles ---
        // --- end of list boxes and message boxes ---
        };
        AddLoginWindowPictures(list);  // the log-in, list and PIN windows
        AddGaugePictures(list);  // the bar graphs
        AddSlotAndTreePictures(list);  // the item and skill slots, the tree view
        AddFramePictures(list);  // system buttons and the main menu bar
        AddHudWindowPictures(list);  // the status and minimap zoom windows
        AddExitWindowPictures(list);  // the quit, restart, rebirth and escape windows
        AddEquipWindowPictures(list);  // the equipment window
        AddSkillPictures(list);  // the skill tree and the skills' icons
        AddHotKeyPictures(list);  // the quick slots
        AddChatWindowPictures(list);  // the chat window
        AddShortcutPictures(list);  // the shortcut bar
        AddShopPictures(list);  // the NPC shop
        AddItemWindowPictures(list);  // the inventory and the item icons
        AddSellWindowPictures(list);  // the item exchange window
        AddTradeWindowPictures(list);  // the player trade window
        AddMailWindowPictures(list);  // the mail box and the opened letter
        AddCashShopPictures(list);  // the cash shop
        AddStoragePictures(list);  // the storage window
        AddGuildPictures(list);  // the guild helper and the member tab
        AddSocialWindowPictures(list);  // the party, booking and messenger windows
        AddQuestWindowPictures(list);  // the quest windows
        AddNavigationWindowPictures(list);  // the navigation window
        AddAuctionPictures(list);  // the auction house, the bank and the bargain-sale tool
        AddReplayWindowPictures(list);  // the replay windows
        return list;
    }();
    return pictures;
}

std::vector<uint8_t> WriteControlPicture(const ControlPicture& picture) {
    Picture bmp{picture.width, picture.height,
                std::vector<uint32_t>(static_cast<size_t>(picture.width * picture.height), picture.colour)};
    return WriteBmp24(bmp);
}

} // namespace bitmaps
