// Level elements between the two XML readers: the copy into a TinyXML
// element, the clipboard back to the fast reader, and which pictures the
// factory counts as findable.
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "ISpy/CopyNodeToElement.h"
#include "ISpy/IsFindableItemNode.h"
#include "ISpy/ItemClipboard.h"
#include "ItemTestSupport.h"

namespace {

// The element, its attributes and its child elements as one line, in order.
std::string Outline(const Core::XmlNode* node)
{
    std::string text = std::string(node->name()) + "(";
    for (auto* a = node->first_attribute(); a; a = a->next_attribute())
        text += std::string(a->name()) + "=" + a->value() + " ";
    for (auto* child = node->first_node(); child; child = child->next_sibling())
        if (child->type() == rapidxml::node_element)
            text += Outline(child);
    return text + ")";
}

const char* const kNested = "<picture textureId='cup' x='1' y='2' objectId='c'><attributes type='Shade' "
                            "parentID='A'><deep a='1'/></attributes><text0 value='Cup'/><text1 value='Tasse'/>"
                            "</picture>";

TEST(CopyNodeToElement, TheTargetTakesTheSourcesAttributesAndOnlyItsChildren)
{
    TiXmlElement target("picture");
    target.SetAttribute("x", "99");
    target.SetAttribute("kept", "yes");
    target.InsertEndChild(TiXmlElement("old"));
    PictureXml source(kNested);
    CopyNodeToElement(source.root(), &target);
    EXPECT_EQ(Printed(target), "<picture x=\"1\" kept=\"yes\" textureId=\"cup\" y=\"2\" objectId=\"c\"><attributes "
                               "type=\"Shade\" parentID=\"A\"><deep a=\"1\" /></attributes><text0 value=\"Cup\" />"
                               "<text1 value=\"Tasse\" /></picture>");
}

TEST(ItemClipboard, AnElementComesBackWholeAsAFastReaderNode)
{
    PictureXml source(kNested);
    TiXmlElement element("picture");
    CopyNodeToElement(source.root(), &element);
    ItemClipboard clipboard(element);
    ASSERT_NE(clipboard.GetRoot(), nullptr);
    EXPECT_EQ(Outline(clipboard.GetRoot()), Outline(source.root()));
    EXPECT_FALSE(std::filesystem::exists("Editors/tmp_object.xml")) << "nothing is left on disk";

    TiXmlElement special("picture");
    special.SetAttribute("name", "Fish & \"Chips\" <3>");
    ItemClipboard escaped(special);
    ASSERT_NE(escaped.GetRoot(), nullptr);
    EXPECT_EQ(Core::GetStringAttr(escaped.GetRoot(), "name"), "Fish & \"Chips\" <3>");
}

TEST(IsFindableItemNode, ANameOrATextChildMakesAPictureFindable)
{
    const struct
    {
        const char* xml;
        bool findable;
    } cases[] = {
        {"<picture name='Cup'/>", true},
        {"<picture name=''/>", false},
        {"<picture/>", false},
        {"<picture><text1 value='Tasse'/></picture>", true},
        {"<picture name=''><text0 value='Cup'/></picture>", true},
        {"<picture group='Fruit'/>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        PictureXml xml(c.xml);
        EXPECT_EQ(IsFindableItemNode(xml.root()), c.findable);
    }
    EXPECT_FALSE(IsFindableItemNode(nullptr));
}

} // namespace
