// The controls as a player reaches them: the developer layer of the editors
// pushed on the screen over a board of the test's own, with clicks and keys
// arriving through the engine's input state.
#include <filesystem>

#include <rapidxml.hpp>

#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/Layer.h"
#include "Core/ScreenImpl.h"
#include "Core/TempFolder.h"
#include "EditorsTestSupport.h"
#include "Editors/EditorControlsWidget.h"

namespace {

// Drives one EditorControlsWidget through the global input state and checks the rows it shows. The
// fixture writes these settings into a temporary folder that becomes the working directory, builds
// the widget in a layer and pushes that layer, so both tests start with the General rows. Clicks
// and keys go from Core::inputState to Core::screen; results are read from the widget and from the
// messages the board recorded.
const char* const kSettings =
    "<ISpySettings><Types>"
    "<TypeDefault><item name='group' type='selectable' value='optionality_' selectable='group'/></TypeDefault>"
    "<Type name='General'><item name='scale' type='float' value='1.5'/>"
    "<item name='group' type='selectable' value='optionality_' selectable='group'/></Type>"
    "<Type name='Phone'><item name='freq' type='int' value='30'/></Type>"
    "</Types></ISpySettings>";

class EditorLayer : public EditorTest
{
protected:
    EditorLayer() : saved(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder.file(""));
        WriteAll(folder.file("ISpySettings.xml"), kSettings);
        std::string xml = "<EditorControls name='EditorControls'/>";
        rapidxml::xml_document<char> document;
        // The parser works in place on xml, and both die with the constructor, so the node handed
        // to the widget is good only until then.
        document.parse<0>(xml.data());
        widget = new EditorControlsWidget("EditorControls", document.first_node());
        Layer* layer = new Layer("EditorControls");
        layer->addWidget(widget);
        Core::guiManager.addLayer(layer);
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
        Core::inputState.setListener(&Core::screen);
        Core::screen.pushLayer("EditorControls");
        widget->Update(0.01f);
    }
    ~EditorLayer() override
    {
        // The listener goes first, then the screen, and the manager that was given the layer last.
        // The working directory is restored before the folder member is destroyed.
        Core::inputState.setListener(nullptr);
        Core::inputState.reset();
        Core::screen.reset();
        Core::guiManager.clear();
        std::filesystem::current_path(saved);
    }
    // x and y in virtual-screen units, y upward.
    void click(int x, int y)
    {
        // Window y counts down from the top of the 768 high client area, so 700 goes in as 67.
        Core::inputState.OnMouse(x, 767 - y);
        Core::inputState.OnLeftButtonDown();
        Core::inputState.OnLeftButtonUp();
    }
    void type(const std::vector<int>& codes)
    {
        for (int code : codes)
            Core::inputState.OnKeyPress(code);
    }
    PropertyRowView& row(std::size_t i) { return widget->rows.at(i); }

    TempFolder folder;
    std::filesystem::path saved;
    RecordingBoard board;
    EditorControlsWidget* widget = nullptr;
};

TEST_F(EditorLayer, ARowIsTypedIntoCheckedAndCommittedThroughRealInput)
{
    ASSERT_EQ(widget->rows.size(), 2u) << "the plain kind's rows, without the defaults";
    EXPECT_EQ(row(0).property.name, "scale");
    EXPECT_EQ(row(0).rect, IRect(800, 690, 100, 20));

    click(850, 700);
    EXPECT_TRUE(row(0).active);
    type({-35, '.', '2'});
    EXPECT_EQ(row(0).box.editText, "1.5.2");
    EXPECT_EQ(row(0).property.value, "1.5");
    // Committing stores the text even though it is no float; only the check state tells that it
    // failed.
    type({-13, 13});
    EXPECT_EQ(row(0).property.value, "1.5.2");
    EXPECT_EQ(row(0).property.checkState, PropertyRow::Invalid);

    // The two 8s take the .2 off again, and the next commit renews both the value and the state.
    type({8, 8, -13});
    EXPECT_EQ(row(0).property.value, "1.5");
    EXPECT_EQ(row(0).property.checkState, PropertyRow::Valid);

    click(850, 678);
    EXPECT_FALSE(row(0).active) << "a click elsewhere ends the editing";
    EXPECT_FALSE(row(1).active) << "the selectable row never becomes the edited one";
    ASSERT_EQ(board.received.size(), 1u);
    EXPECT_TRUE(board.received[0].is("OnClickSelectRect", "group"));
}

TEST_F(EditorLayer, TheKindDropDownShowsAnotherKindsRows)
{
    click(20, 730);
    EXPECT_TRUE(widget->kinds.open);
    // TypeDefault is not offered, which leaves General and Phone of the three types.
    ASSERT_EQ(widget->kinds.options.size(), 2u);
    // Copied, because the click that follows closes the list it came from.
    const IRect phone = widget->kinds.options[1].rect;
    click(phone.x + 5, phone.y + 5);
    EXPECT_FALSE(widget->kinds.open);
    ASSERT_EQ(widget->rows.size(), 2u);
    EXPECT_EQ(row(0).property.name, "freq");
    EXPECT_EQ(row(1).property.name, "group") << "the defaults join every kind but the plain one";
}

} // namespace
