#include "render/text/text_codec.h"

#include "platform/core/log.h"
#include "render/text/code_page.h"

#include <cerrno>
#include <iconv.h>
#include <utility>
#include <vector>

namespace text {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Set on a thread once its open converters are closed (the thread is
// ending): later conversions on it open and close their own.
thread_local bool t_convertersClosed = false;

// The converters a thread has opened, by target and source, kept open for
// its next conversions (opening one costs far more than a short text's
// conversion) and closed when the thread ends. A converter handed out is
// back in its initial state.
class OpenConverters {
public:
    OpenConverters() = default;
    OpenConverters(const OpenConverters&) = delete;
    OpenConverters& operator=(const OpenConverters&) = delete;
    ~OpenConverters() {
        for (const Entry& entry : m_open) iconv_close(entry.cd);
        m_open.clear();
        t_convertersClosed = true;
    }

    iconv_t Get(const char* to, const char* from) {
        for (const Entry& entry : m_open)
            if (entry.to == to && entry.from == from) {
                iconv(entry.cd, nullptr, nullptr, nullptr, nullptr);
                return entry.cd;
            }
        const iconv_t cd = iconv_open(to, from);
        if (cd != kNoConverter) m_open.push_back({to, from, cd});
        return cd;
    }

private:
    struct Entry {
        std::string to, from;
        iconv_t cd;
    };
    std::vector<Entry> m_open;
};

// A converter for one conversion: the thread's kept one, or one of its own
// (closed with it) once the thread's are gone.
class Converter {
public:
    Converter() = default;
    Converter(const char* to, const char* from) {
        if (t_convertersClosed) {
            m_cd = iconv_open(to, from);
            m_owned = true;
            return;
        }
        thread_local OpenConverters open;
        m_cd = open.Get(to, from);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    Converter& operator=(Converter&& other) noexcept {
        Release();
        m_cd = other.m_cd;
        m_owned = std::exchange(other.m_owned, false);
        return *this;
    }
    ~Converter() { Release(); }

    iconv_t Get() const { return m_cd; }

private:
    void Release() {
        if (m_owned && m_cd != kNoConverter) iconv_close(m_cd);
        m_owned = false;
    }
    iconv_t m_cd = kNoConverter;
    bool m_owned = false;
};

// One conversion through iconv. Input that the source encoding rejects is
// passed over one byte (or one UTF-16 unit) at a time; a character the target
// cannot hold becomes `replacement` in the target encoding.
std::string Convert(const char* to, const char* from, const char* data, size_t size, size_t unit,
                    std::string_view replacement) {
    std::string out;
    const Converter converter(to, from);
    const iconv_t cd = converter.Get();
    if (cd == kNoConverter) return out;
    Converter probe;  // opened at the first character in doubt

    out.resize(size * 4 + 16);
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    char* dst = out.data();
    size_t dstLeft = out.size();

    auto grow = [&](size_t need) {
        size_t used = static_cast<size_t>(dst - out.data());
        if (dstLeft >= need) return;
        out.resize(out.size() * 2 + need);
        dst = out.data() + used;
        dstLeft = out.size() - used;
    };

    while (inLeft > 0) {
        size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            grow(dstLeft + 64);
        } else if (errno == EILSEQ) {
            // Either the input is no character of the source encoding or the
            // target cannot hold it: find out by decoding exactly one
            // character (one UTF-32 unit fits the probe's buffer).
            if (probe.Get() == kNoConverter) probe = Converter("UTF-32LE", from);
            char probeBuf[4];
            char* probeIn = in;
            size_t probeInLeft = inLeft;
            char* probeOut = probeBuf;
            size_t probeOutLeft = sizeof probeBuf;
            bool isCharacter = false;
            if (probe.Get() != kNoConverter) {
                iconv(probe.Get(), nullptr, nullptr, nullptr, nullptr);
                iconv(probe.Get(), &probeIn, &probeInLeft, &probeOut, &probeOutLeft);
                isCharacter = probeIn != in;
            }
            if (isCharacter) {
                // A whole source character the target lacks: skip it, write the
                // replacement.
                size_t consumed = static_cast<size_t>(probeIn - in);
                in += consumed;
                inLeft -= consumed;
                grow(replacement.size());
                for (char c : replacement) {
                    *dst++ = c;
                    --dstLeft;
                }
            } else {
                size_t skip = unit < inLeft ? unit : inLeft;
                in += skip;
                inLeft -= skip;
            }
        } else {
            // EINVAL: an incomplete character at the end of the input.
            break;
        }
    }
    // Flush shift state (some pages hold back their last character).
    for (;;) {
        grow(16);
        size_t r = iconv(cd, nullptr, nullptr, &dst, &dstLeft);
        if (r != static_cast<size_t>(-1) || errno != E2BIG) break;
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
}

// UTF-16LE bytes as code units.
std::u16string UnitsOf(const std::string& raw) {
    std::u16string out(raw.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                       (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
    }
    return out;
}

constexpr char kQuestionUtf16[2] = {'?', 0};

} // namespace

void KeepDataConvertersLoaded() {
    // Open converters are never closed, so what they use stays loaded.
    static const iconv_t kept[] = {iconv_open("UTF-8", "CP949"), iconv_open("UTF-16LE", "CP949")};
    (void)kept;
}

void InstallLogConversion() {
    platform::SetLogTextConverter([](std::string_view line) { return CodePageToUtf8(949, line); });
}

std::string IconvName(int codePage) {
    codePage = ResolveCodePage(codePage);
    switch (codePage) {
    case 1145: return "IBM1145";
    default: return "CP" + std::to_string(codePage);
    }
}

std::string Utf8ToCodePage(int codePage, std::string_view utf8) {
    std::string to = IconvName(codePage);
    return Convert(to.c_str(), "UTF-8", utf8.data(), utf8.size(), 1, "?");
}

std::string CodePageToUtf8(int codePage, std::string_view bytes) {
    std::string from = IconvName(codePage);
    return Convert("UTF-8", from.c_str(), bytes.data(), bytes.size(), 1, "?");
}

std::string Utf16ToCodePage(int codePage, std::u16string_view utf16) {
    std::string to = IconvName(codePage);
    return Convert(to.c_str(), "UTF-16LE", reinterpret_cast<const char*>(utf16.data()),
                   utf16.size() * 2, 2, "?");
}

std::u16string CodePageToUtf16(int codePage, std::string_view bytes) {
    std::string from = IconvName(codePage);
    return UnitsOf(Convert("UTF-16LE", from.c_str(), bytes.data(), bytes.size(), 1,
                           std::string_view(kQuestionUtf16, 2)));
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    return UnitsOf(Convert("UTF-16LE", "UTF-8", utf8.data(), utf8.size(), 1, std::string_view(kQuestionUtf16, 2)));
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string in(utf16.size() * 2, '\0');
    for (size_t i = 0; i < utf16.size(); ++i) {
        in[2 * i] = static_cast<char>(utf16[i] & 0xFF);
        in[2 * i + 1] = static_cast<char>(utf16[i] >> 8);
    }
    return Convert("UTF-8", "UTF-16LE", in.data(), in.size(), 2, "?");
}

} // namespace text
