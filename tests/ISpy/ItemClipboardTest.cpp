// Level elements between the two XML readers: the copy into a TinyXML
// element, the clipboard back to the fast reader through its file in the
// user folder, and which pictures the factory counts as findable.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "App/UserDataPath.h"
#include "ISpy/CopyNodeToElement.h"
#include "ISpy/IsFindableItemNode.h"
#include "ISpy/ItemClipboard.h"
#include "ItemTestSupport.h"

namespace {

// The element, its attributes and its child elements as one line, in order.
std::string Outline(const Core::XmlNode* node)
{
    // Works down the tree by calling itself: "<deep a='1'/>" becomes "deep(a=1 )", and a parent
    // holds its children's outlines inside its own brackets. Two trees with equal outlines have
    // the same elements and attributes in the same order.
    std::string text = std::string(node->name()) + "(";
    for (auto* a = node->first_attribute(); a; a = a->next_attribute())
        text += std::string(a->name()) + "=" + a->value() + " ";
    // Children that are not elements, such as text or comments, are passed over, so they make no
    // difference to a comparison.
    for (auto* child = node->first_node(); child; child = child->next_sibling())
        if (child->type() == rapidxml::node_element)
            text += Outline(child);
    return text + ")";
}

// Three levels deep and with several children, so a copy that stopped at the first level or
// changed the order would show.
const char* const kNested = "<picture textureId='cup' x='1' y='2' objectId='c'><attributes type='Shade' "
                            "parentID='A'><deep a='1'/></attributes><text0 value='Cup'/><text1 value='Tasse'/>"
                            "</picture>";

TEST(CopyNodeToElement, TheTargetTakesTheSourcesAttributesAndOnlyItsChildren)
{
    // The target starts with one attribute the source also has, one it lacks, and a child of its
    // own, to tell overwriting, keeping and replacing apart.
    TiXmlElement target("picture");
    target.SetAttribute("x", "99");
    target.SetAttribute("kept", "yes");
    target.InsertEndChild(TiXmlElement("old"));
    PictureXml source(kNested);
    CopyNodeToElement(source.root(), &target);
    // "x" is overwritten where it stands and "kept" stays, so these two come first; the new
    // attributes follow in the source's order. The child "old" is gone, as the children are
    // replaced and not merged.
    EXPECT_EQ(Printed(target), "<picture x=\"1\" kept=\"yes\" textureId=\"cup\" y=\"2\" objectId=\"c\"><attributes "
                               "type=\"Shade\" parentID=\"A\"><deep a=\"1\" /></attributes><text0 value=\"Cup\" />"
                               "<text1 value=\"Tasse\" /></picture>");
}

// The clipboard's file lives in a user folder of the test's own, below a
// working folder of its own.
class ItemClipboardFile : public ::testing::Test
{
protected:
    // Both the working folder and UserDataPath are global to the process, so they are set before
    // each test and undone in the destructor.
    ItemClipboardFile()
    {
        saved = std::filesystem::current_path();
        std::filesystem::current_path(folder.file(""));
        // The closing slash is needed because file names are appended to this path directly. The
        // "user" folder is not created here, so a first copy has to make it.
        UserDataPath = folder.file("user") + "/";
    }
    ~ItemClipboardFile() override
    {
        UserDataPath.clear();
        // Done in the destructor's body, before the member folder is destroyed, so the process no
        // longer stands in it.
        std::filesystem::current_path(saved);
    }
    // The element is returned by value and owns its copies of the names and values, so it outlives
    // the parsed source, which ends with this function.
    static TiXmlElement Copied(const char* xml)
    {
        PictureXml source(xml);
        TiXmlElement element("picture");
        CopyNodeToElement(source.root(), &element);
        return element;
    }
    bool logHas(const std::string& text) const { return log.logged().find(text) != std::string::npos; }

