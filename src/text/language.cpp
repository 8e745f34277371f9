/*
 * Runs the one text-input line: its bytes, caret and selection, the IME strings shown with it, and
 * the clipboard traffic. Typed bytes, IME results and pasted text all end in InsertText, which
 * replaces the selection; the key handlers move caret or anchor, and the range between the two is
 * what DeleteSelection erases. OnImeMessage pulls strings from the IME context and converts them
 * to m_codePage. The global service type, code page and font-escape switch must be set before an
 * object is made, since Init reads them.
 */
#include "text/language.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/window/keys.h"
#include "render/text/charset.h"
#include "render/text/code_page.h"
#include "render/text/text_codec.h"
#include "text/clipboard.h"
#include "text/file_queries.h"
#include "text/ime_context.h"
#include "text/key_state.h"
#include "text/language_globals.h"

// A language without a folder falls back to English in both fields: French (12) yields id 9, so id
// and folder stay in step.
LanguageFolder LanguageFolderOf(uint16_t primaryLanguage) {
    switch (primaryLanguage) {
    case 7: return {7, "german\\"};
    case 16: return {16, "italian\\"};
    case 22: return {22, "portuguese\\"};
    case 31: return {31, "turkish\\"};
    default: return {9, "english\\"};
    }
}

CLanguage::CLanguage() { Init(text::UserDefaultLangId(), text::UserDefaultLangId()); }

CLanguage::CLanguage(uint16_t keyboardLanguage, uint16_t userDefaultLangId) {
    Init(keyboardLanguage, userDefaultLangId);
}

CLanguage::~CLanguage() = default;

void CLanguage::Init(uint16_t keyboardLanguage, uint16_t userDefaultLangId) {
    m_keyboardLanguage = keyboardLanguage;
    m_codePage = g_fontEscapeMode ? GetCodePageFromLangId(m_keyboardLanguage) : g_codePage;
    LanguageFolder folder = LanguageFolderOf(text::PrimaryLanguage(userDefaultLangId));
    m_userLanguage = folder.userLanguage;
    m_languageFolder = folder.folder;
    if (g_serviceType == 15) m_codePage = 1258;
}

const char* CLanguage::GetReadingString() { return m_readingString.c_str(); }
int CLanguage::GetReadingLength() { return static_cast<int>(m_readingString.size()); }
void CLanguage::OnImeKeyDown(int) {}
void CLanguage::OnStartComposition() {}
void CLanguage::OnEndComposition() {}
void CLanguage::OnCompositionChange() {}

// Steps by the client code page, while the caret moves by m_codePage; in font-escape mode the two
// can differ, because m_codePage then follows the keyboard language.
const char* CLanguage::CharNext(const char* text, int) { return CharNextEx(g_codePage, text); }

int CLanguage::OnImeMessage(ImeMessage message, uintptr_t wParam, intptr_t lParam, bool& handled) {
    handled = false;
    switch (message) {
    case ImeMessage::InputLanguageChange:
        m_keyboardLanguage = static_cast<uint16_t>(lParam & 0xFFFF);
        m_codePage = g_fontEscapeMode ? GetCodePageFromLangId(m_keyboardLanguage) : g_codePage;
        handled = true;
        break;
    case ImeMessage::StartComposition:
        OnStartComposition();
        // The selection goes now, so that the composition shows in its place: GetDisplayText
        // inserts it at the caret.
        DeleteSelection();
        handled = true;
        break;
    case ImeMessage::EndComposition:
        OnEndComposition();
        m_compositionString.clear();
        handled = true;
        break;
    case ImeMessage::Composition:
        // One message can carry both bits (0x0808). PlatformIme sends that at the end of a
        // composition with its own text already emptied, so this step clears the old composition
        // before the next one inserts the result.
        if ((lParam & kGcsCompStr) != 0) {
            UpdateCompositionString();
            OnCompositionChange();
        }
        if ((lParam & kGcsResultStr) != 0) CommitResultString();
        handled = true;
        break;
    case ImeMessage::Notify:
        // Closing zeroes only the count, which is enough for GetCandidate to refuse every index.
        // Other notifications change nothing but still count as handled.
        if (wParam == kImnChangeCandidate || wParam == kImnOpenCandidate) {
            UpdateCandidateList();
        } else if (wParam == kImnCloseCandidate) {
            m_candidateCount = 0;
        }
        handled = true;
        break;
    case ImeMessage::Other:
        break;
    }
    return 0;
}

