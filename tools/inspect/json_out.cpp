/*
 * Turns a JSON document into text and prints it or writes it to a file. The strings are made UTF-8
 * first, because the dump that follows expects it.
 */
#include "inspect/json_out.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "files/loose_path.h"
#include "inspect/inspect.h"
#include "inspect/out_path.h"
#include "platform/core/log.h"

namespace inspect {

namespace {

// Every text of `json` that is not UTF-8 decoded from CP949; one that is
// no CP949 either stays as it is.
void DecodeNames(nlohmann::json& json) {
    if (json.is_string()) {
        std::string& text = json.get_ref<std::string&>();
        // The test comes first because decoding text that is already UTF-8 would garble it.
        if (!platform::IsUtf8(text)) text = files::Cp949ToUtf8(text);
        return;
    }
    // Iterating an object visits its values, so keys stay untouched.
    if (json.is_structured())
        for (auto& item : json) DecodeNames(item);
}

} // namespace

int WriteJson(const std::string& input, const nlohmann::json& json, const std::string& summary,
              const std::string& outDir, std::ostream& out, std::ostream& err) {
    // Decoding edits in place, so it works on a copy.
    nlohmann::json decoded = json;
    DecodeNames(decoded);
    const std::string text = decoded.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (outDir.empty()) {
        out << text;
        return 0;
    }
    const std::string path = OutputPath(outDir, OutputStem(input) + ".json");
    std::ofstream file(path, std::ios::binary);
    // Flushing here brings a late write error into this test instead of losing it in the
    // destructor.
    if (!(file << text) || !file.flush()) {
        err << "Error: cannot write " << path << "\n";
        return 1;
    }
    out << input << ": " << summary << " -> " << path << "\n";
    return 0;
}

} // namespace inspect
