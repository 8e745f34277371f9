#pragma once
// A small non-validating reader for the client's configuration XML.
//
// The text is copied once into the document's own buffer and parsed into a
// tree of elements. Names point into that buffer (each ended in place by a
// zero); an element's text is computed on first request and cached.
// Attributes are not understood: whatever follows the name inside the start
// tag becomes part of the element's text. Lookups go by exact name.
#include <memory>
#include <string>
#include <vector>

class XMLDocument;

class XMLElement {
public:
    XMLElement(const XMLElement&) = delete;
    XMLElement& operator=(const XMLElement&) = delete;

    const char* GetName() const { return m_name; }

    // The first child with that name, or null.
    XMLElement* FindChild(const char* name) const;
    // The next element of the same parent after this one with that name, or null.
    XMLElement* NextSibling(const char* name) const;
    XMLElement* FirstChild() const { return m_firstChild; }
    XMLElement* NextSibling() const { return m_nextSibling; }

    // The element's text with child elements left out, line breaks dropped and
    // the entities &lt; &gt; &amp; decoded (computed once, then cached).
    const std::string& GetText();

    // The text an entity stands for, given the characters behind its '&':
    // "lt" "<", "gt" ">", "amp" "&"; anything else stands for nothing.
    static const char* DecodeEntity(const char* p);

    // An element without content (an empty-element tag) has no start.
    const char* GetStart() const { return m_start; }
    // Behind the '>' of the end tag; null while the end tag was not found.
    const char* GetEnd() const { return m_end; }

protected:
    XMLElement(const char* name, XMLElement* parent, XMLDocument* document);

private:
    friend class XMLDocument;

    bool IsUrlText() const;
    void AppendChild(XMLElement* child);

    const char* m_name;
    const char* m_start = nullptr;
    const char* m_end = nullptr;
    std::string m_text;
    XMLElement* m_nextSibling = nullptr;
    XMLElement* m_firstChild = nullptr;
    XMLElement* m_lastChild = nullptr;
    XMLElement* m_parent;
    XMLDocument* m_document;
};

// The document is itself an element named "XMLDocument": its children are the
// top-level elements and its content spans the whole buffer. It owns every
// element of its tree.
class XMLDocument : public XMLElement {
public:
    XMLDocument();
    ~XMLDocument();

    // Parses the text [begin, end), replacing any earlier tree. True when the
    // document has at least one top-level element. Malformed text never fails
    // harder than that: unclosed elements run to the end of the text, stray end
    // tags are passed over, and a '<' without a '>' stops the reading there.
    bool Parse(const char* begin, const char* end);
    // Frees the tree and the buffer.
    void Clear();

    // The end of the parsed text (its terminating zero).
    const char* BufferEnd() const { return m_bufferEnd; }

private:
    friend class XMLElement;

    XMLElement* NewElement(const char* name, XMLElement* parent);
    XMLElement* ChildStartingAt(const XMLElement* parent, const char* p) const;

    std::unique_ptr<char[]> m_buffer;
    const char* m_bufferEnd = nullptr;
    // Every element of the tree; the tree's own links only point into this.
    std::vector<std::unique_ptr<XMLElement>> m_elements;
};
