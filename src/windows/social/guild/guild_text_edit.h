#pragma once
// The text field of the guild's small windows: a text over the limit is cut
// at the last whole character within it and never padded, so the request
// gets what was typed, with room for its closing zero.
#include "ui/controls/ui_edit_ctrl.h"

class UIGuildTextEdit final : public UIEditCtrl {
public:
    // w x h at (x, y) in the parent, at most `maxBytes`, on a grey of `grey`.
    static UIGuildTextEdit* Add(UIWindow& parent, int x, int y, int w, int h, int maxBytes, int grey);

    void TrimToMaxLength() override {
        if (int(m_text.size()) > m_maxLength) CutToMaxLength();
    }
};

// The same cut for the tabs' fields that report their id to the window on
// Enter and when they lose the focus. Not focused when made.
class UIGuildFieldEdit final : public UIEditCtrlVarId {
public:
    static UIGuildFieldEdit* Add(UIWindow& parent, int id, int x, int y, int w, int maxBytes);

    void TrimToMaxLength() override {
        if (int(m_text.size()) > m_maxLength) CutToMaxLength();
    }
};
