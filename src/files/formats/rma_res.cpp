/*
 * Parses a text of one directive per line into numbered actions, model names and display settings.
 * Load passes the file to ReadText, which splits each line into words for Apply, and action lines
 * go on to DefineAction. The order of lines matters, because an action belongs to the model named
 * most recently above it. ReadText adds to what the object already holds.
 */
#include "files/formats/rma_res.h"

#include <cstdlib>
#include <sstream>

#include "files/file.h"
#include "files/file_error.h"
#include "files/formats/tokenizer.h"

namespace {
// "중복되는 액션이 있음" (a duplicate action) in the client's code page.
constexpr const char* kDuplicateAction =
    "\xc1\xdf\xba\xb9\xb5\xc7\xb4\xc2 \xbe\xd7\xbc\xc7\xc0\xcc \xc0\xd6\xc0\xbd";
} // namespace

bool CRmaRes::Load(const char* path) {
    CFile file;
    if (path && file.Open(path))
        ReadText(std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize()));
    return true;
}

void CRmaRes::Reset() {
    m_actions.clear();
    m_modelIndices.clear();
    m_modelNames.clear();
    // The names this index pointed into are gone, so actions read before the next #rsxname get -1.
    m_currentModel = -1;
}

void CRmaRes::ReadText(const std::string& text) {
    // The text ends at its first zero byte, as a C string would.
    std::istringstream in(text.substr(0, text.find('\0')));
    CTokenizer words;
    for (;;) {
        words.ReadLine(in);
        // Tested before the words are used, so a line that could not be read is not applied.
        if (in.fail()) break;
        if (words.Count() > 0 && !words[0].empty()) Apply(words);
    }
}

void CRmaRes::Apply(const CTokenizer& words) {
    const std::string& directive = words[0];
    if (directive == "#rsxname") {
        m_modelNames.push_back(words[1]);
        m_currentModel = int32_t(m_modelNames.size()) - 1;
    } else if (directive == "#action") {
        DefineAction(words);
    } else if (directive == "#interiorzoom") {
        m_interiorZoom = float(std::atof(words[1].c_str()));
    } else if (directive == "#interioroffsetx") {
        m_interiorOffsetX = std::atoi(words[1].c_str());
    } else if (directive == "#interioroffsety") {
        m_interiorOffsetY = std::atoi(words[1].c_str());
    } else if (directive == "#interiorframes") {
        m_interiorFrames[0] = std::atoi(words[1].c_str());
        m_interiorFrames[1] = std::atoi(words[2].c_str());
    } else if (directive == "#shadowzoom") {
        m_shadowZoom = float(std::atof(words[1].c_str()));
    } else {
        ShowFileError("Syntax Error in Rma");
    }
}

void CRmaRes::DefineAction(const CTokenizer& words) {
    const int32_t n = std::atoi(words[1].c_str());
    // Checked before the number sizes the lists. A word that is not a number reads as 0 and so
    // defines action 0.
    if (n < 0 || n > kMaxAction) {
        ShowFileError("Syntax Error in Rma");
        return;
    }
    // Numbers skipped over get a default action and model index 0: a first action of 5 creates six
    // entries. Both lists grow together and share their index.
    if (m_actions.size() <= size_t(n)) {
        m_actions.resize(size_t(n) + 1);
        m_modelIndices.resize(size_t(n) + 1, 0);
    }
    Action& action = m_actions[size_t(n)];
    // A `first` of -1 marks an entry as not yet defined. A duplicate is only reported; the later
    // line still replaces the earlier one.
    if (action.first != -1) ShowFileError(kDuplicateAction);
    // The file's order differs from the fields': "#action 7 4 10 20" stores third 4, first 10 and
    // second 20.
    action.third = std::atoi(words[2].c_str());
    action.first = std::atoi(words[3].c_str());
    action.second = std::atoi(words[4].c_str());
    action.extra.clear();
    for (size_t i = 5; i < words.Count(); ++i) action.extra.push_back(std::atoi(words[i].c_str()));
    m_modelIndices[size_t(n)] = m_currentModel;
}
