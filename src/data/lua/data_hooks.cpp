/*
 * Routes requests from the data tables through a process-wide set of replaceable functions: an
 * installed hook answers the call, and an empty one leaves it to the client's own message box,
 * message table or global value. Hooks are looked up again at each call, so a replacement takes
 * effect at once.
 */
#include "data/lua/data_hooks.h"

#include <cstdio>

#include "platform/window/process_backend.h"
#include "shell/error_msg_box.h"
#include "text/language_globals.h"
#include "text/msg_str.h"

DataHooks& GetDataHooks()
{
    // Built on the first call, so its construction does not depend on start-up order between
    // files.
    static DataHooks hooks;
    return hooks;
}

void DataMessageBox(const std::string& caption, const std::string& text)
{
    const DataHooks& h = GetDataHooks();
    if (h.messageBox) {
        h.messageBox(caption, text);
        return;
    }
    platform::ShowProcessMessageBox(text, caption, platform::MessageBoxButtons::Ok,
                                    platform::MessageBoxIcon::None, /*owned=*/false);
}

void DataErrorBox(const std::string& text)
{
    const DataHooks& h = GetDataHooks();
    if (h.errorBox) {
        h.errorBox(text);
        return;
    }
    ErrorMsgBox(text);
}

std::string DataMsgStr(int id)
{
    const DataHooks& h = GetDataHooks();
    if (h.msgStr)
        return h.msgStr(id);
    return MsgStr(id);
}

int DataServiceType()
{
    const DataHooks& h = GetDataHooks();
    return h.serviceType ? h.serviceType() : g_serviceType;
}

unsigned DataCodePage()
{
    const DataHooks& h = GetDataHooks();
    return h.codePage ? h.codePage() : static_cast<unsigned>(g_codePage);
}
