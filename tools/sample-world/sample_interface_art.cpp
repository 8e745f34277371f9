#include "sample_interface_art.h"

#include <cstdio>
#include <map>
#include <string_view>

namespace sampleworld {

namespace {

using Align = PictureLabel::Align;

constexpr int kButtonText = 12;  // the buttons' captions and the labels
constexpr int kKeypadText = 16;  // the PIN keypad's digits

// The caption of each button, by its picture's name without the state
// suffix ("_a" hover, "_b" pressed, "_c" and "_dis" disabled; "-a", "-b", "-c" on the
// keypad).
const std::map<std::string_view, std::string_view>& ButtonCaptions() {
    static const std::map<std::string_view, std::string_view> captions = {
        {"btn_ok", "OK"},
        {"btn_cancel", "Cancel"},
        {"btn_exchange", "Exchange"},
        {"btn_make", "Make"},
        {"btn_del", "Delete"},
        {"btn_del_res", "Delete"},
        {"btn_cancel_res", "Keep"},
        {"btn_charge", "Charge"},
        {"btn_big_used", "PIN"},
        {"btn_big_ok", "OK"},
        {"btn_big_next", "Next"},
        {"btn_big_cancel", "Cancel"},
        {"btn_big_change", "Change"},
        {"login_interface\\btn_connect", "Log in"},
        {"login_interface\\btn_exit", "Exit"},
        {"login_interface\\btn_request", "Sign up"},
        {"login_interface\\btn_intro", "Intro"},
        {"replay_interface\\btn_replay", "Replay"},
        {"basic_interface\\0", "0"},
        {"basic_interface\\1", "1"},
        {"basic_interface\\2", "2"},
        {"basic_interface\\3", "3"},
        {"basic_interface\\4", "4"},
        {"basic_interface\\5", "5"},
        {"basic_interface\\6", "6"},
        {"basic_interface\\7", "7"},
        {"basic_interface\\8", "8"},
        {"basic_interface\\9", "9"},
        {"basic_interface\\reset", "Reset"},
        // The quit, restart, rebirth and escape windows' bars ("a", "b", "c").
        {"esc_01", "Character select"},
        {"esc_02", "Cancel"},
        {"esc_03", "Quit"},
        {"esc_04", "Restart"},
        {"esc_05", "Revive here"},
        {"esc_06", "Graphics"},
        {"esc_07", "Sound"},
        {"esc_08", "Hot keys"},
        {"esc_09", "Quit game"},
        {"esc_10", "Restart"},
    };
    return captions;
}

// The labels of the windows' backgrounds, placed beside the controls and
// texts the windows put over them.
const std::map<std::string_view, std::vector<PictureLabel>>& WindowLabels() {
    // The select window's twelve info texts stand in two columns of six,
    // 16 pixels apart, from (69, 206) and (213, 206); the map's name at
    // (70, 302).
    static const std::map<std::string_view, std::vector<PictureLabel>> labels = [] {
        std::map<std::string_view, std::vector<PictureLabel>> out;
        out["login_interface\\win_login.bmp"] = {
            {"ID", {8, 30, 80, 16}, Align::kRight},
            {"Password", {8, 62, 80, 16}, Align::kRight},
            {"Save", {246, 31, 34, 16}, Align::kLeft},
        };
        std::vector<PictureLabel>& select = out["login_interface\\win_select2.bmp"];
        const char* const left[] = {"Name", "Job", "Level", "Exp", "HP", "SP"};
        const char* const right[] = {"Str", "Agi", "Vit", "Int", "Dex", "Luk"};
        for (int row = 0; row < 6; ++row) {
            select.push_back({left[row], {6, 206 + 16 * row, 60, 15}, Align::kRight});
            select.push_back({right[row], {160, 206 + 16 * row, 50, 15}, Align::kRight});
        }
        select.push_back({"Map", {6, 302, 60, 15}, Align::kRight});
        // The make window's picture is drawn 17 pixels down: the name box at
        // (40, 142) and the hair bars at y 190 and 230 of the window.
        out["login_interface\\win_make2.bmp"] = {
            {"Name", {0, 142 - 17, 38, 18}, Align::kRight},
            {"Hair style", {10, 190 - 17 - 15, 130, 14}, Align::kLeft},
            {"Hair colour", {10, 230 - 17 - 15, 130, 14}, Align::kLeft},
        };
        // The rename window: its name box at (60, 44).
        out["login_interface\\change_name.bmp"] = {
            {"Rename", {0, 4, 184, 16}, Align::kCentre},
            {"New name", {0, 44, 56, 18}, Align::kRight},
        };
        // The unified-server choice window: the figures stand below y 77.
        // The status window's body, drawn 17 pixels down: the statistics'
        // values from x 38 on rows 5, 21 .. 85; the derived values end at
        // x 192 and 273 on rows 4, 20 .. 84.
        std::vector<PictureLabel>& status = out["basic_interface\\statwin_bg.bmp"];
        const char* const stats[] = {"Str", "Agi", "Vit", "Int", "Dex", "Luk"};
        const char* const values[] = {"Atk", "Matk", "Hit", "Crit", "Points", "Guild"};
        const char* const derived[] = {"Def", "Mdef", "Flee", "Aspd"};
        for (int row = 0; row < 6; ++row) {
            status.push_back({stats[row], {2, 5 + 16 * row, 32, 15}, Align::kLeft});
            status.push_back({values[row], {106, 4 + 16 * row, 40, 15}, Align::kLeft});
            if (row < 4) status.push_back({derived[row], {196, 4 + 16 * row, 34, 15}, Align::kLeft});
        }
        for (const char* name : {"login_interface\\selCharForIntergration.bmp",
                                 "login_interface\\selCharForIntergration2.bmp"})
            out[name] = {{"Check the characters to bring", {0, 30, 540, 16}, Align::kCentre}};
        return out;
    }();
    return labels;
}

// The name without ".bmp" and a state suffix.
std::string ButtonBase(const std::string& name) {
    std::string base = name.size() > 4 && name.ends_with(".bmp") ? name.substr(0, name.size() - 4) : name;
    for (std::string_view suffix : {"_a", "_b", "_c", "_dis", "-a", "-b", "-c", "a", "b", "c"})
        if (base.ends_with(suffix) && ButtonCaptions().contains(base.substr(0, base.size() - suffix.size())))
            return base.substr(0, base.size() - suffix.size());
    return base;
}

}  // namespace

std::vector<PictureLabel> InterfacePictureLabels(const std::string& name, int width, int height) {
    if (const auto window = WindowLabels().find(name); window != WindowLabels().end()) return window->second;
    const auto caption = ButtonCaptions().find(ButtonBase(name));
    if (caption == ButtonCaptions().end()) return {};
    return {{std::string(caption->second), {0, 0, width, height}, Align::kCentre}};
}

uint32_t CaptionColourOn(uint32_t fill) {
    const int r = fill >> 16 & 255, g = fill >> 8 & 255, b = fill & 255;
    return r * 299 + g * 587 + b * 114 < 140 * 1000 ? 0xFFFFFF : 0x202020;
}

bitmaps::Picture InterfacePicture(const bitmaps::ControlPicture& control) {
    bitmaps::Picture picture{control.width, control.height,
                             std::vector<uint32_t>(size_t(control.width) * size_t(control.height), control.colour)};
    const bool keypad = control.name.starts_with("basic_interface\\") && control.width >= 50 &&
                        !WindowLabels().contains(control.name);
    const bitmaps::CaptionStyle style{keypad ? kKeypadText : kButtonText,
                                      CaptionColourOn(control.colour)};
    for (const PictureLabel& label : InterfacePictureLabels(control.name, control.width, control.height)) {
        const bitmaps::CaptionBox size = bitmaps::MeasureCaption(label.text, style);
        bool drawn = false;
        if (label.align == Align::kCentre) {
            drawn = bitmaps::DrawCaption(picture, label.box, label.text, style);
        } else if (size.width > 0 && size.width <= label.box.width) {
            const int x = label.align == Align::kLeft ? label.box.x : label.box.x + label.box.width - size.width;
            drawn = bitmaps::DrawCaptionAt(picture, x, label.box.y + (label.box.height - size.height) / 2, label.text,
                                           style);
        }
        if (!drawn) std::fprintf(stderr, "the word \"%s\" does not fit %s\n", label.text.c_str(), control.name.c_str());
    }
    return picture;
}

std::vector<uint8_t> WriteInterfacePicture(const bitmaps::ControlPicture& picture) {
    return bitmaps::WriteBmp24(InterfacePicture(picture));
}

}  // namespace sampleworld
