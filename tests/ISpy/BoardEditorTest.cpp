// The board editor: its settings, the keys that switch it and move the
// selection, its commands, the rebuild of an edited item and the save of a
// level into its own file and back.
#include <filesystem>

#include "Core/StringUtils.h"
#include "Editors/DataFileSave.h"
#include "Editors/ItemPropertyEditor.h"
#include "LevelTestSupport.h"
#include "Scene/DescriptionFile.h"

namespace {

// Four items in a fixed order, which the tests use by index: saw 0, file 1, nail_1 2, vice 3. The
// vice hangs on the saw, the nail belongs to the group, and the saw has a further name, so each
// part of a level that a save must keep occurs at least once. The text also serves as the
// reference for files that must stay unchanged.
const char* const kWorkshop =
    "<level><Resources/>"
    "<pairs><pair objectId1='saw' objectId2='file'/></pairs>"
    "<groups><group name='Nails'><numeral value='Nagel' value2='Nail'/><numeral value='Naegel' value2='Nails'/>"
    "</group></groups>"
    "<multinames><multiname objectId='saw'><name value='Handsaw'/></multiname></multinames>"
    "<objects>"
    "<picture textureId='p' x='10' y='20' objectId='saw'><text0 value='Saege'/><text1 value='Saw'/></picture>"
    "<picture textureId='p' x='30' y='40' objectId='file'><text0 value='Feile'/><text1 value='File'/></picture>"
    "<picture textureId='p' x='50' y='60' objectId='nail_1' group='Nails'><text0 value='Nagel'/>"
    "<text1 value='Nail'/></picture>"
    "<picture textureId='p' x='70' y='80' objectId='vice'><attributes parentID='saw'/>"
    "<text0 value='Schraubstock'/><text1 value='Vice'/></picture>"
    "</objects></level>";

// The order of the rows matters to the window test: "x" is row 2, counted from zero.
const char* const kWindowSettings =
    "<ISpySettings><Types>"
    "<Type name='General'><item name='objectId' type='string' value=''/><item name='name' type='string' value=''/>"
    "<item name='x' type='int' value='0'/><item name='y' type='int' value='0'/>"
    "<item name='group' type='string' value='optionality_'/></Type>"
    "</Types></ISpySettings>";

// A widget of a layer of its own that keeps what it is sent.
class NamedRecorder : public GUI::Widget
{
public:
    explicit NamedRecorder(const std::string& name) : GUI::Widget(name) {}
    // Messages are kept in the order they arrive, and the tests read them by position.
    void AcceptMessage(const Message& message) override { received.push_back(message); }
    std::vector<Message> received;
};

// A developer's board with a level file on the disk that is not loaded yet. A test calls load()
// itself, so it can also look at the board while it is empty or read the settings first.
class BoardEditor : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        // The editor's key, the item windows, the level selector and the saves all depend on this
        // flag; tests of a player's game switch it off.
        state.info.setBool("DevMode", true);
        level.id = "Workshop";
        level.path = "levels/Workshop.xml";
        write(level.path, kWorkshop);
        // These three are globals and not members of the board, so each test has to start them
        // from known values.
        showGeneralWindow = true;
        moveObjectMode = false;
        effectCenterMode = false;
    }
    void TearDown() override
    {
        // Both tables are global too. Left filled, the buttons and rows of one test's settings
        // would reach the next test.
        editorButtons.clear();
        propertyTypes.clear();
        LevelTest::TearDown();
    }

    // Reads the level file afresh and then drops the selection, so a test chooses its own starting
    // item. Calling it again brings back the order of the file.
    void load()
    {
        board.InitForEditor(&level);
        board.selectedIndex = -1;
    }
    // The code travels as text in the message. Key-downs are negative: -113 is F2, -33 and -34 are
    // Page Up and Page Down, -35 and -36 are End and Home.
    void key(int code) { board.AcceptMessage(Message("KeyPress", Core::IntToString(code))); }
    // The command's name is the publisher and the state of the button goes along as "press". The
    // commands that open a question are sent with the default, false.
    void command(const std::string& name, bool press = false)
    {
        Message message("Command", name);
        message.getVariables().setBool("press", press);
        board.AcceptMessage(message);
    }
    // Lists the items in board order. A copied item has the same id as its original, so an id can
    // occur twice.
    std::vector<std::string> ids() const
    {
        std::vector<std::string> list;
        for (const ISpyItemPtr& item : board.objects)
            list.push_back(item->objectId);
        return list;
    }
    // Where a save would put a copy if it did not write the level file itself; the tests check
    // that nothing appears there.
    std::string copyPath() const { return DataFileSave::CopyPath(level.path); }

    LevelInfo level;
};

