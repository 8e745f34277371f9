#pragma once
// Helpers shared by the text tests: byte strings in a code page made by the
// system converter, a temporary data folder for the file layer, and a fake
// IME that tests drive by hand.
#include <cstdlib>
#include <iconv.h>
#include <string>
#include <vector>

#include "files/file_mgr.h"
#include "files/res.h"
#include "files/res_mgr.h"
#include "ui/skin/skin_mgr.h"
#include "platform/core/fs.h"
#include "text/ime_context.h"

namespace texttest {

// `utf8` converted to `encoding` ("CP949", "BIG5", "CP1252") with iconv
// directly, independently of the client's own conversion code.
inline std::string Encode(const char* encoding, const std::string& utf8) {
    iconv_t cd = iconv_open(encoding, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out(utf8.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return {};
    out.resize(out.size() - dstLeft);
    return out;
}

// A temporary base folder holding "data/"; the file manager reads from it
// while the object lives.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = "/tmp/qv_text_XXXXXX";
        m_base = mkdtemp(pattern.data());
        platform::CreateDirectories(m_base + "/data");
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder(m_base);
    }
    ~TempDataFolder() {
        GetFileMgr().SetBaseFolder("");
        platform::RemoveTree(m_base);
    }
    // Writes a file below "data/" ('/'-separated relative name).
    void Write(const std::string& name, const std::string& bytes) const {
        std::string path = m_base + "/data/" + name;
        platform::CreateDirectories(path.substr(0, path.rfind('/')));
        platform::WriteFile(path, bytes.data(), bytes.size());
    }
    // Writes a file below the base (working) folder itself.
    void WriteInBase(const std::string& name, const std::string& bytes) const {
        std::string path = m_base + "/" + name;
        platform::CreateDirectories(path.substr(0, path.rfind('/')));
        platform::WriteFile(path, bytes.data(), bytes.size());
    }
    const std::string& Base() const { return m_base; }

private:
    std::string m_base;
};

// Registers bitmaps (".bmp", below "texture\\") with the resource manager,
// so that picture names can be asked about; their loading is not needed.
inline void RegisterBitmapResources() {
    class Picture final : public CRes {
    public:
        CRes* Clone() override { return new Picture; }
        bool Load(const char*) override { return true; }
    };
    static Picture s_prototype;
    GetResMgr()->RegisterType("bmp", "texture\\", &s_prototype);
    GetResMgr()->AddTrustedBase(kSkinBase);
    GetResMgr()->AddTrustedBase(kUnpackedSkinBase);
}

// An IME whose strings and candidates the test sets.
class FakeIme final : public IImeContext {
public:
    std::u16string composition;
    std::u16string result;
    std::vector<std::u16string> candidates;
    uint32_t selection = 0;
    int cancelCount = 0;

    std::u16string GetCompositionString() override { return composition; }
    std::u16string GetResultString() override { return result; }
    std::vector<uint8_t> GetCandidateList() override {
        if (candidates.empty()) return {};
        return ime::BuildCandidateList(candidates, selection);
    }
    void CancelComposition() override {
        ++cancelCount;
        composition.clear();
    }
};

} // namespace texttest
