#include "files/formats/xml_document.h"

#include <cstring>

namespace {

const char kDocumentName[] = "XMLDocument";
// Elements whose text is a web address: '&' is an ordinary character there.
const char kUrlElementName[] = "registrationweb";

bool IsNameEnd(char c) { return c == ' ' || c == '\t' || c == '/' || c == '>'; }

// The first `c` in [p, end), or null.
char* FindChar(char* p, char* end, char c)
{
    if (p >= end) return nullptr;
    return static_cast<char*>(std::memchr(p, c, static_cast<size_t>(end - p)));
}

// Ends the tag name that starts at `name` in place, at the first blank, tab,
// '/' or '>' (the tag's closing '>' at the latest).
void EndNameInPlace(char* name, char* closing)
{
    char* q = name;
    while (q < closing && !IsNameEnd(*q)) ++q;
    *q = '\0';
}

} // namespace

XMLElement::XMLElement(const char* name, XMLElement* parent, XMLDocument* document)
    : m_name(name), m_parent(parent), m_document(document)
{
}

XMLElement* XMLElement::FindChild(const char* name) const
{
    for (XMLElement* child = m_firstChild; child; child = child->m_nextSibling) {
        if (std::strcmp(child->m_name, name) == 0) return child;
    }
    return nullptr;
}

XMLElement* XMLElement::NextSibling(const char* name) const
{
    for (XMLElement* sibling = m_nextSibling; sibling; sibling = sibling->m_nextSibling) {
        if (std::strcmp(sibling->m_name, name) == 0) return sibling;
    }
    return nullptr;
}

bool XMLElement::IsUrlText() const { return std::strcmp(m_name, kUrlElementName) == 0; }

void XMLElement::AppendChild(XMLElement* child)
{
    if (m_lastChild) {
        m_lastChild->m_nextSibling = child;
    } else {
        m_firstChild = child;
    }
    m_lastChild = child;
}

const char* XMLElement::DecodeEntity(const char* p)
{
    // Only the leading letters count: "&ltx;" still reads as "<".
    if (std::strncmp(p, "lt", 2) == 0) return "<";
    if (std::strncmp(p, "gt", 2) == 0) return ">";
    if (std::strncmp(p, "amp", 3) == 0) return "&";
    return "";
}

const std::string& XMLElement::GetText()
{
    if (!m_text.empty() || !m_start || !m_document) return m_text;

    const char* bufferEnd = m_document->m_bufferEnd;
    const char* limit = m_end ? m_end : bufferEnd;
    const char* p = m_start;
    // Pass the start tag: up to its '>' or the zero that ended the name, so
    // anything written between the name and the '>' is read as text.
    while (p < limit && *p != '>' && *p != '\0') ++p;
    if (p < limit) ++p;

    const bool urlText = IsUrlText();
    const XMLElement* child = m_firstChild;
    std::string text;
    while (p < limit) {
        // Child elements with content are skipped whole.
        while (child && (!child->m_start || child->m_start < p)) child = child->m_nextSibling;
        if (child && child->m_start == p) {
            p = child->m_end ? child->m_end : bufferEnd;
            child = child->m_nextSibling;
            continue;
        }
        const char c = *p;
        if (c == '\r' || c == '\n') {
            ++p;
        } else if (c == '&') {
            if (urlText) {
                text += '&';
                ++p;
                continue;
            }
            text += DecodeEntity(p + 1);
            const void* semicolon = std::memchr(p + 1, ';', static_cast<size_t>(limit - (p + 1)));
            p = semicolon ? static_cast<const char*>(semicolon) + 1 : limit;
        } else if (c == '<') {
            break;
        } else {
            text += c;
            ++p;
        }
    }
    m_text = std::move(text);
    return m_text;
}

XMLDocument::XMLDocument() : XMLElement(kDocumentName, nullptr, this) {}

XMLDocument::~XMLDocument() = default;

XMLElement* XMLDocument::NewElement(const char* name, XMLElement* parent)
{
    m_elements.push_back(std::unique_ptr<XMLElement>(new XMLElement(name, parent, this)));
    XMLElement* element = m_elements.back().get();
    parent->AppendChild(element);
    return element;
}

void XMLDocument::Clear()
{
    m_elements.clear();
    m_buffer.reset();
    m_bufferEnd = nullptr;
    m_firstChild = m_lastChild = nullptr;
    m_start = m_end = nullptr;
    m_text.clear();
}

bool XMLDocument::Parse(const char* begin, const char* end)
{
    Clear();
    const size_t size = (begin && end > begin) ? static_cast<size_t>(end - begin) : 0;
    m_buffer = std::make_unique<char[]>(size + 1);
    if (size) std::memcpy(m_buffer.get(), begin, size);
    m_buffer[size] = '\0';

    char* p = m_buffer.get();
    char* const bufferEnd = p + size;
    m_start = p;
    m_end = bufferEnd;
    m_bufferEnd = bufferEnd;

    // The element whose content is being read. Nesting is followed through the
    // parent links rather than the call stack, so depth costs no stack.
    XMLElement* current = this;
    while (p < bufferEnd) {
        const char c = *p;
        if (c == '&') {
            if (current->IsUrlText()) {
                ++p;
                continue;
            }
            // An entity: the scan goes on behind its ';'.
            char* semicolon = FindChar(p + 1, bufferEnd, ';');
            p = semicolon ? semicolon + 1 : bufferEnd;
            continue;
        }
        if (c != '<') {
            ++p;
            continue;
        }

        if (p[1] == '/') {
            // An end tag: it closes the open element when the names match and
            // is passed over otherwise.
            char* closing = FindChar(p + 2, bufferEnd, '>');
            if (!closing) break;
            char* name = p + 2;
            EndNameInPlace(name, closing);
            if (current != this && std::strcmp(name, current->m_name) == 0) {
                current->m_end = closing + 1;
                current = current->m_parent;
            }
            p = closing + 1;
            continue;
        }

        if (p[1] == '?' || p[1] == '!') {
            // Declarations, processing instructions and comments.
            char* closing = FindChar(p + 1, bufferEnd, '>');
            if (!closing) break;
            p = closing + 1;
            continue;
        }

        char* closing = FindChar(p + 1, bufferEnd, '>');
        if (!closing) break;
        // Decided before the name is ended in place, which may overwrite the '/'.
        const bool emptyElement = closing[-1] == '/';
        char* name = p + 1;
        EndNameInPlace(name, closing);
        XMLElement* element = NewElement(name, current);
        if (!emptyElement) {
            element->m_start = p;
            current = element;
        }
        p = closing + 1;
    }
    return m_firstChild != nullptr;
}
