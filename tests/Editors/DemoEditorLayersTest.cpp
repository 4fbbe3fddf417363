// The demo's editor layers on the demo's own layer files, settings and
// scripts, run frame by frame as the main loop runs them, over the level
// layer's board: the board's request brings the group editor up, which asks
// the board to fill it; Enter on an object brings the list editor of its
// names, whose "S" writes them back and closes it; Escape closes the group
// editor; the board's request for a pick list brings it, a pick closes it.
// Over a level of the demo's, the board editor's F6 and F7 bring the group
// and localisation editors up filled from the level, and a save reaches the
// level file, from which every demo level reads back whole.
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidxml.hpp>
#include <tinyxml.h>

#include "../App/DemoGame.h"
#include "../App/GameFixture.h"
#include "Core/ControllerManager.h"
#include "Core/GUIManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/InputState.h"
#include "Core/Layer.h"
#include "Core/LuaThread.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/WidgetFactory.h"
#include "Editors/Combobox.h"
#include "Editors/ComboboxEditable.h"
#include "Editors/GroupEditorWidget.h"
#include "Editors/LocalEditorWidget.h"
#include "Core/TempFolder.h"
#include "ISpy/ISpyWidget.h"
#include "Scene/DescriptionFile.h"
#include "Support/HeadlessDevice.h"
#include "Support/LinkedDataFolder.h"
#include "Support/ScopedGameInfo.h"

namespace {

namespace fs = std::filesystem;

// The demo's level widget, keeping the names of the messages it is sent.
class EditedLevelWidget : public ISpyWidget
{
public:
    // The widget is built by the factory while a layer file loads, so the test never gets it from
    // a constructor call. "last" is how SetUp gets hold of it.
    explicit EditedLevelWidget(const std::string& name) : ISpyWidget(name) { last = this; }
    void AcceptMessage(const Message& message) override
    {
        // Noted before the message is handled, so the list keeps the order of arrival even when
        // handling one message brings on another.
        received.push_back(message.getPublisher());
        ISpyWidget::AcceptMessage(message);
    }
    std::vector<std::string> received;
    static EditedLevelWidget* last;
};
EditedLevelWidget* EditedLevelWidget::last = nullptr;

// Builds the demo over a linked data folder, with a recording widget in place of the demo's level
// widget, and loads the three layers the tests use. The tests then queue messages or send keys,
// run frames and look at the screen, the widgets and the level file.
class DemoEditorLayers : public DemoScreenTest<>
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        state.info.setBool("DevMode", true);
        data = std::make_unique<LinkedDataFolder>();
        // The second argument registers the recording widget under "ISpyWidget", the type name the
        // layer files ask for. This has to be in place before LoadLayers runs, or the level layer
        // would not hold an EditedLevelWidget and "last" would not be set.
        makeDemo(fs::current_path(), [] {
            WidgetFactory::Register("ISpyWidget", [](const Core::XmlNode* element) -> GUI::Widget* {
                return new EditedLevelWidget(Core::GetStringAttr(element, "name"));
            });
        });
        // Drops messages still queued from starting the demo, so that the frames of a test handle
        // only what the test and the layers send.
        Core::messageManager.ClearAll();
        for (const char* file : {"layers\\ISpyField.xml", "layers\\EditGroup.xml", "layers\\Localization.xml"})
            Core::guiManager.LoadLayers(file);
        // Valid only once the layers are loaded, as loading ISpyField is what creates the widget.
        level = EditedLevelWidget::last;
        Core::screen.pushLayer("ISpyField");
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
    }
    void TearDown() override
    {
        Core::inputState.reset();
        // The editor mode, the buttons and the property types are globals. Left set, they would
        // put the next test's board into editor mode with this test's settings.
        ISpyEditorMode = false;
        editorButtons.clear();
        propertyTypes.clear();
        DemoScreenTest::TearDown();
        // Released after the base TearDown, so whatever that still does finds the data folder in
        // place.
        data.reset();
    }

    // Two frames by default: a message that the first frame's work puts in the queue gets a second
    // frame to be handled in. The group editor's own request to the board depends on such a
    // follow-up.
    void frames(int n = 2)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Relies on the layer files giving a layer and its main widget the same name. A widget of
    // another type gives null, so callers check the result before using it; the layer itself must
    // exist.
    template <class Widget>
    Widget* layerWidget(const std::string& name)
    {
        return dynamic_cast<Widget*>(Core::guiManager.getLayer(name)->getWidget(name));
    }
    void addObject(const std::string& id, const std::string& name)
    {
        // rapidxml parses inside this string and its nodes point into it, so the string and the
        // document must both live until the item has been built from the node. The name goes into
        // text slot 0, the slot the group editor test reads back.
        std::string xml = "<picture objectId='" + id + "' x='0' y='0'><text0 value='" + name + "'/></picture>";
        rapidxml::xml_document<char> document;
        document.parse<0>(xml.data());
        level->field.objects.push_back(ISpyItemPtr(new ISpyItem(document.first_node(), &level->field)));
    }
    // A demo level on the board (the pantry unless told), the board editor on.
    void editPantry(const char* id = "FirePlace2", const char* path = "levels/Kitchen_2.xml")
    {
        // The level description is a member because the field is given its address. A local would
        // be gone while the board still refers to it.
        pantry.id = id;
        pantry.path = path;
        level->field.InitForEditor(&pantry);
        ISpyEditorMode = true;
        // The first item becomes the selected one, which means something only if the level loaded.
        // The tests that look at its objects first check that there are some.
        level->field.selectedIndex = 0;
    }
    // Goes straight to the level widget as a "KeyPress" message, past the screen. Function keys
    // come as negative codes: -117 for F6 and -118 for F7.
    void key(int code) { level->AcceptMessage(Message("KeyPress", Core::IntToString(code))); }
    // Press and release at the same point, sent to the widget itself. The point is therefore in
    // the widget's own terms, and no other layer can take the click first.
    static void click(GUI::Widget& widget, IPoint point)
    {
        widget.MouseDown(point);
        widget.MouseUp(point);
    }

    ScopedGameInfo state;
    UserFolder user;
    GlobalLogCapture log;
    EditedLevelWidget* level = nullptr; // the layer's
    LevelInfo pantry;
    std::unique_ptr<LinkedDataFolder> data;
};

