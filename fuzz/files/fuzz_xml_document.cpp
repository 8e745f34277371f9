// Parses arbitrary bytes as a configuration document and reads every element
// the way the client-information reader does.
#include "files/formats/xml_document.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* begin = reinterpret_cast<const char*>(data);
    XMLDocument doc;
    const bool parsed = doc.Parse(begin, begin + size);
    if (parsed != (doc.FirstChild() != nullptr)) std::abort();

    std::vector<XMLElement*> pending{&doc};
    while (!pending.empty()) {
        XMLElement* element = pending.back();
        pending.pop_back();
        const std::string& text = element->GetText();
        for (char c : text) {
            if (c == '\r' || c == '\n') std::abort(); // line breaks never reach a text
        }
        if (element != &doc) {
            // Names, starts and ends all lie inside the document's own copy.
            if (element->GetName() < doc.GetStart() || element->GetName() >= doc.BufferEnd()) std::abort();
            if (element->GetStart() && (element->GetStart() < doc.GetStart() || element->GetStart() >= doc.BufferEnd())) {
                std::abort();
            }
            if (element->GetEnd() && (!element->GetStart() || element->GetEnd() <= element->GetStart() ||
                                      element->GetEnd() > doc.BufferEnd())) {
                std::abort();
            }
        }
        XMLElement* found = element->FindChild("connection");
        while (found) found = found->NextSibling("connection");
        for (XMLElement* child = element->FirstChild(); child; child = child->NextSibling()) {
            pending.push_back(child);
        }
    }

    // A second parse into the same document replaces the first tree.
    doc.Parse(begin, begin + size / 2);
    if (doc.FirstChild()) doc.FirstChild()->GetText();
    return 0;
}
