#!/usr/bin/env python3
"""The window-id check refuses a file's own number for a window id, by name.

Builds a small tree in a temporary folder and runs scripts/check-window-ids.py
on it: a window id among other constants of one declaration and a class's own
id given as a number must be named, in the packet handlers too; a name ending in
digits too; the list itself, an alias of a listed name and a count that ends in Wnd must pass. Argument: the script.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from refusal_check import check_refusals  # noqa: E402

FILES = {
    "src/ui/manager/window_id.h": "enum WindowId : int {\n    kChatWnd = 1,\n};\n",
    "src/windows/hud/odd_wnd.h": (
        "class UIOddWnd {\n"
        "public:\n"
        "    static constexpr int kWindowId = window_ids::kChatWnd;\n"
        "    static constexpr int kMaxSubWnd = 10;\n"
        "};\n"
        "class UIOtherWnd {\n"
        "public:\n"
        "    static constexpr int kWindowId = 48;\n"
        "};\n"),
    "src/game/game_odd.cpp": "constexpr int kMsgDrag = 18,\n              kShopWnd = 22, kRow = 3;\n",
    "src/game/packets/shop_packets.cpp": "constexpr int kSellWnd = 24;\n",
    "src/game/packets/result_packets.cpp": "constexpr int kResultWnd196 = 196, kUiResult = 80;\n",
    "tests/game/odd_test.cpp": "constexpr int kTargetWnd = window_ids::kChatWnd;\n",
}
EXPECTED = [
    "src/game/game_odd.cpp:1: kShopWnd = 22 names a window id; use window_ids:: from src/ui/manager/window_id.h",
    "src/game/packets/result_packets.cpp:1: kResultWnd196 = 196 names a window id; use window_ids:: from src/ui/manager/window_id.h",
    "src/game/packets/shop_packets.cpp:1: kSellWnd = 24 names a window id; use window_ids:: from src/ui/manager/window_id.h",
    "src/windows/hud/odd_wnd.h:8: kWindowId = 48 names a window id; use window_ids:: from src/ui/manager/window_id.h",
]


check_refusals(sys.argv[1], FILES, EXPECTED, lambda line: "names a window id" in line,
               f"{len(EXPECTED)} window id constant(s) outside src/ui/manager/window_id.h")