TEST_F(DemoEditorLayers, TheGroupEditorAndTheListEditorOpenAndCloseOverTheBoard)
{
    ASSERT_NE(level, nullptr);
    addObject("cup", "Tasse");
    addObject("jug", "Krug");
    level->field.pairs.emplace_back("cup", "jug");

    // Only queues the request. The layer comes up when the frames below handle the queue, so
    // checking the screen before them would fail.
    Core::messageManager.putMessage(Message("PushLayerEditGroup"));
    frames();
    ASSERT_TRUE(Core::screen.isLayerOnScreen("EditGroup"));
    EXPECT_EQ(std::count(level->received.begin(), level->received.end(), "InitGroupEditor"), 1)
        << "the editor asks the board to fill it";

    // The board's filling, as it answers "InitGroupEditor".
    auto* editor = layerWidget<GroupEditorWidget>("EditGroup");
    ASSERT_NE(editor, nullptr);
    editor->AcceptMessage(Message("Clear"));
    // One pair gives two records, one for each of its objects. The second is the jug's, which is
    // the one edited below.
    ASSERT_EQ(editor->pairRecords.size(), 2u);
    EXPECT_EQ(editor->pairNames1.front(), "cup");
    EXPECT_FALSE(editor->buttons.empty()) << "the demo's settings give the editor its buttons";

    // The click picks the jug's record and Enter then opens the list editor for the picked one, so
    // the order matters. That the list shows "Krug" and not "Tasse" proves which record was hit.
    click(*editor, IPoint(12, 470));
    Core::screen.KeyPress(-13);
    frames();
    ASSERT_TRUE(Core::screen.isLayerOnScreen("Combobox2"));
    auto* names = layerWidget<ComboboxEditable>("Combobox2");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->names, std::vector<std::string>{"Krug"});
    // Changes the editor's list directly instead of typing into it. The object itself must stay
    // unchanged until the "S" is pressed.
    names->names = {"Kanne", "Krug"};
    click(*names, IPoint(250, 710)); // its "S"
    frames();
    EXPECT_FALSE(Core::screen.isLayerOnScreen("Combobox2"));
    // The jug was added second, so it is objects[1].
    EXPECT_EQ(level->field.objects[1]->GetTextSlot(0), (std::vector<std::string>{"Kanne", "Krug"}));
    // The label is rebuilt from the new names: the id, then in brackets each name followed by a
    // semicolon, so "Kanne" and "Krug" give "jug(Kanne;Krug;)".
    EXPECT_EQ(editor->pairRecords[1].label, "jug(Kanne;Krug;)");

    Core::screen.KeyPress(-27);
    frames();
    EXPECT_FALSE(Core::screen.isLayerOnScreen("EditGroup"));
    EXPECT_TRUE(Core::screen.isLayerOnScreen("ISpyField"));
    // An error in a layer's script goes to the log and does not fail the test by itself, so the
    // log has to be searched for it.
    EXPECT_EQ(log.logged().find("LUA: Error"), std::string::npos) << log.logged();
}

