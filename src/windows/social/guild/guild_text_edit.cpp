/*
 * Builds the two kinds of guild text field, each sized, limited and handed to its parent before
 * the pointer is returned.
 */
#include "windows/social/guild/guild_text_edit.h"

#include "ui/window/window_services.h"

UIGuildTextEdit* UIGuildTextEdit::Add(UIWindow& parent, int x, int y, int w, int h, int maxBytes, int grey) {
    auto* edit = new UIGuildTextEdit;
    edit->Create(w, h);
    edit->Move(x, y);
    edit->SetMaxLength(maxBytes);
    edit->SetBackColor(grey, grey, grey);
    parent.AddChild(edit);
    // Takes the keyboard focus once the field has its parent, so typing can start at once.
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(edit);
    return edit;
}

UIGuildFieldEdit* UIGuildFieldEdit::Add(UIWindow& parent, int id, int x, int y, int w, int maxBytes) {
    auto* edit = new UIGuildFieldEdit;
    edit->Create(w, 16);
    edit->Move(x, y);
    edit->SetMaxLength(maxBytes);
    edit->SetBackColor(242, 242, 242);
    // This id tells the window which field is reporting.
    edit->m_id = id;
    parent.AddChild(edit);
    return edit;
}