namespace {

// An IME string as the conversion buffers take it: at most kImeUnits UTF-16
// units, converted to the code page; nothing when the result does not fit
// kImeBytes bytes.
std::string ConvertImeString(int codePage, std::u16string units) {
    if (units.size() > CLanguage::kImeUnits) units.resize(CLanguage::kImeUnits);
    std::string bytes = text::Utf16ToCodePage(codePage, units);
    if (bytes.size() > CLanguage::kImeBytes) bytes.clear();
    return bytes;
}

} // namespace

void CLanguage::UpdateCompositionString() {
    IImeContext* ime = GetImeContext();
    if (ime == nullptr) {
        m_compositionString.clear();
        return;
    }
    m_compositionString = ConvertImeString(m_codePage, ime->GetCompositionString());
}

void CLanguage::CommitResultString() {
    IImeContext* ime = GetImeContext();
    if (ime == nullptr) {
        m_compositionString.clear();
        return;
    }
    std::string bytes = ConvertImeString(m_codePage, ime->GetResultString());
    // At most 255 bytes, and never half of a two-byte character.
    bytes.resize(CutAtCharBoundary(m_codePage, bytes.data(), bytes.size(), kImeBytes - 1));
    InsertText(bytes.c_str());
}

void CLanguage::UpdateCandidateList() {
    IImeContext* ime = GetImeContext();
    if (ime == nullptr) {
        m_candidateCount = 0;
        return;
    }
    std::vector<uint8_t> block = ime->GetCandidateList();
    if (block.size() < ime::kCandidateHeaderSize) {
        m_candidateCount = 0;
        return;
    }
    m_candidateList = std::move(block);
    uint32_t count = ime::ReadWord(m_candidateList, ime::kCandidateCountField);
    // Only as many candidates as the block has offsets for.
    const uint32_t room = static_cast<uint32_t>((m_candidateList.size() - ime::kCandidateHeaderSize) / 4);
    // With room for 10 offsets a stated count of 50 becomes 10, so GetCandidate reads no offset
    // from beyond the block.
    m_candidateCount = static_cast<int>(std::min(count, room));
    m_candidateSelection = static_cast<int>(ime::ReadWord(m_candidateList, ime::kCandidateSelectionField));
}

const char* CLanguage::GetCandidate(int index) {
    static char s_candidate[kImeBytes];
    s_candidate[0] = '\0';
    if (index < 0 || index >= m_candidateCount) return s_candidate;
    // Offsets take four bytes each and count from the start of the block: candidate 3 has its
    // offset 12 bytes after the header.
    const size_t offset = ime::ReadWord(m_candidateList, ime::kCandidateHeaderSize + 4 * static_cast<size_t>(index));
    // The string runs to its NUL or to the end of the block.
    std::u16string units;
    // Testing at + 1 keeps both bytes of a unit inside the block; an offset past the end gives no
    // pass and so an empty string. The low byte comes first: 0x41, 0x00 is U+0041.
    for (size_t at = offset; at + 1 < m_candidateList.size(); at += 2) {
        char16_t u = static_cast<char16_t>(m_candidateList[at] | (m_candidateList[at + 1] << 8));
        if (u == 0) break;
        units.push_back(u);
    }
    std::string bytes = text::Utf16ToCodePage(m_codePage, units);
    // A 256-byte text is still taken but cut to 255 bytes, or 254 when the cut would split a
    // two-byte character, which leaves room for the NUL. Anything longer answers "".
    if (bytes.size() > kImeBytes) return s_candidate;
    size_t length = CutAtCharBoundary(m_codePage, bytes.data(), bytes.size(), kImeBytes - 1);
    std::memcpy(s_candidate, bytes.data(), length);
    s_candidate[length] = '\0';
    return s_candidate;
}