using Ids = std::vector<std::string>;

TEST_F(BoardEditor, F2TurnsTheEditorOnOnlyOverItemsAndSelectsTheFirst)
{
    // The level is not loaded yet, so this press meets an empty board.
    key(-113);
    EXPECT_FALSE(ISpyEditorMode) << "no items: the editor stays off";
    EXPECT_EQ(board.selectedIndex, -1);

    load();
    ASSERT_EQ(board.objects.size(), 4u);
    key(-113);
    EXPECT_TRUE(ISpyEditorMode);
    EXPECT_EQ(board.selectedIndex, 0);
    key(-113);
    EXPECT_FALSE(ISpyEditorMode);

    state.info.setBool("DevMode", false);
    // The editor was switched off just before, so a press that still counted would turn it on and
    // be seen.
    key(-113);
    EXPECT_FALSE(ISpyEditorMode) << "outside developer mode F2 is no key of the board's";
}

TEST_F(BoardEditor, PageHomeAndEndMoveTheSelectionAndTheItemsAtTheEnds)
{
    struct Case
    {
        int start;
        int key;
        int selected;
        // The ids expected after the key, from front to back.
        Ids order;
    };
    const Ids file = {"saw", "file", "nail_1", "vice"};
    // Page keys move the selection and leave the order alone; Home and End move the item and the
    // selection goes with it. For {2, -36}: nail_1 at 2 changes places with file at 1, which gives
    // saw, nail_1, file, vice with 1 selected.
    const Case cases[] = {
        {3, -34, 0, file},                                  // Page Down on the last wraps to the first
        {0, -33, 3, file},                                  // Page Up on the first wraps to the last
        {1, -34, 2, file},
        {0, -36, 0, file},                                  // Home on the first changes nothing
        {3, -35, 3, file},                                  // End on the last changes nothing
        {2, -36, 1, {"saw", "nail_1", "file", "vice"}},     // Home: one place towards the front
        {1, -35, 2, {"saw", "nail_1", "file", "vice"}},     // End: one place back
    };
    for (const Case& c : cases) {
        // Home and End reorder the board, so each case needs the file's order back.
        load();
        ISpyEditorMode = true;
        board.selectedIndex = c.start;
        key(c.key);
        EXPECT_EQ(board.selectedIndex, c.selected) << "from " << c.start << ", key " << c.key;
        EXPECT_EQ(ids(), c.order) << "from " << c.start << ", key " << c.key;
        // Checks the item behind the index as well: in the Home case from 2 it must be nail_1, the
        // one that was moved, and not the file that made room for it.
        EXPECT_EQ(board.objects[std::size_t(board.selectedIndex)]->objectId, c.order[std::size_t(c.selected)]);
    }
}

TEST_F(BoardEditor, TheSwitchCommandsSetWhatTheirPressSays)
{
    load();
    ISpyEditorMode = true;
    struct Case
    {
        const char* command;
        // Points at a member of the board or at a global, so one loop can check both kinds of
        // switch.
        bool* value;
    };
    const Case cases[] = {{"strelki_down", &board.drawBelowSelected}, {"strelki_up", &board.drawAboveSelected},
                          {"show_blick", &board.highlightSelected},   {"show_general_window", &showGeneralWindow},
                          {"move_object", &moveObjectMode},           {"cell_effect_center", &effectCenterMode}};
    for (const Case& c : cases)
        for (bool press : {true, false}) {
            *c.value = !press;
            // The value was set to the opposite of the press beforehand, so a command that does
            // nothing fails for true and for false.
            command(c.command, press);
            EXPECT_EQ(*c.value, press) << c.command;
        }
    // The loop ends with a press of false, which leaves the window switched off.
    showGeneralWindow = true;
}

