#pragma once
// The compliance export read back by libxml2: whether it is well-formed, its
// elements in document order (indented by depth, walls and floors with their
// surface type) and the attribute values as the parser decodes them.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>
#include <string>
#include <vector>

namespace znk::test {

struct XmlElement {
    std::string path;  // depth blanks, then the name (Insulation with its SurfaceType)
    std::string name;
    std::map<std::string, std::string> attrs;
};

struct ParsedXml {
    bool wellFormed = false;
    std::string error;
    std::vector<XmlElement> elements;

    std::vector<std::string> paths() const {
        std::vector<std::string> p;
        for (const auto& e : elements) p.push_back(e.path);
        return p;
    }
    std::vector<const XmlElement*> named(const std::string& name) const {
        std::vector<const XmlElement*> out;
        for (const auto& e : elements)
            if (e.name == name) out.push_back(&e);
        return out;
    }
};

namespace detail {
inline void walk(xmlNode* node, int depth, std::vector<XmlElement>& out) {
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        XmlElement e;
        e.name = reinterpret_cast<const char*>(n->name);
        for (xmlAttr* a = n->properties; a; a = a->next) {
            xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
            e.attrs[reinterpret_cast<const char*>(a->name)] = v ? reinterpret_cast<const char*>(v) : "";
            xmlFree(v);
        }
        e.path = std::string(std::size_t(depth), ' ') + e.name;
        if (e.name == "Insulation") e.path += " " + e.attrs["SurfaceType"];
        out.push_back(std::move(e));
        walk(n->children, depth + 1, out);
    }
}
}  // namespace detail

inline ParsedXml parseXml(const std::string& text) {
    ParsedXml r;
    xmlResetLastError();
    xmlDoc* doc = xmlReadMemory(text.data(), int(text.size()), "export.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError* err = xmlGetLastError();
        r.error =
            err && err->message ? std::string(err->message) + " at line " + std::to_string(err->line) : "not parsed";
        return r;
    }
    r.wellFormed = true;
    detail::walk(xmlDocGetRootElement(doc), 0, r.elements);
    xmlFreeDoc(doc);
    return r;
}

}  // namespace znk::test