void CLanguage::ClearInput() {
    // PlatformIme::CancelComposition sends no EndComposition, so the composition string has to be
    // emptied here as well.
    if (IImeContext* ime = GetImeContext()) ime->CancelComposition();
    m_inputText.clear();
    m_readingString.clear();
    m_compositionString.clear();
    m_caret = 0;
    m_anchor = 0;
    m_candidateCount = 0;
}

void CLanguage::SetInputText(const char* text) {
    // `text` must not point into this object's own input line, which is emptied before `text` is
    // read.
    ClearInput();
    InsertText(text);
}

void CLanguage::ClampSelection() {
    m_caret = std::clamp(m_caret, 0, Length());
    m_anchor = std::clamp(m_anchor, 0, Length());
}

// Returns the caret after the inserted bytes. In "abcd" with 1 to 3 selected, inserting "X" gives
// "aXd" and returns 2. `text` must not be null, as strlen reads it.
int CLanguage::InsertText(const char* text) {
    ClampSelection();
    DeleteSelection();
    const size_t length = std::strlen(text);
    m_inputText.insert(static_cast<size_t>(m_caret), text, length);
    m_caret += static_cast<int>(length);
    m_anchor = m_caret;
    return m_caret;
}

void CLanguage::DeleteSelection() {
    ClampSelection();
    if (m_caret == m_anchor) return;
    const int start = std::min(m_caret, m_anchor);
    const int end = std::max(m_caret, m_anchor);
    m_inputText.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
    m_caret = start;
    m_anchor = start;
}

void CLanguage::GetSelection(int& anchor, int& caret) const {
    anchor = m_anchor;
    caret = m_caret;
}

void CLanguage::SetSelection(int anchor, int caret) {
    m_anchor = anchor;
    m_caret = caret;
    ClampSelection();
}

void CLanguage::GetSelectionRange(int& start, int& end) const {
    start = std::min(m_caret, m_anchor);
    end = std::max(m_caret, m_anchor);
}

// The composition goes into this copy alone; the line itself gets its text later, from
// CommitResultString.
void CLanguage::GetDisplayText(std::string& out) const {
    out = m_inputText;
    const size_t at = static_cast<size_t>(std::clamp(m_caret, 0, Length()));
    out.insert(at, m_compositionString);
}

// Moves by a whole character of m_codePage and leaves the anchor alone, so the caller decides
// whether the move selects, collapses or marks a span to delete.
void CLanguage::MoveCaretNext() {
    if (m_caret < Length()) {
        m_caret = static_cast<int>(NextCharOffset(m_codePage, m_inputText.data(), m_inputText.size(),
                                                  static_cast<size_t>(std::max(m_caret, 0))));
    } else {
        m_caret = Length();
    }
}

void CLanguage::MoveCaretPrev() {
    if (m_caret == 0) return;
    if (m_caret < 0) {
        m_caret = 0;
        return;
    }
    m_caret = static_cast<int>(PrevCharOffset(m_codePage, m_inputText.data(), m_inputText.size(),
                                              static_cast<size_t>(std::min(m_caret, Length()))));
}

// `count` is in bytes, not characters. A step past the end is ignored, not shortened: with 5 bytes
// and the caret at 3, a count of 4 leaves the caret at 3, though the anchor still joins it unless
// Shift is held.
void CLanguage::MoveCaretForward(int count) {
    if (m_caret == Length()) return;
    if (m_caret > Length()) {
        m_caret = Length();
    } else if (count >= 0 && m_caret + count <= Length()) {
        m_caret += count;
    }
    if (!text::KeyState::IsShiftHeld()) m_anchor = m_caret;
}

void CLanguage::MoveCaretBack(int count) {
    if (m_caret == 0) return;
    if (m_caret < 0) {
        m_caret = 0;
    } else if (count >= 0 && m_caret - count >= 0) {
        m_caret -= count;
    }
    if (!text::KeyState::IsShiftHeld()) m_anchor = m_caret;
}

void CLanguage::OnChar(unsigned character, intptr_t) {
    if (character == kCharBackspace) {
        // The caret steps back while the anchor stays, so the character between them becomes the
        // selection that DeleteSelection erases: in "ab" the caret goes from 2 to 1 and the "b" is
        // removed. At the start both stay equal and nothing is erased.
        if (m_caret == m_anchor) MoveCaretPrev();
        DeleteSelection();
        return;
    }
    if (character < 32) return;
    // Each byte goes in by itself, so a two-byte character is whole only after the second call.
    const char bytes[2] = {static_cast<char>(character & 0xFF), '\0'};
    InsertText(bytes);
}

