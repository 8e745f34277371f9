#pragma once
// Actor name tags: the name (cut at '#' when asked), the party and the guild
// with its position, drawn with an outline in the name font; an optional
// icon (a guild emblem or a ".bmp" picture) sits left of the text. The
// vertical form writes the lines as columns. Icons come from BalloonPictures.
#include <string>

#include "ui/balloon/ui_balloon_text.h"

// The game mode's name record of an actor.
struct ActorNameInfo {
    std::string name, partyName, guildName, guildPosition;
};

class UINameBalloonText : public UIBalloonText {
public:
    static constexpr int kIconSize = 24;

    UINameBalloonText() { m_textColor = 0xFFFFFF; }
    void OnDraw() override;
    virtual void SetIcon(const char* name);
    virtual void SetNameInfo(const ActorNameInfo& info, bool cut);
    virtual void SetSingleLine(const char* text);

    std::string m_iconName;
    int m_textWidth = 0;
    uint32_t m_outlineColor = 0;

protected:
    int NameWidth(const std::string& text);
    // The lines of a name record; the formats of service type 0 unless `plain`.
    void BuildLines(const ActorNameInfo& info, bool cut, bool plain);
    bool HasIcon();
};

class UIVerticalNameBalloonText : public UINameBalloonText {
public:
    void OnDraw() override;
    void SetIcon(const char* name) override;
    void SetNameInfo(const ActorNameInfo& info, bool cut) override;
    void SetSingleLine(const char* text) override;

    int m_textExtent = 0;

private:
    int ColumnExtent();
};

// The name font height (12, or 13 from the client information) and the two
// style flags of the client information.
int NameFontHeight();
bool NameTitleLineStyle();
bool NameBoldStyle();