TEST_F(BoardEditor, EveryCommandIsLoggedAndAnUnknownOneDoesNothingElse)
{
    load();
    ISpyEditorMode = true;
    // Neither the first nor the last item, so a stray move or deletion would show in the order or
    // in the index.
    board.selectedIndex = 1;
    command("no_such_command", true);
    EXPECT_TRUE(logHas("ISpy Editor command: ")) << logged();
    EXPECT_TRUE(logHas("no_such_command")) << logged();
    EXPECT_EQ(ids(), (Ids{"saw", "file", "nail_1", "vice"}));
    EXPECT_EQ(board.selectedIndex, 1);
}

TEST_F(BoardEditor, DeleteAsksFirstKeepsTheLastItemAndSelectsTheNewLast)
{
    load();
    ISpyEditorMode = true;
    board.selectedIndex = 3;
    // This command only opens the question. The panel holds the command for a yes, and the test
    // then sends that command itself in place of the answer.
    command("cell_delete");
    EXPECT_TRUE(board.editorPanel.visible);
    EXPECT_EQ(board.editorPanel.question, "Do you want delete object?");
    EXPECT_EQ(board.editorPanel.command, "DeleteObject");
    EXPECT_EQ(board.objects.size(), 4u) << "nothing goes before the answer";

    // Puts the item into a second list as well, since a deletion that cleared just the board would
    // leave the hint list pointing at an item no longer there.
    board.showHintItems.push_back(board.objects[3]);
    command("DeleteObject", true);
    EXPECT_EQ(ids(), (Ids{"saw", "file", "nail_1"}));
    EXPECT_TRUE(board.showHintItems.empty()) << "a deleted hint item leaves its list too";
    // Item 3 of four is gone, three are left, and the last of them has index 2.
    EXPECT_EQ(board.selectedIndex, 2) << "the new last item";

    // The panel is still open from the first question. Closed by hand, it shows below whether
    // "cell_delete" opens it again.
    board.editorPanel.visible = false;
    // Relies on each deletion leaving a valid selection: one that removed nothing would keep this
    // loop running for ever.
    while (board.objects.size() > 1)
        command("DeleteObject", true);
    command("cell_delete");
    EXPECT_FALSE(board.editorPanel.visible) << "the last remaining item is never offered for deletion";
    // With one item left and nothing selected, the command itself must refuse; no question stands
    // before it here.
    board.selectedIndex = -1;
    command("DeleteObject", true);
    EXPECT_EQ(board.objects.size(), 1u) << "no selection, nothing deleted";
}

TEST_F(BoardEditor, InsertPutsTheCopyInFrontAndKeepsTheCopiedItemSelected)
{
    load();
    ISpyEditorMode = true;
    board.selectedIndex = 1;
    command("cell_insert");
    EXPECT_EQ(board.editorPanel.question, "Do you want create new object?");
    EXPECT_EQ(board.editorPanel.command, "InsertObject");
    // Kept to tell the original from its copy afterwards, as both have the id "file".
    const ISpyItemPtr original = board.objects[1];
    command("InsertObject", true);
    // The copy takes place 1, which pushes the original from 1 to 2, and the selection follows the
    // original.
    ASSERT_EQ(ids(), (Ids{"saw", "file", "file", "nail_1", "vice"}));
    EXPECT_EQ(board.selectedIndex, 2);
    EXPECT_EQ(board.objects[2], original) << "the copied item, one place further back";
    EXPECT_NE(board.objects[1], original) << "the copy lies in front of it and is drawn above it";
    EXPECT_EQ(board.objects[1]->GetTopLeft(), original->GetTopLeft());
    EXPECT_EQ(board.objects[1]->texts, original->texts);
}

