// The replay windows' pictures: the player's body and buttons, the
// recording window's buttons and running marks, the file choice's hidden
// server button. One colour each; the pressed picture a shade darker.
#include <string>

#include "bitmaps/control_pictures.h"

namespace bitmaps {

namespace {

constexpr char kFolder[] = "replay_interface\\";

// The player's and recording window's buttons: "name" + "a" (normal and
// hover) and "name" + "b" (pressed).
void AddPair(std::vector<ControlPicture>& out, const std::string& name, int w, int h, uint32_t colour) {
    out.push_back({kFolder + name + "a.bmp", w, h, colour});
    out.push_back({kFolder + name + "b.bmp", w, h, colour - 0x202020});
}

} // namespace

void AddReplayWindowPictures(std::vector<ControlPicture>& out) {
    out.push_back({std::string(kFolder) + "replay_base.bmp", 197, 138, 0x3A3F5C});
    AddPair(out, "replay_start_", 44, 20, 0x3C8C5A);
    AddPair(out, "replay_pause_", 44, 20, 0x8C7A3C);
    AddPair(out, "replay_stop_", 44, 20, 0x8C5A3C);
    AddPair(out, "replay_end_", 44, 20, 0x8C3C3C);
    AddPair(out, "replay_speedadd_", 44, 20, 0x3C6E8C);
    AddPair(out, "replay_speedmin_", 44, 20, 0x3C5A8C);
    AddPair(out, "btn_start_", 24, 24, 0x3C8C5A);
    AddPair(out, "btn_stop_", 24, 24, 0x8C3C3C);
    AddPair(out, "btn_save_", 24, 24, 0x5A5A8C);
    AddPair(out, "btn_setup_", 24, 24, 0x6E5A8C);
    AddPair(out, "btn_close_", 24, 24, 0x7A3C3C);
    for (int i = 1; i <= 5; ++i)
        out.push_back({std::string(kFolder) + "replay_recrun_" + std::to_string(i) + ".bmp", 22, 22,
                       0xC03C3C - uint32_t(i - 1) * 0x1E0000});
    const std::string server = std::string(kFolder) + "btn_selectserver";
    out.push_back({server + ".bmp", 42, 20, 0x5A6E8C});
    out.push_back({server + "_a.bmp", 42, 20, 0x7A8EAC});
    out.push_back({server + "_b.bmp", 42, 20, 0x3A4E6C});
}

} // namespace bitmaps
