#include "persistence/XmlUtils.h"

#include <stdexcept>
#include <string>

#include "platform/text/InvariantText.h"

namespace ZarvikEngine {

namespace {

std::string_view PrefixOf(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// The default namespace in effect at the element: the nearest xmlns on it or above.
std::string_view DefaultNamespaceAt(pugi::xml_node element) {
    for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent())
        if (pugi::xml_attribute xmlns = n.attribute("xmlns")) return xmlns.value();
    return std::string_view();
}

pugi::xml_node AppendNamed(pugi::xml_node parent, std::string_view name) {
    return parent.append_child(std::string(name).c_str());
}

}  // namespace

pugi::xml_node XmlUtils::FindXmlChild(pugi::xml_node parentElem, const DMatch& match) {
    for (pugi::xml_node child = parentElem.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && (!match || match(child))) return child;
    return pugi::xml_node();
}

pugi::xml_node XmlUtils::FindXmlElement(pugi::xml_node parentElem, std::string_view elementPath) {
    if (elementPath.empty()) return pugi::xml_node();
    pugi::xml_node current = parentElem;
    std::size_t start = 0;
    while (current && start <= elementPath.size()) {
        std::size_t end = elementPath.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = elementPath.size();
        const std::string_view part = elementPath.substr(start, end - start);
        current =
            FindXmlChild(current, DMatch([part](pugi::xml_node child) {
                             return platform::InvariantText::EqualsIgnoreCase(child.name(), part);
                         }));
        start = end + 1;
    }
    return current;
}

pugi::xml_node XmlUtils::AddXmlChild(pugi::xml_node parentElem, const DCreate& createFunc,
                                     const DAction& setAction) {
    pugi::xml_node child = createFunc ? createFunc(parentElem) : pugi::xml_node();
    if (!child) throw std::runtime_error("Failed to create child element");
    if (child.parent() != parentElem) {
        pugi::xml_node placed = child.root() == parentElem.root() ? parentElem.append_move(child)
                                                                  : parentElem.append_copy(child);
        if (!placed) throw std::runtime_error("Failed to create child element");
        child = placed;
    }
    if (setAction) setAction(child);
    return child;
}

pugi::xml_node XmlUtils::AddXmlChild(pugi::xml_node parentElem, std::string_view childName,
                                     const DAction& setAction) {
    const std::string name(childName);
    return AddXmlChild(parentElem, DCreate([name](pugi::xml_node parent) {
                           const std::string_view prefix = PrefixOf(parent.name());
                           return prefix.empty()
                                      ? AppendNamed(parent, name)
                                      : AppendNamed(parent, std::string(prefix) + ":" + name);
                       }),
                       setAction);
}

pugi::xml_node XmlUtils::SetXmlChild(pugi::xml_node parentElem, const DMatch& findPred,
                                     const DCreate& createFunc, const DAction& setAction) {
    if (pugi::xml_node found = FindXmlChild(parentElem, findPred)) {
        if (setAction) setAction(found);
        return found;
    }
    return AddXmlChild(parentElem, createFunc, setAction);
}

pugi::xml_node XmlUtils::SetXmlChild(pugi::xml_node parentElem, std::string_view childName,
                                     const DAction& setAction) {
    const std::string name(childName);
    return SetXmlChild(parentElem,
                       DMatch([name](pugi::xml_node child) { return name == child.name(); }),
                       DCreate([name](pugi::xml_node parent) {
                           pugi::xml_node child = AppendNamed(parent, name);
                           if (!PrefixOf(name).empty() || DefaultNamespaceAt(parent).empty())
                               return child;
                           child.append_attribute("xmlns") = "";
                           return child;
                       }),
                       setAction);
}

bool XmlUtils::RemoveXmlChild(pugi::xml_node parentElem, const DMatch& findPred) {
    pugi::xml_node found = FindXmlChild(parentElem, findPred);
    return found && parentElem.remove_child(found);
}

bool XmlUtils::RemoveXmlChild(pugi::xml_node parentElem, std::string_view childName) {
    const std::string name(childName);
    return RemoveXmlChild(parentElem,
                          DMatch([name](pugi::xml_node child) { return name == child.name(); }));
}

void XmlUtils::ForEachXmlChild(pugi::xml_node parentElem, const DAction& action) {
    if (!parentElem || !action) return;
    for (pugi::xml_node child = parentElem.first_child(); child;) {
        pugi::xml_node next = child.next_sibling();  // the action may remove the child
        if (child.type() == pugi::node_element) action(child);
        child = next;
    }
}

}  // namespace ZarvikEngine
