// The board editor as a developer meets it: the level's layer on the screen
// and every click and key arriving through the engine's input state, the
// way the window hands them over. F2 turns it on; the selected item's window
// then takes typing into its rows, checks and stores them, asks the board
// for the pick list of a selectable row, and shows another type's rows.
#include "LevelLifeTestSupport.h"

#include "Core/InputState.h"
#include "Core/ScreenImpl.h"
#include "Editors/ItemPropertyEditor.h"
#include "Support/ScreenInput.h"

namespace {

const char* const kEditorSettings =
    "<ISpySettings><Types>"
    "<TypeDefault><item name='group' type='selectable' value='optionality_' selectable='group'/></TypeDefault>"
    "<Type name='General'><item name='objectId' type='string' value=''/>"
    "<item name='weight' type='float' value='1.5'/>"
    "<item name='group' type='selectable' value='optionality_' selectable='group'/></Type>"
    "<Type name='Phone'><item name='freq' type='int' value='30'/></Type>"
    "</Types></ISpySettings>";

// Where the item's window stands on the screen.
const IPoint kWindow(400, 500);

class BoardEditorInput : public LevelLife
{
protected:
    void SetUp() override
    {
        LevelLife::SetUp();
        state.info.setBool("DevMode", true);
        showGeneralWindow = true;
        moveObjectMode = false;
        std::filesystem::create_directories("Textures/ISpy");
        WritePicture(*dev, "Textures/ISpy/p.png", 4, 4, [](int, int) { return ~0u; });
        write("ISpySettings.xml", kEditorSettings);
        write("levels/Shed.xml", "<level><objects>"
                                 "<picture textureId='p' x='10' y='20' objectId='saw'><text1 value='Saw'/></picture>"
                                 "<picture textureId='p' x='30' y='40' objectId='file'><text1 value='File'/>"
                                 "</picture></objects></level>");
        Layer* pickLayer = new Layer("Combobox1");
        pickList = new RecordingWidget("Combobox1");
        pickLayer->addWidget(pickList);
        Core::guiManager.addLayer(pickLayer);

        board().LoadEditorSettings();
        shed.id = "Shed";
        shed.path = "levels/Shed.xml";
        board().InitForEditor(&shed);
        LevelState = LevelState::Playing;
        ItemPropertyEditor::windowPosition = math::Vector3(float(kWindow.x), float(kWindow.y), 0.0f);

        Core::screen.pushLayer("ISpyField");
        HandInputToScreen();
    }
    void TearDown() override
    {
        Core::inputState.setListener(nullptr);
        Core::inputState.reset();
        Core::screen.popLayer();
        ISpyEditorMode = false;
        editorButtons.clear();
        propertyTypes.clear();
        LevelLife::TearDown();
    }

    ISpyField& board() { return widget->field; }
    ItemPropertyEditor& window() { return *board().itemEditors.at(std::size_t(board().selectedIndex)); }
    PropertyRowView& row(std::size_t i) { return window().rows.at(i); }
    std::vector<std::string> rowNames()
    {
        std::vector<std::string> names;
        for (const PropertyRowView& r : window().rows)
            names.push_back(r.property.name);
        return names;
    }

    // x and y on the virtual screen, y upward; the window's y runs down.
    static void click(IPoint p)
    {
        Core::inputState.OnMouse(p.x, 767 - p.y);
        Core::inputState.OnLeftButtonDown();
        Core::inputState.OnLeftButtonUp();
    }
    // Keys as the window procedure passes them: key-downs negated, characters as they are.
    static void type(const std::vector<int>& codes)
    {
        for (int code : codes)
            Core::inputState.OnKeyPress(code);
    }
    // Row i's value box.
    static IPoint onRow(int i) { return kWindow + IPoint(150, -20 * (i + 1) + 10); }

    LevelInfo shed;
    RecordingWidget* pickList = nullptr; // its layer's
};

TEST_F(BoardEditorInput, ARowIsTypedIntoCheckedAndStoredThroughRealInput)
{
    type({-113});
    ASSERT_TRUE(ISpyEditorMode) << "F2 through the screen";
    ASSERT_EQ(board().selectedIndex, 0);
    ASSERT_EQ(rowNames(), (std::vector<std::string>{"objectId", "weight", "group"}))
        << "the plain section's rows, without the defaults";
    EXPECT_EQ(row(1).property.value, "1.5");

    click(onRow(1));
    ASSERT_TRUE(row(1).active);
    // End would move the item back a place on the board: the caret goes
    // to the end of the text with the arrow key.
    type({-39, -39, -39, '.', '2'});
    EXPECT_EQ(row(1).box.editText, "1.5.2");
    EXPECT_EQ(row(1).property.value, "1.5") << "nothing stored before Enter";
    type({-13, 13});
    EXPECT_EQ(row(1).property.value, "1.5.2");
    EXPECT_EQ(row(1).property.checkState, PropertyRow::Invalid);

    type({8, 8, -13});
    EXPECT_EQ(row(1).property.value, "1.5");
    EXPECT_EQ(row(1).property.checkState, PropertyRow::Valid);
    EXPECT_EQ(board().selectedIndex, 0) << "typing moved no item";

    click(onRow(2));
    EXPECT_FALSE(row(1).active) << "a click elsewhere ends the editing";
    EXPECT_FALSE(row(2).active) << "the selectable row never becomes the edited one";
    ASSERT_FALSE(pickList->received.empty()) << "the board offers its pick list of groups";
    EXPECT_TRUE(pickList->received[0].is("Init"));
    EXPECT_EQ(pickList->received[0].getVariables().getString("command"), "group");
}

TEST_F(BoardEditorInput, TheTypeChooserShowsAnotherTypesRowsWithTheDefaults)
{
    type({-113});
    ASSERT_TRUE(ISpyEditorMode);
    ASSERT_EQ(window().typeChooser.options.size(), 1u) << "every section but the plain one";

    click(kWindow + IPoint(185, 10));
    ASSERT_TRUE(window().typeChooser.open);
    click(kWindow + IPoint(185, -5));
    EXPECT_FALSE(window().typeChooser.open);
    EXPECT_EQ(window().itemType, "Phone");
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"objectId", "weight", "group", "freq", "group"}))
        << "the defaults join every type but the plain one";
    EXPECT_EQ(row(3).property.value, "30");
}

} // namespace
