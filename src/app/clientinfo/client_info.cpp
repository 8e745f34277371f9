/*
 * Turns the parsed client-information document into the globals that say which service, server and
 * account lists apply. LoadClientInfo runs the whole chain: parse, ReadEtcInfo, then the built-in
 * servers or the first connection, and last the values derived from the final service and server
 * types. A later selection walks the same document again and overwrites those globals, so a
 * missing element mostly leaves the earlier value standing. Within a selection the service
 * information comes before the connection values, and SelectLanguage follows both.
 */
#include "app/clientinfo/client_info.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "app/clientinfo/client_info_internal.h"
#include "app/clientinfo/client_info_links.h"
#include "app/clientinfo/service_names.h"
#include "shell/error_msg_box.h"
#include "text/select_language.h"

// g_serviceType and g_serverType are defined with the language globals.

std::string g_serverAddress;
std::string g_serverPort;
int g_clientVersion = 0;
std::string g_registrationWeb;

bool g_hideAccountList = false;
bool g_passwordEncrypt = false;
bool g_passwordEncrypt2 = false;

std::vector<std::string> g_loadingScreens;
std::vector<uint32_t> g_adminAids;
std::vector<uint32_t> g_yellowAids;

std::string g_launcherName;
std::string g_updateName;
std::string g_productRegKey;
std::string g_productName;
std::string g_eulaFileName;

uint8_t g_backgroundVariant = 0;

XMLDocument g_clientInfoDoc;

namespace {

// Once the first element was read, a missing service or server type is no
// longer reported.
bool g_clientInfoRead = false;

// Reads the "admin" children of `list` into `aids`, sorted ascending.
void ReadAidList(XMLElement* list, std::vector<uint32_t>& aids)
{
    // Appends to what the list already holds, so both callers clear it first; duplicate ids stay
    // in.
    for (XMLElement* admin = list->FindChild("admin"); admin; admin = admin->NextSibling("admin")) {
        aids.push_back(static_cast<uint32_t>(clientinfo::ParseDecimal(admin->GetText().c_str())));
    }
    std::sort(aids.begin(), aids.end());
}

// The connection values that a connection and a sub-connection share:
// address, port, version, language type, registration page, account ids.
void ReadConnectionValues(XMLElement* element)
{
    if (const char* address = clientinfo::ChildText(element, "address")) g_serverAddress = address;
    if (const char* port = clientinfo::ChildText(element, "port")) g_serverPort = port;
    if (const char* version = clientinfo::ChildText(element, "version")) g_clientVersion = clientinfo::ParseInt(version);
    if (const char* langType = clientinfo::ChildText(element, "langtype")) g_serviceType = clientinfo::ParseInt(langType);
    if (const char* web = clientinfo::ChildText(element, "registrationweb")) g_registrationWeb = web;

    // Unlike the texts above, the account lists do not carry over from an earlier selection:
    // without an "aid" element the admin list ends up empty, and without "yellow" the yellow list
    // becomes a copy of the admin list. The admin list therefore has to be filled first.
    g_adminAids.clear();
    if (XMLElement* aid = element->FindChild("aid")) ReadAidList(aid, g_adminAids);
    if (XMLElement* yellow = element->FindChild("yellow")) {
        g_yellowAids.clear();
        ReadAidList(yellow, g_yellowAids);
    } else {
        g_yellowAids = g_adminAids;
    }
}

// A type named by the text of a child element: an unknown text is reported
// and leaves the type; a missing element is reported on the first read only.
void ReadTypeElement(XMLElement* element, const char* name, int (*fromText)(const char*), const char* errorText,
                     const char* missingText, int& type)
{
    if (XMLElement* child = element->FindChild(name)) {
        // The lookup signals an unknown text by a negative result, so 0 remains a valid type.
        const int value = fromText(child->GetText().c_str());
        if (value < 0) {
            ErrorMsgBox(errorText);
        } else {
            type = value;
        }
    } else if (!g_clientInfoRead) {
        ErrorMsgBox(missingText);
    }
}

XMLElement* NthChild(XMLElement* parent, const char* name, int n)
{
    // Only children called name count; a negative n or one past the last gives null, which the
    // callers take as nothing to select.
    if (!parent || n < 0) return nullptr;
    XMLElement* child = parent->FindChild(name);
    for (int i = 0; child && i < n; ++i) child = child->NextSibling(name);
    return child;
}

} // namespace

