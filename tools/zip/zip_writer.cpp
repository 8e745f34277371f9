/*
 * Writes the entries in order into a new archive through minizip, with each name passed on as
 * given, and stops at the first entry that fails.
 */
#include "zip/zip_writer.h"

#include <zip.h>
#include <zlib.h>

namespace zipwriter {

bool WriteZip(const std::string& path, const std::vector<Entry>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const Entry& entry : entries) {
        zip_fileinfo info{};
        // Unix mode in the high half of the external attributes.
        info.external_fa = static_cast<uLong>(entry.unixLink ? 0120777u : 0100644u) << 16;
        const int method = entry.deflated ? Z_DEFLATED : 0;
        // Readers take the high half of the attributes as a Unix mode only if the high byte here
        // names Unix, so the link mark depends on it.
        const uLong versionMadeBy = 3 << 8 | 20;  // Unix, zip 2.0
        ok = zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                     Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                     nullptr, 0, versionMadeBy, 0, 0) == ZIP_OK &&
             zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())) == ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
        if (!ok) break;
    }
    // zipClose stands before ok so that it runs, and frees the handle, even after an entry failed.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

} // namespace zipwriter