void CLanguage::OnKeyDown(int virtualKey, intptr_t) {
    namespace keys = platform::keys;
    // Shift wins over Ctrl: with both held, the last switch runs. Its moves leave the anchor in
    // place, which is what extends the selection.
    const bool shift = text::KeyState::IsShiftHeld();
    if (!shift) {
        if (text::KeyState::IsCtrlHeld()) {
            switch (virtualKey) {
            case 'C': CopyToClipboard(); break;
            case 'V': PasteFromClipboard(); break;
            case 'X': CutToClipboard(); break;
            default: break;
            }
            return;
        }
        switch (virtualKey) {
        case keys::kEnd: m_caret = m_anchor = Length(); break;
        case keys::kHome: m_caret = m_anchor = 0; break;
        case keys::kLeft: MoveCaretPrev(); m_anchor = m_caret; break;
        case keys::kRight: MoveCaretNext(); m_anchor = m_caret; break;
        case keys::kDelete:
            // As with Backspace, the move opens a one-character span for DeleteSelection; at the
            // end of the line the span is empty.
            if (m_caret == m_anchor) MoveCaretNext();
            DeleteSelection();
            break;
        default: break;
        }
        return;
    }
    switch (virtualKey) {
    case keys::kEnd: m_caret = Length(); break;
    case keys::kHome: m_caret = 0; break;
    case keys::kLeft: MoveCaretPrev(); break;
    case keys::kRight: MoveCaretNext(); break;
    case keys::kInsert: PasteFromClipboard(); break;
    case keys::kDelete: CutToClipboard(); break;
    default: break;
    }
}

void CLanguage::CopyToClipboard() {
    int start = 0, end = 0;
    ClampSelection();
    GetSelectionRange(start, end);
    if (start == end) return;
    std::string bytes = m_passwordMode ? std::string(static_cast<size_t>(end - start), '*')
                                       : m_inputText.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    text::SetClipboardBytes(m_codePage, bytes);
}

// The copy comes first because it reads the selection that the delete removes. In password mode
// the clipboard gets one asterisk per byte while the real text is erased.
void CLanguage::CutToClipboard() {
    CopyToClipboard();
    DeleteSelection();
}

void CLanguage::PasteFromClipboard() {
    std::optional<std::string> bytes = text::GetClipboardBytes(m_codePage);
    // Without clipboard text the selection survives; an empty text still deletes it, through
    // InsertText.
    if (!bytes) return;
    // The clipboard text ends at its first NUL, as a C text does.
    InsertText(bytes->c_str());
}

const char* CLanguage::GetFontEscape(bool userLanguage) {
    static char s_escape[8];
    s_escape[0] = '\0';
    if (!g_fontEscapeMode) return s_escape;
    const int charset = GetCharsetFromLangId(userLanguage ? m_userLanguage : m_keyboardLanguage);
    // The mask keeps the charset to two hex digits: 136 gives "|88", four bytes with the NUL.
    std::snprintf(s_escape, sizeof s_escape, "|%02x", charset & 0xFF);
    return s_escape;
}

const char* CLanguage::LocalizePath(const char* path) {
    static char s_path[520];
    if (g_serviceType == 0 || g_serviceType == 2) return path;
    // Joined apart from the static buffer: `path` may be an earlier result.
    char joined[sizeof s_path];
    const int written = std::snprintf(joined, sizeof joined, "%s%s", m_languageFolder.c_str(), path);
    // A joined name too long for the buffer has no localized copy.
    if (written < 0 || static_cast<size_t>(written) >= sizeof joined) return path;
    const bool isTable = std::strstr(path, ".txt") != nullptr || std::strstr(path, ".xml") != nullptr;
    const bool found = isTable ? text::DataFileExists(joined) : text::ResourceExists(joined);
    if (!found) return path;
    // Filled only on success: when `path` is an earlier result in s_path, the returns above hand
    // it back unchanged.
    std::memcpy(s_path, joined, static_cast<size_t>(written) + 1);
    return s_path;
}
