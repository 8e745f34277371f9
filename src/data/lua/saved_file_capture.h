#pragma once
// Taking a script's write of one saved file into memory: while a capture
// lives, "c_WriteSavedFile" of its file name (either separator, any case)
// fills the capture's text instead of the disk. The caller then writes the
// whole file once, with its own lines added, through WriteSavedFile.
#include <string>
#include <string_view>

class SavedFileCapture {
public:
    explicit SavedFileCapture(std::string_view name);
    ~SavedFileCapture();
    SavedFileCapture(const SavedFileCapture&) = delete;
    SavedFileCapture& operator=(const SavedFileCapture&) = delete;

    // Whether the script wrote the file; its text (the last write wins).
    bool Captured() const { return m_captured; }
    const std::string& Content() const { return m_content; }

private:
    friend bool CaptureSavedFileWrite(std::string_view name, std::string_view content);
    std::string m_name;
    std::string m_content;
    bool m_captured = false;
    SavedFileCapture* m_outer = nullptr;
};

// The script's writer asks first: true when a living capture took the write.
bool CaptureSavedFileWrite(std::string_view name, std::string_view content);