TEST_F(BoardEditor, ApplyChangeRebuildsTheItemFromItsElementAndBindsTheParentsAgain)
{
    load();
    ISpyEditorMode = true;
    board.selectedIndex = 0;
    // The old item is held so that the comparison below can show a new object and not the old one
    // with changed values.
    const ISpyItemPtr old = board.objects[0];
    // Changes the element alone. The item takes the new x when ApplyChange builds it again from
    // the element: (10, 20) becomes (15, 20).
    old->element.SetAttribute("x", "15");
    board.AcceptMessage(Message("ApplyChange"));
    ASSERT_NE(board.objects[0], old);
    EXPECT_EQ(board.objects[0]->GetTopLeft(), IPoint(15, 20));
    // The vice itself was not rebuilt. Without the second binding it would still hang on the
    // replaced saw.
    EXPECT_EQ(board.objects[3]->parent, board.objects[0]) << "the vice hangs on the new saw";
    EXPECT_TRUE(logHas("ApplyChange saw()")) << logged();

    // The file is the item rebuilt this time and the vice has the bad name: parents are bound
    // again for the other items too. A name that is not found is logged and leaves the earlier
    // parent in place.
    board.objects[3]->parentName = "gone";
    board.selectedIndex = 1;
    board.AcceptMessage(Message("ApplyChange"));
    EXPECT_TRUE(logHas("No parent exist: gone")) << logged();
    EXPECT_EQ(board.objects[3]->parent, board.objects[0]) << "the parent stays as it was";
}

TEST_F(BoardEditor, SaveLevelRewritesTheLevelFileWhichTheNextLoadReads)
{
    load();
    ISpyEditorMode = true;
    board.selectedIndex = 1;
    // The move goes through the element and ApplyChange, the same way as an edit in the window,
    // and is then saved.
    board.objects[1]->element.SetAttribute("x", "33");
    board.AcceptMessage(Message("ApplyChange"));
    command("SaveLevel", true);

    // The edited x alone makes the text differ, so an equal text would mean that nothing was
    // written.
    EXPECT_NE(ReadAll(level.path), kWorkshop) << logged();
    EXPECT_FALSE(std::filesystem::exists(copyPath())) << "the level file itself is written, no copy";

    // Copies, because the board's own tables are emptied before the level is read again.
    const auto groups = board.itemGroups;
    const auto pairs = board.pairs;
    // Everything checked after this has to come from the file and cannot be left over from the
    // board.
    board.ClearLevel();
    load();
    EXPECT_EQ(ids(), (Ids{"saw", "file", "nail_1", "vice"}));
    EXPECT_EQ(board.objects[1]->GetTopLeft(), IPoint(33, 40)) << "the move is read back";
    EXPECT_EQ(board.objects[0]->GetTopLeft(), IPoint(10, 20));
    EXPECT_EQ(board.itemGroups, groups);
    ASSERT_EQ(board.pairs.size(), 1u);
    EXPECT_EQ(board.pairs[0].objectId1, pairs[0].objectId1);
    EXPECT_EQ(board.pairs[0].objectId2, pairs[0].objectId2);
    EXPECT_EQ(board.multinames, (std::map<std::string, std::vector<std::string>>{{"saw", {"Handsaw"}}}));
    // The saw's list joins its text "Saw" with "Handsaw" from the multinames. If the save also
    // wrote the joined name into the item's texts, the next load would add it a second time.
    EXPECT_EQ(board.objects[0]->texts[1], (std::vector<std::string>{"Saw", "Handsaw"}))
        << "the further name comes back once";
    EXPECT_EQ(board.objects[3]->parent, board.objects[0]);
}

TEST_F(BoardEditor, SaveGroupsWritesTheBoardsGroupsAndPairs)
{
    load();
    // Table 0 supplies each numeral's "value" and table 1 its "value2". The names are matched by
    // their place within the group.
    board.GetGroup(0) = {{"Tools", {"Werkzeug", "Werkzeuge"}}};
    // A second table with a name the first lacks still pairs by name.
    board.GetGroup(1) = {{"Aaa", {"stray"}}, {"Tools", {"Tool"}}};
    // Replaces the level's one pair, so the old saw and file pair must not be found in the saved
    // file.
    board.GetPairs() = {ItemPair("a", "b"), ItemPair("c", "d")};
    board.AcceptMessage(Message("SaveGroups"));
    // Reads the file from the disk again instead of asking the board, which would show the values
    // just set.
    const DescriptionFile saved(level.path);
    ASSERT_TRUE(saved.root()) << logged();
    std::vector<std::string> numerals, pairs;
    int groups = 0;
    for (const Core::XmlNode* g = saved.section("groups")->first_node("group"); g; g = g->next_sibling("group")) {
        groups += 1;
        EXPECT_EQ(Core::GetStringAttr(g, "name"), "Tools");
        for (const Core::XmlNode* n = g->first_node("numeral"); n; n = n->next_sibling("numeral"))
            numerals.push_back(Core::GetStringAttr(n, "value") + "/" + Core::GetStringAttr(n, "value2"));
    }
    for (const Core::XmlNode* p = saved.section("pairs")->first_node("pair"); p; p = p->next_sibling("pair"))
        pairs.push_back(Core::GetStringAttr(p, "objectId1") + "+" + Core::GetStringAttr(p, "objectId2"));
    // One group in all: "Nails" was replaced, and "Aaa", known to the second table alone, does not
    // become a group of its own.
    EXPECT_EQ(groups, 1) << "the old groups are gone";
    // "Werkzeug" meets "Tool", and "Werkzeuge" has no partner, so its second value is empty. Had
    // the tables been paired by position, "stray" would stand beside "Werkzeug".
    EXPECT_EQ(numerals, (Ids{"Werkzeug/Tool", "Werkzeuge/"}));
    EXPECT_EQ(pairs, (Ids{"a+b", "c+d"}));
    EXPECT_TRUE(saved.section("objects")) << "the rest of the level stays";
}