TEST_F(DemoEditorLayers, ThePickListOpensOnTheBoardsRequestAndClosesAfterAPick)
{
    Core::messageManager.putMessage(Message("PushCombobox"));
    frames();
    ASSERT_TRUE(Core::screen.isLayerOnScreen("Combobox1"));
    auto* pick = layerWidget<Combobox>("Combobox1");
    ASSERT_NE(pick, nullptr);
    // The list is told whom to answer and for which command. "parent" is the level widget, which
    // is why the pick can be counted among the messages that widget received.
    Message init("Init");
    init.getVariables().setWidget("parent", level);
    init.getVariables().setString("command", "group");
    pick->AcceptMessage(init);
    pick->AcceptMessage(Message("AddItem", "Eggs"));
    // The list holds a single row, "Eggs". The point lies 20 to the right of the list's position
    // and 10 less in y, within that row.
    const IPoint row(pick->list.position.x + 20, pick->list.position.y - 10);
    click(*pick, row);
    frames();
    EXPECT_FALSE(Core::screen.isLayerOnScreen("Combobox1"));
    EXPECT_EQ(std::count(level->received.begin(), level->received.end(), "OnSelectInCombobox"), 1);
    EXPECT_EQ(log.logged().find("LUA: Error"), std::string::npos) << log.logged();
}

