#pragma once
// The language object: the client's one text-input line with its IME
// handling, and the answers to code-page questions (the next character of a
// multibyte text, the charset escape of font-escape mode, the language folder
// of localized files). Four objects exist for the whole run, one per class
// (see select_language.h); `g_language` is the active one. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "render/text/language_values.h"

// The IME notifications the language object handles.
enum class ImeMessage : uint8_t {
    InputLanguageChange,  // lParam: the new keyboard language id in its low word
    StartComposition,
    EndComposition,
    Composition,          // lParam: kGcsCompStr and/or kGcsResultStr
    Notify,               // wParam: kImnChangeCandidate, kImnCloseCandidate, kImnOpenCandidate
    Other,
};

constexpr intptr_t kGcsCompStr = 0x0008;
constexpr intptr_t kGcsResultStr = 0x0800;
constexpr uintptr_t kImnChangeCandidate = 3;
constexpr uintptr_t kImnCloseCandidate = 4;
constexpr uintptr_t kImnOpenCandidate = 5;

// Characters that OnChar treats specially.
constexpr unsigned kCharBackspace = 8;

class CLanguage : public IFontLanguage {
public:
    // Keyboard and user language from the user's locale.
    CLanguage();
    // With given Windows language ids (keyboard layout, user default language).
    CLanguage(uint16_t keyboardLanguage, uint16_t userDefaultLangId);
    virtual ~CLanguage();
    CLanguage(const CLanguage&) = delete;
    CLanguage& operator=(const CLanguage&) = delete;

    // The phonetic reading being typed (only the traditional-Chinese object
    // keeps one).
    virtual const char* GetReadingString();
    virtual int GetReadingLength();
    // The IME's real key of a key that the IME processed.
    virtual void OnImeKeyDown(int virtualKey);
    // Handles the IME notifications; `handled` is true for exactly the five
    // kinds above other than Other. Always answers 0.
    virtual int OnImeMessage(ImeMessage message, uintptr_t wParam, intptr_t lParam, bool& handled);
    // The next character of a text in the client code page (`g_codePage`).
    virtual const char* CharNext(const char* text, int unused = 0);
    virtual void UpdateCompositionString();
    virtual void OnStartComposition();
    virtual void OnEndComposition();
    virtual void OnCompositionChange();

    // The input line.
    void ClearInput();
    void SetInputText(const char* text);
    int InsertText(const char* text);
    void DeleteSelection();
    void GetSelection(int& anchor, int& caret) const;
    void SetSelection(int anchor, int caret);
    void GetSelectionRange(int& start, int& end) const;
    void GetDisplayText(std::string& out) const;
    const std::string& GetInputText() const { return m_inputText; }
    const std::string& GetCompositionString() const { return m_compositionString; }

    void MoveCaretNext();
    void MoveCaretPrev();
    void MoveCaretForward(int count);
    void MoveCaretBack(int count);

    // Typed characters (one byte each; a double-byte character comes as two)
    // and editing keys (the client's key numbering, platform/window/keys.h).
    void OnChar(unsigned character, intptr_t lParam = 0);
    void OnKeyDown(int virtualKey, intptr_t lParam = 0);

    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void SetPasswordMode(bool on) { m_passwordMode = on; }
    bool IsPasswordMode() const { return m_passwordMode; }

    // IME candidates.
    void UpdateCandidateList();
    // Candidate `index` in the object's code page, at most 255 bytes, in a
    // static buffer that the next call overwrites; "" when out of range.
    const char* GetCandidate(int index);
    int GetCandidateCount() const { return m_candidateCount; }
    int GetCandidateSelection() const { return m_candidateSelection; }
    void CommitResultString();

    // "|%02x" of the charset of the user's (true) or keyboard (false)
    // language in font-escape mode, "" otherwise; static buffer.
    const char* GetFontEscape(bool userLanguage);
    // The language folder's copy of a file when it exists (service types other
    // than 0 and 2), else `path` itself; static buffer.
    const char* LocalizePath(const char* path);

    uint16_t GetKeyboardLanguage() const { return m_keyboardLanguage; }
    int GetCodePage() const { return m_codePage; }
    const std::string& GetLanguageFolder() const { return m_languageFolder; }
    uint16_t GetUserLanguage() const override { return m_userLanguage; }
    // The login mode chooses the interface language of service type 19.
    void SetUserLanguage(uint16_t language) { m_userLanguage = language; }

    // Longest IME text taken in UTF-16 units, and the conversion buffer size.
    static constexpr size_t kImeUnits = 256;
    static constexpr size_t kImeBytes = 256;

protected:
    std::vector<uint8_t> m_candidateList;
    int m_candidateCount = 0;
    int m_candidateSelection = 0;
    std::string m_inputText;
    int m_caret = 0;
    int m_anchor = 0;
    std::string m_readingString;
    std::string m_compositionString;
    bool m_passwordMode = false;
    uint16_t m_keyboardLanguage = 0;
    int m_codePage = 0;
    std::string m_languageFolder;
    uint16_t m_userLanguage = 9;

private:
    void Init(uint16_t keyboardLanguage, uint16_t userDefaultLangId);
    int Length() const { return static_cast<int>(m_inputText.size()); }
    void ClampSelection();
};

// The folder of localized files for a user language ("english\" unless
// German, Italian, Portuguese or Turkish), and the user language it keeps.
struct LanguageFolder {
    uint16_t userLanguage;
    const char* folder;
};
LanguageFolder LanguageFolderOf(uint16_t primaryLanguage);