TEST_F(BoardEditor, ASaveIsRefusedOutsideDeveloperModeForAnUnreadableFileAndOutsideTheDataFolder)
{
    load();
    ISpyEditorMode = true;
    state.info.setBool("DevMode", false);
    // Both ways of writing the file are tried, as each has to respect the developer flag.
    command("SaveLevel", true);
    board.AcceptMessage(Message("SaveGroups"));
    EXPECT_EQ(ReadAll(level.path), kWorkshop);
    EXPECT_TRUE(logHas("only in developer mode")) << logged();

    state.info.setBool("DevMode", true);
    // The elements are never closed, so the file cannot be parsed. A save works on what the file
    // holds and must give up here and leave the text as it is.
    write(level.path, "<level><objects>");
    command("SaveLevel", true);
    EXPECT_EQ(ReadAll(level.path), "<level><objects>") << "a file that does not load is never replaced";
    EXPECT_FALSE(std::filesystem::exists(copyPath()));
    EXPECT_TRUE(logHas("the level is not saved")) << logged();

    LevelInfo outside;
    outside.path = "../escape.xml";
    // The level is swapped under a loaded board, so the path is the one thing left to refuse:
    // developer mode is on again and the board has items to write.
    board.currentLevel = &outside;
    command("SaveLevel", true);
    EXPECT_TRUE(logHas("\"../escape.xml\" climbs out of the data folder: the level is not saved")) << logged();
    EXPECT_FALSE(std::filesystem::exists("../escape.xml"));
    // The level is a local of this test while the board belongs to the fixture, so the pointer
    // must not outlive it.
    board.currentLevel = nullptr;
}

TEST_F(BoardEditor, TheSettingsGiveTheButtonsAndEachTypesRowsWithTheDefaults)
{
    write("ISpySettings.xml",
          "<ISpySettings><Editor>"
          "<cell x='0' y='0' width='10' height='10' command='show_blick' bool='true' key='-46'/>"
          "<cell x='20' y='0' width='10' height='10' command='SaveLevel'/></Editor>"
          "<Types><TypeDefault><item name='x' type='int' value='0'/></TypeDefault>"
          "<Type name='General'><item name='objectId' type='string' value=''/></Type>"
          "<Type name='Clock'><item name='h' type='texture' value=''/></Type></Types></ISpySettings>");
    board.LoadEditorSettings();
    ASSERT_EQ(editorButtons.size(), 2u);
    EXPECT_EQ(editorButtons[0].command, "show_blick");
    ASSERT_EQ(propertyTypes.size(), 2u);
    // The clock's own row "h" and the default "x" make two; "General" stays at its single row.
    ASSERT_EQ(propertyTypes["Clock"].size(), 2u);
    EXPECT_EQ(propertyTypes["Clock"][1].name, "x") << "the defaults follow the type's own rows";
    EXPECT_EQ(propertyTypes["General"].size(), 1u) << "but not in \"General\"";

    // A button's key gives its command to the board.
    load();
    ISpyEditorMode = true;
    // The button carries bool='true', so its key must switch the highlight on; starting from false
    // makes that visible.
    board.highlightSelected = false;
    key(-46);
    EXPECT_TRUE(board.highlightSelected);

    std::filesystem::remove("ISpySettings.xml");
    board.LoadEditorSettings();
    // A failed load still drops the buttons of the earlier one, so no old key keeps giving
    // commands.
    EXPECT_TRUE(editorButtons.empty());
    EXPECT_TRUE(logHas("File ISpySettings.xml not found: Assertion failed")) << logged();
}

