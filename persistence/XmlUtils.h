#pragma once

#include <pugixml.hpp>

#include <string_view>

#include "platform/core/Delegate.h"

namespace ZarvikEngine {

// Child elements of an XML element (pugixml's nodes; an empty node is none). Children are
// the element nodes among the direct children, in document order. Documents are read with
// pugixml's default options, which leave document-type declarations unprocessed and
// resolve no external entities.
//
// Namespaces: pugixml keeps names as written, so a child made "in the parent's namespace"
// takes the parent's prefix, and a child made "with no namespace" under a default
// namespace declares xmlns="".
class XmlUtils {
public:
    using DMatch = platform::Delegate<bool(pugi::xml_node)>;
    using DAction = platform::Delegate<void(pugi::xml_node)>;
    // Makes the new element, normally by appending it to the given parent; an element made
    // elsewhere is moved (same document) or copied under the parent.
    using DCreate = platform::Delegate<pugi::xml_node(pugi::xml_node parent)>;

    // The first child element the match accepts (any for none), or none.
    static pugi::xml_node FindXmlChild(pugi::xml_node parentElem, const DMatch& match = {});
    // Steps down a path of names split at '/' and '\', comparing names ignoring ASCII case.
    static pugi::xml_node FindXmlElement(pugi::xml_node parentElem, std::string_view elementPath);

    // Throws std::runtime_error("Failed to create child element") when createFunc gives none.
    static pugi::xml_node AddXmlChild(pugi::xml_node parentElem, const DCreate& createFunc,
                                      const DAction& setAction = {});
    // An element named childName in the parent's namespace.
    static pugi::xml_node AddXmlChild(pugi::xml_node parentElem, std::string_view childName,
                                      const DAction& setAction = {});
    // The first match gets setAction; without one, a new child is added.
    static pugi::xml_node SetXmlChild(pugi::xml_node parentElem, const DMatch& findPred,
                                      const DCreate& createFunc, const DAction& setAction = {});
    // Matches the exact name; a missing child is made named childName in no namespace.
    static pugi::xml_node SetXmlChild(pugi::xml_node parentElem, std::string_view childName,
                                      const DAction& setAction = {});
    // Removes the first match, when there is one.
    static bool RemoveXmlChild(pugi::xml_node parentElem, const DMatch& findPred);
    static bool RemoveXmlChild(pugi::xml_node parentElem, std::string_view childName);
    // Nothing when either is none.
    static void ForEachXmlChild(pugi::xml_node parentElem, const DAction& action);
};

}  // namespace ZarvikEngine
