#include "inspect/json_out.h"

#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "inspect/inspect.h"
#include "inspect/out_path.h"

namespace inspect {

int EmitJson(const std::string& input, const nlohmann::json& json, const std::string& summary,
             const std::string& outDir, std::ostream& out, std::ostream& err) {
    const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (outDir.empty()) {
        out << text;
        return 0;
    }
    const std::string path = OutputPath(outDir, OutputStem(input) + ".json");
    std::ofstream file(path, std::ios::binary);
    if (!(file << text) || !file.flush()) {
        err << "Error: cannot write " << path << "\n";
        return 1;
    }
    out << input << ": " << summary << " -> " << path << "\n";
    return 0;
}

} // namespace inspect
