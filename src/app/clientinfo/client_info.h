#pragma once
// The client information: which service the client belongs to, where its
// account server is, special account ids, loading-screen pictures and a few
// switches, read at start-up from the client-information XML file and the
// companion table "etcinfo.txt". Everything here is set before the main
// window exists; the login mode selects connections again later.
// The language values chosen from the service type (g_codePage, g_language,
// g_languageKind, g_fontEscapeMode) and SelectLanguage itself belong to the
// text layer: text/language_globals.h, text/select_language.h.
#include <cstdint>
#include <string>
#include <vector>

#include "files/formats/xml_document.h"
#include "ui/balloon/name_balloon_style.h"

// Service type, 0..19 (0 until read): "korea" 0 ... "uae" 19.
extern int g_serviceType;
// Server type: 0 primary, 1 test server, 2 local, 3, 5 pk (0 until read).
extern int g_serverType;

// The account server.
extern std::string g_serverAddress;
extern std::string g_serverPort;            // as text
extern int g_clientVersion;                 // protocol version sent at log-in
extern std::string g_registrationWeb;       // the registration web page

// Switches: only the presence of their elements counts.
extern bool g_hideAccountList;              // "hideaccountlist"
extern bool g_passwordEncrypt;              // "passwordencrypt" or "passwordencrypt2"
extern bool g_passwordEncrypt2;             // "passwordencrypt2"

// Picture paths shown while a map loads.
extern std::vector<std::string> g_loadingScreens;
// Account ids of the "aid" and "yellow" lists, sorted ascending.
extern std::vector<uint32_t> g_adminAids;
extern std::vector<uint32_t> g_yellowAids;

// File names for the self-update check at start-up.
extern std::string g_launcherName;
extern std::string g_updateName;

extern std::string g_productRegKey;         // key of the display and sound settings
extern std::string g_productName;           // window class name and title
extern std::string g_eulaFileName;          // the licence text, beside the client folder

// Name-balloon style (ui/balloon/name_balloon_style.h): extra lines and
// bold for service types 0 and 6.
// 0..3, the second of the local time at loading AND 3: the window manager
// varies the log-in background by it.
extern uint8_t g_backgroundVariant;

// The parsed client-information file, kept for the whole run.
extern XMLDocument g_clientInfoDoc;

// Reads the client-information file (a data file; a missing file leaves the
// document empty) and "etcinfo.txt", chooses the server and the language and
// sets the values above. Problems are shown in error boxes and reading goes
// on.
void LoadClientInfo(const std::string& fileName);
// Service type, server type, switches, loading pictures and home page of one
// element (the root, a connection or a sub-connection).
void ReadServiceInfo(XMLElement* element);
// The root's service information, then "etcinfo.txt": loading screens, the
// event archive and the per-map weather.
void ReadEtcInfo();
// The built-in servers of the default service type.
void SetDefaultServer();
// The n-th "connection" (from 0): its service information, address, port,
// version, language type, registration page and account-id lists.
void SelectConnection(int n);
// The m-th "subconnection" of the n-th connection, or the connection itself
// when it has none.
void SelectSubConnection(int n, int m);
// Adds the numbered loading pictures "loading00.jpg"... that exist; count 0
// takes the service's default count.
void AddLoadingScreens(int count);
// The "clientinfo" element, or null.
XMLElement* GetClientInfoRoot();

bool IsAdminAid(uint32_t aid);
bool IsYellowAid(uint32_t aid);
// 255 for the service's special account ids (service type 6 only), else 0.
int GetSpecialAidChatColor(uint32_t aid);

// The session's name-balloon style switch: only the services 0, 6, 10 and 12
// change their style (CSession::SetNameBalloonStyle forwards here).
void SetNameBalloonStyle(bool extraLines, bool bold);

// The licence text, or "No EULA text file. (licence.txt)" without one.
std::string GetEulaText();

// Back to the values before LoadClientInfo: zero types, empty texts, lists
// and document, the switches cleared (start-up runs once; tests run many).
void ResetClientInfo();