    TempFolder folder;
    std::filesystem::path saved;
    GlobalLogCapture log;
};

TEST_F(ItemClipboardFile, ACopyComesBackWholeAndIsPastedAgainAfterARestart)
{
    PictureXml source(kNested);
    {
        // The inner scope ends this clipboard before the next one is made, so what is pasted later
        // can come only from the file.
        ItemClipboard clipboard(Copied(kNested));
        ASSERT_NE(clipboard.GetRoot(), nullptr) << log.logged();
        EXPECT_EQ(Outline(clipboard.GetRoot()), Outline(source.root()));
    }
    const std::string file = folder.file("user/Editors/tmp_object.xml");
    ASSERT_EQ(ItemClipboard::FilePath(), file);
    ASSERT_TRUE(std::filesystem::exists(file)) << "the copy stays on disk";
    EXPECT_FALSE(std::filesystem::exists(folder.file("Editors"))) << "in the user's folder, not the working one";
    TiXmlDocument saved;
    ASSERT_TRUE(saved.LoadFile(file.c_str()));
    ASSERT_NE(saved.RootElement(), nullptr);
    EXPECT_EQ(saved.RootElement()->NextSiblingElement(), nullptr) << "the copied element is the only one";

    // What a run later finds in the file.
    ItemClipboard pasted;
    ASSERT_NE(pasted.GetRoot(), nullptr) << log.logged();
    EXPECT_EQ(Outline(pasted.GetRoot()), Outline(source.root()));

    TiXmlElement special("picture");
    // These characters have to be escaped inside an attribute in the file and turned back on
    // reading; a slip on either side would change the name or break the parse.
    special.SetAttribute("name", "Fish & \"Chips\" <3>");
    {
        ItemClipboard escaped(special);
        ASSERT_NE(escaped.GetRoot(), nullptr);
    }
    ItemClipboard escapedLater;
    ASSERT_NE(escapedLater.GetRoot(), nullptr);
    EXPECT_EQ(Core::GetStringAttr(escapedLater.GetRoot(), "name"), "Fish & \"Chips\" <3>")
        << "the last copy replaces the one before";
}

TEST_F(ItemClipboardFile, AFolderThatCannotBeWrittenStillCopiesAndNothingToPasteIsLogged)
{
    {
        // No copy has been made yet in this test, so there is no file: the root is null and the
        // log says why.
        ItemClipboard nothing;
        EXPECT_EQ(nothing.GetRoot(), nullptr);
        EXPECT_TRUE(logHas("Cannot read " + ItemClipboard::FilePath() + ": nothing to paste")) << log.logged();
    }

    // An ordinary empty file, which further down takes the place of the user folder.
    WriteAll(folder.file("damaged"), "");
    // Usually a copy makes this folder; here the file is written by hand, so the folder is too.
    std::filesystem::create_directories(folder.file("user/Editors"));
    // The element is never closed. The parser's complaint has to reach the log with the file's
    // name and the line, and the root stays null.
    WriteAll(ItemClipboard::FilePath(), "<picture x='1'");
    {
        ItemClipboard damaged;
        EXPECT_EQ(damaged.GetRoot(), nullptr);
        EXPECT_TRUE(logHas(ItemClipboard::FilePath() + ": line 1")) << log.logged();
    }

    // A user "folder" that is a file: nothing can be saved below it.
    UserDataPath = folder.file("damaged") + "/";
    PictureXml source(kNested);
    ItemClipboard clipboard(Copied(kNested));
    // The root is there although saving fails, so a copy in memory does not depend on the file.
    // Only a later paste is lost, which the log states.
    ASSERT_NE(clipboard.GetRoot(), nullptr) << "the edit goes on";
    EXPECT_EQ(Outline(clipboard.GetRoot()), Outline(source.root()));
    EXPECT_TRUE(logHas("Cannot save " + ItemClipboard::FilePath())) << log.logged();
    EXPECT_TRUE(logHas("the copy is not kept for a later paste")) << log.logged();
}

TEST(IsFindableItemNode, ANameOrATextChildMakesAPictureFindable)
{
    // A name or a text child is enough, and an empty name counts as none. A group alone does not
    // count here, although the item factory also accepts a group.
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
    // A null node is a permitted argument and simply not findable.
    EXPECT_FALSE(IsFindableItemNode(nullptr));
}

} // namespace