TEST_F(BoardEditor, TheLevelSelectorOffersEveryLevelIdAndStartsOnTheCurrentOne)
{
    PictureXml list("<Levels><LevelMap><level id='A'/><level id='B'/><level id='Workshop'/></LevelMap></Levels>");
    state.info.setBool("DevMode", false);
    // The list is complete, so the empty selector comes from the player's mode alone.
    board.FillLevelSelector(list.root());
    EXPECT_TRUE(board.levelSelector.options.empty()) << "a player's game has no selector to fill";
    state.info.setBool("DevMode", true);
    board.FillLevelSelector(list.root());
    ASSERT_EQ(board.levelSelector.options.size(), 3u);
    EXPECT_EQ(board.levelSelector.options[1].command, "B");
    EXPECT_EQ(board.levelSelector.value, "A") << "no level loaded: the first";
    // With a level loaded its id decides the value. "Workshop" is third in the list, so falling
    // back to the first entry would show.
    load();
    board.FillLevelSelector(list.root());
    EXPECT_EQ(board.levelSelector.value, "Workshop");
}

TEST_F(BoardEditor, TheGroupToolsFillThePickListAndTheGroupEditor)
{
    load();
    auto* pickList = new NamedRecorder("Combobox1");
    auto* groupEditor = new NamedRecorder("EditGroup");
    // Each recorder stands on a layer with its own name, and the board's messages have to reach it
    // through the interface manager.
    Layer* pickLayer = new Layer("Combobox1");
    pickLayer->addWidget(pickList);
    Core::guiManager.addLayer(pickLayer);
    Layer* groupLayer = new Layer("EditGroup");
    groupLayer->addWidget(groupEditor);
    Core::guiManager.addLayer(groupLayer);

    board.AcceptMessage(Message("OnClickSelectRect", "group"));
    // "Init", then an empty entry, then the one group of the level. The empty entry comes first.
    ASSERT_EQ(pickList->received.size(), 3u);
    EXPECT_TRUE(pickList->received[0].is("Init"));
    EXPECT_EQ(pickList->received[0].getVariables().getString("command"), "group");
    EXPECT_TRUE(pickList->received[1].is("AddItem", ""));
    EXPECT_TRUE(pickList->received[2].is("AddItem", "Nails"));

    board.AcceptMessage(Message("InitGroupEditor"));
    // "Clear" and then one message for each of the two numerals, so the last one carries "Naegel",
    // the second name in the first language.
    ASSERT_EQ(groupEditor->received.size(), 3u);
    EXPECT_TRUE(groupEditor->received[0].is("Clear"));
    EXPECT_EQ(groupEditor->received[2].getVariables().getString("group_name"), "Nails");
    EXPECT_EQ(groupEditor->received[2].getVariables().getString("item_name"), "Naegel");
}

TEST_F(BoardEditor, TheOverlayGreysTheDeskColumnAndFramesTheSelectedItemInBlue)
{
    load();
    board.selectedIndex = 1; // "file", its corner at (30, 40), 4 x 4
    // Counts blue pixels around the file. The board starts at x 204 on the screen, so the 4 x 4
    // item covers 234 to 237 and 40 to 43; the scan takes in a few pixels more on each side, where
    // the frame must lie.
    const auto blueAround = [] {
        int blue = 0;
        for (int y = 36; y <= 48; ++y)
            for (int x = 204 + 26; x <= 204 + 38; ++x) {
                const auto p = pixel(x, y);
                // The comparison gives 0 or 1, so the sum is the number of pixels that are
                // strongly blue with hardly any red or green.
                blue += p.b > 150 && p.r < 50 && p.g < 50;
            }
        return blue;
    };
    clear();
    board.DrawEditor();
    // An empty screen is the measure for the checks further down: black where the grey and the
    // blue will appear.
    EXPECT_EQ(pixel(50, 300).r, 0) << "the editor off draws nothing";
    EXPECT_EQ(blueAround(), 0);

    ISpyEditorMode = true;
    clear();
    board.DrawEditor();
    EXPECT_NEAR(pixel(50, 300).r, 100, 2) << "the desk column";
    EXPECT_NEAR(pixel(150, 300).g, 100, 2);
    // Five pixels past the edge and still black, while x 150 was grey: the two checks hold the
    // edge between them.
    EXPECT_EQ(pixel(160, 300).r, 0) << "the column ends at 155";
    EXPECT_GT(blueAround(), 8) << "the frame just outside the item";
    // The overlay is drawn without the items, so the screen inside the frame must still be black.
    EXPECT_EQ(pixel(204 + 32, 42).b, 0) << "the item itself is not covered";
}

