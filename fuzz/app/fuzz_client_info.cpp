// Feeds arbitrary documents to the client-information reader: the service
// information of the root and every connection and sub-connection choice the
// login mode can make.
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "app/clientinfo/client_info.h"
#include "text/select_language.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::NullBackend backend;
    platform::SetProcessBackend(&backend);

    ResetClientInfo();
    const char* begin = reinterpret_cast<const char*>(data);
    g_clientInfoDoc.Parse(begin, begin + size);
    if (XMLElement* root = GetClientInfoRoot()) ReadServiceInfo(root);
    for (int n = -1; n < 3; ++n) {
        SelectConnection(n);
        for (int m = -1; m < 3; ++m) SelectSubConnection(n, m);
    }
    SetDefaultServer();
    IsAdminAid(1);
    IsYellowAid(1);

    backend.messageBoxes.clear();
    return 0;
}