TEST_F(DemoEditorLayers, F6BringsTheGroupEditorFilledFromTheLevelAndItsSaveWritesTheLevelFile)
{
    ASSERT_NE(level, nullptr);
    // The attic: the demo's level of two groups and three pairs.
    editPantry("Attic_1", "levels/Attic_1.xml");
    ASSERT_FALSE(level->field.objects.empty()) << log.logged();
    // Taken before the save, to compare with the number of pictures in the written file.
    const std::size_t objects = level->field.objects.size();

    key(-117);
    frames();
    ASSERT_TRUE(Core::screen.isLayerOnScreen("EditGroup"));
    auto* editor = layerWidget<GroupEditorWidget>("EditGroup");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->groupNames, (std::vector<std::string>{"Candles", "Clocks"}))
        << "the board answered the editor's request";
    // The two lists run side by side: entry i of the first and entry i of the second make one
    // pair, such as teddy_1 with teddy_2. They may be longer than the level's three pairs, so only
    // the first three entries are compared.
    ASSERT_GE(editor->pairNames1.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(editor->pairNames1.begin(), editor->pairNames1.begin() + 3),
              (std::vector<std::string>{"teddy_1", "ball_1", "tophat_1"}));
    EXPECT_EQ(std::vector<std::string>(editor->pairNames2.begin(), editor->pairNames2.begin() + 3),
              (std::vector<std::string>{"teddy_2", "ball_2", "tophat_2"}));

    // Sends the command itself rather than pressing a button, so the test does not depend on where
    // the settings place that button.
    editor->AcceptMessage(Message("Command", "cell_save_exit"));
    frames();
    EXPECT_FALSE(fs::is_symlink("levels/Attic_1.xml")) << "the level file is written, a new file in the link's place "
                                                       << log.logged();
    // Read again from disk, so the checks below rest on what was written and not on what the
    // editor holds in memory.
    const DescriptionFile saved(pantry.path);
    ASSERT_TRUE(saved.root()) << log.logged();
    std::vector<std::string> numerals, pairs;
    // Each numeral becomes one string of group, first text and second text, such as "Candles:Eine
    // Kerze/One candle". One comparison then covers the names, both languages and the order in the
    // file.
    for (const Core::XmlNode* g = saved.section("groups")->first_node("group"); g; g = g->next_sibling("group"))
        for (const Core::XmlNode* n = g->first_node("numeral"); n; n = n->next_sibling("numeral"))
            numerals.push_back(Core::GetStringAttr(g, "name") + ":" + Core::GetStringAttr(n, "value") + "/" +
                               Core::GetStringAttr(n, "value2"));
    for (const Core::XmlNode* p = saved.section("pairs")->first_node("pair"); p; p = p->next_sibling("pair"))
        pairs.push_back(Core::GetStringAttr(p, "objectId1") + "+" + Core::GetStringAttr(p, "objectId2"));
    EXPECT_EQ(numerals, (std::vector<std::string>{"Candles:Eine Kerze/One candle", "Candles:Zwei Kerzen/Two candles",
                                                  "Clocks:Ein Wecker/One clock", "Clocks:Zwei Wecker/Two clocks"}));
    EXPECT_EQ(pairs, (std::vector<std::string>{"teddy_1+teddy_2", "ball_1+ball_2", "tophat_1+tophat_2"}));
    std::size_t pictures = 0;
    // The group editor deals with groups and pairs only, so its save must carry the objects over.
    // One picture lost or doubled changes the count.
    for (const Core::XmlNode* p = saved.section("objects")->first_node("picture"); p; p = p->next_sibling("picture"))
        pictures += 1;
    EXPECT_EQ(pictures, objects) << "the rest of the level stays";
    EXPECT_EQ(log.logged().find("LUA: Error"), std::string::npos) << log.logged();
}