TEST_F(BoardEditor, TheSelectedItemsWindowShowsItAndItsApplyRebuildsTheItemWithEveryName)
{
    write("ISpySettings.xml", kWindowSettings);
    board.LoadEditorSettings();
    // A position shared by the windows and set here, because the click on Apply below is worked
    // out from it.
    ItemPropertyEditor::windowPosition = math::Vector3(200.0f, 100.0f, 0.0f);
    load();
    ASSERT_EQ(board.itemEditors.size(), board.objects.size()) << "one window per item in developer mode";
    for (std::size_t i = 0; i < board.objects.size(); ++i)
        EXPECT_EQ(board.itemEditors[i]->item, board.objects[i]) << i;

    ISpyEditorMode = true;
    board.selectedIndex = 3;
    // The selection is moved by the key and not set directly, so the window that takes the input
    // is the one the board itself selected.
    key(-34); // Page Down wraps to the saw
    ASSERT_EQ(board.selectedIndex, 0);
    // Held to show later that Apply keeps this very window and gives it the new item.
    const std::shared_ptr<ItemPropertyEditor> window = board.itemEditors[0];
    const ISpyItemPtr old = board.objects[0];
    const auto texts = old->texts;

    // The typing and the pick list's answer reach the selected window only.
    Message typed("SetEValue");
    typed.getVariables().setString("name", "x");
    typed.getVariables().setString("value", "17");
    // The message does not say which item it is for; the board passes it to the window of the
    // selected one.
    board.AcceptMessage(typed);
    Message picked("OnSelectInCombobox", "group");
    picked.getVariables().setString("value", "Nails");
    board.AcceptMessage(picked);
    // Row 2 is "x". The file still has its 30 from the level, while the saw's window has taken 17.
    EXPECT_EQ(board.itemEditors[1]->rows[2].property.value, "30") << "the file's window is untouched";

    // The button's position is relative to its window, which stands at (200, 100).
    const IPoint apply(200 + window->applyButton.position.x, 100 + window->applyButton.position.y);
    board.MouseDown(apply);
    // Pressed and released at the same point, which makes it a click on the button.
    board.MouseUp(apply);
    ASSERT_NE(board.objects[0], old) << "Apply rebuilt the item: " << logged();
    // The typed x has replaced 10, and y keeps the 20 of the file.
    EXPECT_EQ(board.objects[0]->GetTopLeft(), IPoint(17, 20));
    const char* group = board.objects[0]->element.Attribute("group");
    // The attribute may be absent and its pointer null, and then the comparison gets an empty
    // string.
    EXPECT_STREQ(group ? group : "", "Nails");
    EXPECT_EQ(board.objects[0]->texts, texts) << "both languages keep every name";
    EXPECT_EQ(board.itemEditors[0], window);
    EXPECT_EQ(window->item, board.objects[0]) << "the window shows the new item";
    // The saw was rebuilt, so the vice has to be bound to the new one here as well.
    EXPECT_EQ(board.objects[3]->parent, board.objects[0]);

    // A copy gets a window of its own, showing the copy.
    command("InsertObject", true);
    // The copy goes in at place 0 with a new window, and the window known so far moves to 1
    // together with the original. Windows and items must keep the same order, as the board finds a
    // window by the item's index.
    ASSERT_EQ(board.itemEditors.size(), 5u);
    EXPECT_EQ(board.itemEditors[0]->item, board.objects[0]);
    EXPECT_NE(board.itemEditors[0], window);
    EXPECT_EQ(board.itemEditors[1], window);
}

} // namespace