namespace clientinfo {

int64_t ParseDecimal(const char* text)
{
    if (!text) return 0;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' || *text == '\f') ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    int64_t value = 0;
    // Digits are taken only while value is below this bound. The largest value that passes,
    // 922337203685477570, grows to at most 9223372036854775709, still under the int64_t maximum of
    // 9223372036854775807; later digits are read and dropped. The result is then a very large
    // number, not the exact limit, which is enough for ParseInt to clamp.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max() / 10 - 9;
    for (; *text >= '0' && *text <= '9'; ++text) {
        if (value < kMax) value = value * 10 + (*text - '0');
    }
    return negative ? -value : value;
}

int ParseInt(const char* text)
{
    const int64_t value = ParseDecimal(text);
    // Clamped before the cast, so "3000000000" gives 2147483647 and does not wrap to a negative
    // number.
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const char* ChildText(XMLElement* element, const char* name)
{
    XMLElement* child = element ? element->FindChild(name) : nullptr;
    // Null means there is no such child; an empty element gives an empty text, which callers store
    // like any other value.
    return child ? child->GetText().c_str() : nullptr;
}

} // namespace clientinfo

XMLElement* GetClientInfoRoot() { return g_clientInfoDoc.FindChild("clientinfo"); }

void ReadServiceInfo(XMLElement* element)
{
    if (!element) return;

    ReadTypeElement(element, "servicetype", ServiceTypeFromText, "ServiceType Error !!", "No ServiceType !!",
                    g_serviceType);
    ReadTypeElement(element, "servertype", ServerTypeFromText, "ServerType Error !!", "No ServerType !!",
                    g_serverType);

    // Switches are only ever turned on here.
    if (element->FindChild("hideaccountlist")) g_hideAccountList = true;
    if (element->FindChild("passwordencrypt")) g_passwordEncrypt = true;
    if (element->FindChild("passwordencrypt2")) {
        g_passwordEncrypt = true;
        g_passwordEncrypt2 = true;
    }
    if (element->FindChild("readfolder")) clientinfo::SetLooseFilesFirst();

    if (XMLElement* loading = element->FindChild("loading")) {
        // Pictures are appended, so those of successive elements add up in reading order.
        for (XMLElement* image = loading->FindChild("image"); image; image = image->NextSibling("image")) {
            g_loadingScreens.push_back(std::string(clientinfo::kInterfaceFolder) + image->GetText());
        }
    }

    if (const char* homePage = clientinfo::ChildText(element, "viewhomepage")) clientinfo::SetHomePage(homePage);
    if (const char* word = clientinfo::ChildText(element, "reservednameword")) clientinfo::SetReservedNameWord(word);

    // Set even when both types were missing, so a connection read later may leave them out without
    // an error box.
    g_clientInfoRead = true;
}

void SelectConnection(int n)
{
    XMLElement* connection = NthChild(GetClientInfoRoot(), "connection", n);
    if (!connection) return;
    ReadServiceInfo(connection);
    // Must follow ReadServiceInfo: both can write g_serviceType, and "langtype" here overrides
    // "servicetype". SelectLanguage then sees the final type.
    ReadConnectionValues(connection);
    SelectLanguage();
}

void SelectSubConnection(int n, int m)
{
    XMLElement* connection = NthChild(GetClientInfoRoot(), "connection", n);
    if (!connection) return;
    XMLElement* source = connection;
    if (connection->FindChild("subconnection")) {
        source = NthChild(connection, "subconnection", m);
        // Sub-connections exist but m is out of range: server and lists stay as they are and only
        // the language is chosen again, without falling back to the connection's own values.
        if (!source) {
            SelectLanguage();
            return;
        }
    }
    ReadServiceInfo(source);
    ReadConnectionValues(source);
    SelectLanguage();
}

void LoadClientInfo(const std::string& fileName)
{
    std::vector<char> bytes;
    if (clientinfo::ReadDataFile(fileName, bytes)) {
        g_clientInfoDoc.Parse(bytes.data(), bytes.data() + bytes.size());
    } else {
        g_clientInfoDoc.Clear();
    }

    ReadEtcInfo();

    // Type 16 is refused although it lies inside 0..19. A refused type skips the connection, but
    // the rest of the loading still runs.
    if (g_serviceType == 0) {
        SetDefaultServer();
    } else if (g_serviceType == 16 || g_serviceType > 19 || g_serviceType < 0) {
        ErrorMsgBox("Unknown ServiceType !!!");
    } else {
        SelectConnection(0);
    }

    // SelectConnection makes this call itself, but not when there is no connection to select, and
    // a refused type never gets there.
    SelectLanguage();

    // Worked out only now because a connection's "langtype" may have changed the service type
    // since the test above.
    const bool styled = g_serviceType == 0 || g_serviceType == 6;
    g_nameBalloonExtraLines = styled ? 1 : 0;
    g_nameBalloonBold = styled ? 1 : 0;
    g_nameBalloonFontSize = styled ? 13 : 12;

    g_eulaFileName = "..\\licence.txt";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Keeps the low two bits of the second: 37 gives 1, 38 gives 2, 40 gives 0.
    g_backgroundVariant = static_cast<uint8_t>(local.tm_sec & 3);
    g_productRegKey = "Software\\Lumetra Soft\\Quorvane";
    g_productName = "Quorvane";

    // Needs the final g_serverType, which the selected connection can also change.
    const LauncherNames names = LauncherNamesFor(g_serverType, clientinfo::HandoverTag());
    g_launcherName = names.launcher;
    g_updateName = names.update;
}

void ResetClientInfo()
{
    g_serviceType = 0;
    g_serverType = 0;
    g_serverAddress.clear();
    g_serverPort.clear();
    g_clientVersion = 0;
    g_registrationWeb.clear();
    g_hideAccountList = false;
    g_passwordEncrypt = false;
    g_passwordEncrypt2 = false;
    g_loadingScreens.clear();
    g_adminAids.clear();
    g_yellowAids.clear();
    g_launcherName.clear();
    g_updateName.clear();
    g_productRegKey.clear();
    g_productName.clear();
    g_eulaFileName.clear();
    g_nameBalloonExtraLines = 0;
    g_nameBalloonBold = 0;
    g_nameBalloonFontSize = 0;
    g_backgroundVariant = 0;
    g_clientInfoDoc.Clear();
    // Left set, it would keep the next load from reporting missing types.
    g_clientInfoRead = false;
}
