#pragma once
// The text viewer's navigation links handed to the route finder.
#include "ui/controls/link_navigation.h"

class CNavi;

class ClientLinkNavigation final : public ILinkNavigation {
public:
    explicit ClientLinkNavigation(CNavi& navi) : m_navi(navi) {}
    void NavigateTo(const LinkNaviRequest& request) override;
    void StartSearch(const std::string& text, int kind, int flag) override;

private:
    CNavi& m_navi;
};
