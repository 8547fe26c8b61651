/*
 * Checks how XmlUtils finds, adds, removes and walks elements of a pugixml tree. Each test loads a
 * literal document into the fixture's doc_, hands nodes of it to the static helpers and mostly
 * compares the whole printed text, so position and namespace declarations are checked along with
 * names. The nodes are only handles into a document, which has to outlive them.
 */
#include "persistence/XmlUtils.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ZarvikEngine::XmlUtils;

// Raw format adds no indentation or line breaks, so the expected strings can be compared exactly.
std::string Text(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

class XmlUtilsTest : public ::testing::Test {
protected:
    // Returns void because a failing ASSERT_ macro leaves its function with a plain return.
    void Load(const char* xml) { ASSERT_TRUE(doc_.load_string(xml)) << xml; }
    pugi::xml_document doc_;
};

TEST_F(XmlUtilsTest, FindXmlElementStepsDownIgnoringCase) {
    Load("<root><!-- note --><other/><child id='1'><leaf/></child></root>");
    // The path starts at the document node, so its first step has to match the root element
    // itself.
    EXPECT_EQ(XmlUtils::FindXmlElement(doc_, "Root/Child").attribute("id").as_int(), 1);
    EXPECT_EQ(XmlUtils::FindXmlElement(doc_, "ROOT\\CHILD/Leaf").name(), std::string("leaf"));
    EXPECT_FALSE(XmlUtils::FindXmlElement(doc_, "root/missing"));
    // An empty path finds nothing; it does not return the starting node.
    EXPECT_FALSE(XmlUtils::FindXmlElement(doc_, ""));
    // The comment comes before other, so this shows that only elements count as children here.
    EXPECT_EQ(XmlUtils::FindXmlChild(doc_.child("root")).name(), std::string("other"));
}

TEST_F(XmlUtilsTest, AddTakesTheParentsNamespaceWhileSetByNameTakesNone) {
    Load("<root xmlns='urn:a'><p:box xmlns:p='urn:p'/></root>");
    pugi::xml_node root = doc_.child("root");
    pugi::xml_node box = root.child("p:box");
    XmlUtils::AddXmlChild(root, "added");
    // With urn:a as the default in scope, an element in no namespace needs xmlns="" to cancel it.
    XmlUtils::SetXmlChild(root, "set");
    // The parent's namespace is bound to a prefix, so the new name takes that prefix: p:inner.
    XmlUtils::AddXmlChild(box, "inner");
    XmlUtils::SetXmlChild(box, "plain");
    EXPECT_EQ(Text(doc_),
              "<root xmlns=\"urn:a\"><p:box xmlns:p=\"urn:p\"><p:inner/><plain xmlns=\"\"/></p:box>"
              "<added/><set xmlns=\"\"/></root>");

    pugi::xml_document bare;
    bare.load_string("<r/>");
    // No default namespace is in scope here, so no xmlns="" is written.
    XmlUtils::SetXmlChild(bare.child("r"), "c");
    EXPECT_EQ(Text(bare), "<r><c/></r>");
}

TEST_F(XmlUtilsTest, SetXmlChildFindsByExactNameBeforeAdding) {
    Load("<r><Item/></r>");
    pugi::xml_node r = doc_.child("r");
    int calls = 0;
    const XmlUtils::DAction mark([&](pugi::xml_node n) {
        ++calls;
        n.append_attribute("seen") = calls;
    });
    // The action runs on a found element as well as on a new one, hence seen is 1 and then 2.
    XmlUtils::SetXmlChild(r, "Item", mark);
    XmlUtils::SetXmlChild(r, "item", mark);  // another name: a new child
    EXPECT_EQ(Text(doc_), "<r><Item seen=\"1\"/><item seen=\"2\"/></r>");
    EXPECT_TRUE(XmlUtils::RemoveXmlChild(r, "Item"));
    EXPECT_FALSE(XmlUtils::RemoveXmlChild(r, "Item"));
    EXPECT_EQ(Text(doc_), "<r><item seen=\"2\"/></r>");
}

TEST_F(XmlUtilsTest, CreationFailuresAndWalks) {
    Load("<r>text<a/><!--c--><b/></r>");
    pugi::xml_node r = doc_.child("r");
    EXPECT_THROW(XmlUtils::AddXmlChild(r, XmlUtils::DCreate()), std::runtime_error);
    try {
        XmlUtils::AddXmlChild(r,
                              XmlUtils::DCreate([](pugi::xml_node) { return pugi::xml_node(); }));
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Failed to create child element");
    }
    // An element made in another document is copied in.
    pugi::xml_document other;
    other.load_string("<made x='1'/>");
    XmlUtils::AddXmlChild(r,
                          XmlUtils::DCreate([&](pugi::xml_node) { return other.child("made"); }));

    std::vector<std::string> names;
    // The walk has to survive the loss of its current node: a is removed in its own callback, yet
    // b and made still follow.
    XmlUtils::ForEachXmlChild(r, XmlUtils::DAction([&](pugi::xml_node n) {
                                  names.push_back(n.name());
                                  if (names.size() == 1)
                                      r.remove_child(n);  // removal while walking
                              }));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "made"}));
    XmlUtils::ForEachXmlChild(pugi::xml_node(), XmlUtils::DAction([](pugi::xml_node) { FAIL(); }));
}

TEST_F(XmlUtilsTest, DocumentTypeDeclarationsAreNotProcessed) {
    // The entity is declared but not expanded; its reference stays in the text as written.
    Load("<!DOCTYPE r [<!ENTITY boom \"expanded\">]><r>&boom;</r>");
    EXPECT_STREQ(doc_.child("r").text().get(), "&boom;");
}

}  // namespace