// Every demo level saved by its board editor into its level file and loaded
// again: each item keeps its names in both languages, its place,
// group and attributes, and the level its groups and pairs.
TEST_F(DemoEditorLayers, EveryDemoLevelReadsBackWholeFromItsSave)
{
    ASSERT_NE(level, nullptr);
    // A copy by value of what must survive a save, since the items themselves go when the level is
    // cleared.
    struct Item
    {
        std::array<std::vector<std::string>, 2> texts;
        IPoint corner;
        // All attributes in one string of "name=value " pieces, followed by "group=" and the
        // group's name if there is one. The comparison depends on order, so attributes that come
        // back in another order count as a change.
        std::string attributes;
        bool operator==(const Item& other) const
        {
            return texts == other.texts && corner == other.corner && attributes == other.attributes;
        }
    };
    // Keeps the items in the board's order with their ids, so that index i before the save and
    // after it must be the same item. An item with neither attributes nor a group gives an empty
    // string.
    const auto items = [this] {
        std::vector<std::pair<std::string, Item>> out;
        for (const ISpyItemPtr& item : level->field.objects) {
            Item kept{item->texts, item->GetTopLeft(), ""};
            if (const TiXmlElement* attributes = item->element.FirstChildElement("attributes"))
                for (const TiXmlAttribute* a = attributes->FirstAttribute(); a; a = a->Next())
                    kept.attributes += std::string(a->Name()) + "=" + a->Value() + " ";
            if (const char* group = item->element.Attribute("group"))
                kept.attributes += std::string("group=") + group;
            out.emplace_back(item->objectId, kept);
        }
        return out;
    };
    for (const auto& demo : {std::make_pair("Attic_1", "levels/Attic_1.xml"),
                             std::make_pair("FirePlace2", "levels/Kitchen_2.xml"),
                             std::make_pair("Kitchen1_1", "levels/Kitchen_1.xml")}) {
        SCOPED_TRACE(demo.second);
        editPantry(demo.first, demo.second);
        ASSERT_FALSE(level->field.objects.empty()) << log.logged();
        // This and the two lines below take copies. References into the field would be emptied by
        // ClearLevel and the comparison would lose its other side.
        const auto before = items();
        const auto groups = level->field.itemGroups;
        const auto pairs = level->field.pairs;

        // Carries "press" set to true, as the command of a tool button does.
        Message save("Command", "SaveLevel");
        save.getVariables().setBool("press", true);
        level->field.AcceptMessage(save);
        // Without this check the test could pass for nothing: had the save not written, the reload
        // would read the unchanged demo file and find everything equal.
        ASSERT_FALSE(fs::is_symlink(demo.second)) << "the level file is written " << log.logged();
        // Empties the board, so that what is compared afterwards can only come from the reload.
        level->field.ClearLevel();
        editPantry(demo.first, demo.second);

        const auto after = items();
        // An ASSERT, because the loop indexes "after" by the length of "before".
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(before[i].first);
            EXPECT_EQ(after[i].first, before[i].first);
            EXPECT_TRUE(after[i].second == before[i].second) << "names, place, group or attributes changed";
            // Already covered by the line above, but this one prints the names themselves when
            // they differ.
            EXPECT_EQ(after[i].second.texts, before[i].second.texts);
        }
        EXPECT_EQ(level->field.itemGroups, groups);
        ASSERT_EQ(level->field.pairs.size(), pairs.size());
        for (std::size_t i = 0; i < pairs.size(); ++i)
            EXPECT_EQ(level->field.pairs[i].objectId1 + "+" + level->field.pairs[i].objectId2,
                      pairs[i].objectId1 + "+" + pairs[i].objectId2);
        level->field.ClearLevel();
    }
}

TEST_F(DemoEditorLayers, F7BringsTheLocalisationEditorFilledFromTheLevel)
{
    ASSERT_NE(level, nullptr);
    editPantry();
    key(-118);
    frames();
    ASSERT_TRUE(Core::screen.isLayerOnScreen("Localization"));
    auto* editor = layerWidget<LocalEditorWidget>("Localization");
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(std::find(editor->objectEnglish.begin(), editor->objectEnglish.end(), "Hat"), editor->objectEnglish.end());
    // "Hut" is German for the "Hat" of the English list: the list called Russian holds whatever
    // the level has as its first language, which in the demo is German.
    EXPECT_NE(std::find(editor->objectRussian.begin(), editor->objectRussian.end(), "Hut"), editor->objectRussian.end());
    // Group texts have lists apart from the objects' names, so finding "One egg" here shows that
    // the level's groups were read too.
    EXPECT_NE(std::find(editor->groupEnglish.begin(), editor->groupEnglish.end(), "One egg"), editor->groupEnglish.end());

    Core::screen.KeyPress(-27);
    frames();
    EXPECT_FALSE(Core::screen.isLayerOnScreen("Localization"));
    EXPECT_EQ(log.logged().find("LUA: Error"), std::string::npos) << log.logged();
}

} // namespace
