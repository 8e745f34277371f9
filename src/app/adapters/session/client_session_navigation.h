#pragma once
// The session's start-up scripts handed to navigation: the route finder
// reads its tables, the world map reads its world-view scripts, and the log
// says what each read.
#include <string>

#include "session/session_navigation.h"

class CNavi;
class CSession;
class CWorldViewData;

class ClientSessionNavigation final : public ISessionNavigation {
public:
    ClientSessionNavigation(CNavi& navi, CWorldViewData& worldView, CSession& session);

    void ReadNaviTables(CLuaBridge& lua) override;
    void LoadWorldViewData(CLuaBridge& lua) override;

    // The log lines of the last loads.
    static std::string TablesLine(const CNavi& navi);
    static std::string WorldViewLine(const CWorldViewData& worldView);

private:
    CNavi& m_navi;
    CWorldViewData& m_worldView;
    CSession& m_session;
};
