// Properties and their rows: the checks of each value type, the optional
// marker, the stored value against what is typed (commit, reset, copy and
// paste), and the "selectable" row that asks the board for its list.
#include <filesystem>
#include <memory>

#include <rapidxml.hpp>

#include "Core/TempFolder.h"
#include "EditorsTestSupport.h"
#include "Editors/PropertyRowView.h"
#include "Platform/Keys.h"
#include "Render/Texture.h"
#include "SceneGraph/EffectLibrary.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/ToneSamples.h"

namespace {

// These keys are sent as negative codes: minus 67, the code of 'C', for copying and minus 86, the
// code of 'V', for pasting. Typed characters and Backspace (8) are sent positive.
const int kEscape = -27, kEnter = -13, kCopy = -67, kPaste = -86;

struct CheckCase {
    std::string type;
    std::string value;
    bool optional;
    int want;
};

// A value need not be a complete number: "-", "." and an empty text pass as float. A second point
// or a minus after a digit fails, and an int takes no point at all. The number rules do not touch
// string and group, so "1.2.3" is a valid string. An empty effect passes only when it is optional.
TEST(PropertyCheck, NumbersTakeDigitsOnePointAndALeadingMinus)
{
    const CheckCase cases[] = {
        {"float", "-1.5", false, PropertyRow::Valid},    {"float", "-", false, PropertyRow::Valid},
        {"float", ".", false, PropertyRow::Valid},       {"float", "", false, PropertyRow::Valid},
        {"float", "1.2.3", false, PropertyRow::Invalid}, {"float", "1-2", false, PropertyRow::Invalid},
        {"float", "1,5", false, PropertyRow::Invalid},   {"float", "\xD9\xA3", false, PropertyRow::Invalid},
        {"int", "-12", false, PropertyRow::Valid},       {"int", "", false, PropertyRow::Valid},
        {"int", "1.5", false, PropertyRow::Invalid},     {"int", "1a", false, PropertyRow::Invalid},
        {"string", "1.2.3", false, PropertyRow::Valid},  {"group", "-x-", false, PropertyRow::Valid},
        {"texture", "", true, PropertyRow::Valid},       {"effect", "", true, PropertyRow::Valid},
        {"sound", "", true, PropertyRow::Valid},         {"effect", "", false, PropertyRow::Invalid},
    };
    for (const CheckCase& c : cases) {
        PropertyRow row("p", c.type, c.value);
        // The constructor takes no optional flag, so it is set by hand. Load takes it from the
        // marker in the value.
        row.optional = c.optional;
        EXPECT_EQ(row.CheckValue(), c.want) << c.type << " '" << c.value << "'";
        // CheckValue both returns its result and keeps it in checkState, and the two must agree.
        EXPECT_EQ(row.checkState, c.want);
    }
}

TEST(PropertyCheck, LoadReadsTheOptionalMarkerAndTheSelectionList)
{
    // The marker "optionality_" stands at the front of the value. Load takes it off and sets the
    // optional flag, so nothing is left of the value here.
    std::string xml = "<r><item name='group' type='selectable' value='optionality_' selectable='group'/>"
                      "<item name='x' type='int' value='12'/></r>";
    rapidxml::xml_document<char> document;
    document.parse<0>(xml.data());
    const Core::XmlNode* first = document.first_node()->first_node("item");

    PropertyRow row;
    // Set to Invalid beforehand, so that Valid after Load shows that loading resets the state.
    row.checkState = PropertyRow::Invalid;
    row.Load(first);
    EXPECT_EQ(row.name, "group");
    EXPECT_EQ(row.type, "selectable");
    EXPECT_EQ(row.value, "");
    EXPECT_TRUE(row.optional);
    EXPECT_EQ(row.selectList, "group");
    EXPECT_EQ(row.checkState, PropertyRow::Valid);

    // The same row is loaded a second time. The second item has neither marker nor list, so what
    // the first one left in optional and selectList must be cleared.
    row.Load(first->next_sibling("item"));
    EXPECT_EQ(row.value, "12");
    EXPECT_FALSE(row.optional);
    EXPECT_EQ(row.selectList, "");
    EXPECT_TRUE(row.SetValue("1x")) << "a failing value is kept";
    EXPECT_EQ(row.value, "1x");
    EXPECT_EQ(row.checkState, PropertyRow::Invalid);
}

TEST(PropertyCheck, AnEffectIsValidOnlyWhenTheLibraryHasIt)
{
    TempFolder folder;
    WriteAll(folder.file("effects.xml"), "<Effects version='2'><Effect name='Sparkle'><ParticleSystem name='n' "
                                         "numOfParticles='2' lifeInitial='1' startTime='1'/></Effect></Effects>");
    // The library is shared by the whole process. It is emptied before, so that effects of other
    // tests cannot decide the result, and again at the end, so that Sparkle does not stay behind.
    EffectLibrary::Instance().clear();
    ASSERT_TRUE(EffectLibrary::Instance().loadXml(folder.file("effects.xml"), "PropertyCheck"));
    EXPECT_EQ(PropertyRow("e", "effect", "Sparkle").CheckValue(), PropertyRow::Valid);
    EXPECT_EQ(PropertyRow("e", "effect", "Nothing").CheckValue(), PropertyRow::Invalid);
    EffectLibrary::Instance().clear();
}

TEST(PropertyCheck, ASoundIsValidWhenItPlaysAndIsStoppedAtOnce)
{
    // A working device is required first. Otherwise a sound that does not play would say nothing
    // about its name.
    ASSERT_TRUE(MM::IsDeviceOk());
    ASSERT_TRUE(RegisterTone("Chime", 2.0));
    // Silences whatever still plays, so that a voice found below could come only from the check.
    // The tone lasts two seconds and would still be heard there if the check did not stop it.
    MM::Manager::Instance().Stop();
    EXPECT_EQ(PropertyRow("s", "sound", "Chime").CheckValue(), PropertyRow::Valid);
    EXPECT_TRUE(VoiceIds().empty()) << "the check leaves nothing playing";
    EXPECT_EQ(PropertyRow("s", "sound", "no_such_sample").CheckValue(), PropertyRow::Doubtful)
        << "a sound that does not play";
}

// Texture ids are looked up by the board, which stands a picture of its own
// in for an id without one.
class TextureCheck : public DeviceTest
{
protected:
    // The device must be up before pictures can be written with it. The working directory moves
    // into the temporary folder because the level's texture folder is given as a relative path,
    // and the old directory is remembered for TearDown.
    void SetUp() override
    {
        DeviceTest::SetUp();
        saved = std::filesystem::current_path();
        std::filesystem::current_path(folder.file(""));
        std::filesystem::create_directories(folder.file("Level7"));
        WritePicture(*dev, folder.file("Level7/spoon.png"), 4, 6, [](int, int) { return 0xFFFFFFFFu; });
        WritePicture(*dev, folder.file("stand-in.png"), 4, 4, [](int, int) { return 0xFFFFFFFFu; });
        levelTextureFolder = "Level7\\";
    }
    void TearDown() override
    {
        // The textures and the board are let go while the device still exists, since the base
        // TearDown comes last. The board may already be null, as the test below drops it itself.
        if (board)
            board->looseTextures.clear();
        board.reset();
        levelTextureFolder.clear();
        std::filesystem::current_path(saved);
        DeviceTest::TearDown();
    }
    static int Check(const std::string& id) { return PropertyRow("t", "texture", id).CheckValue(); }
    int assertions() const { return state.info.getLocalInt("NumOfAssert", 0); }

    TempFolder folder;
    std::filesystem::path saved;
    ScopedGameInfo state;
    // Held by pointer so that a test can go on without a board. Check never receives it, so the
    // property has to find the board by itself.
    std::unique_ptr<RecordingBoard> board = std::make_unique<RecordingBoard>();
};

TEST_F(TextureCheck, AnIdWithoutAPicturePassesOnTheBoardsStandInAndFailsOnlyWithoutOne)
{
    EXPECT_EQ(Check("missing"), PropertyRow::Invalid) << "a board with no picture to stand in";

    // From here on the board has a picture to stand in, which turns "missing" from Invalid to
    // Valid.
    board->looseTextures["plate"] = Render::Texture::TextureFromPath("stand-in.png", true, 16);
    EXPECT_EQ(Check("spoon"), PropertyRow::Valid) << "found in the level's folder";
    EXPECT_EQ(Check("plate"), PropertyRow::Valid);
    // The count is compared with its value just before the check, because earlier checks may have
    // raised it already.
    const int before = assertions();
    EXPECT_EQ(Check("missing"), PropertyRow::Valid) << "the item shows the board's stand-in";
    EXPECT_EQ(assertions(), before + 1) << "the board reports the id it has no picture for";

    // Without a board only the level's folder can tell.
    board->looseTextures.clear();
    board.reset();
    // Without a board, even a picture that is found in the level's folder earns only Doubtful.
    EXPECT_EQ(Check("spoon"), PropertyRow::Doubtful);
    EXPECT_EQ(Check("missing"), PropertyRow::Invalid);
}

class RowTest : public EditorTest
{
protected:
    // The key state and the clipboard are static and outlive the row. Resetting them here also
    // works when a failed ASSERT has cut the test short with Ctrl still down.
    ~RowTest() override
    {
        Platform::SetVirtualKeyState(17, false);
        PropertyRowView::clipboard.clear();
    }
    // Sends the text one key at a time. The row must be active, as an idle one ignores keys.
    void type(const std::string& text)
    {
        for (char c : text)
            row.AcceptMessage(Key(c));
    }
    // The value box's corner is at (200, 300).
    PropertyRowView row{PropertyRow("scale", "float", "1.5"), IPoint(100, 300)};
};

TEST_F(RowTest, TypingChangesTheBoxUntilEnterStoresAndChecksIt)
{
    EXPECT_EQ(row.rect, IRect(200, 300, 100, 20));
    row.AcceptMessage(Key('9'));
    EXPECT_EQ(row.box.editText, "1.5") << "an idle row takes no keys";

    EXPECT_TRUE(row.MouseDown(IPoint(250, 310)));
    EXPECT_TRUE(row.active);
    // After this message typed characters go to the end of the text, so "1.5" and ".2" give
    // "1.5.2".
    row.box.AcceptMessage(Message("EndInsertion"));
    type(".2");
    EXPECT_EQ(row.box.editText, "1.5.2");
    EXPECT_EQ(row.property.value, "1.5") << "typing alone stores nothing";
    // Enter stores the text even though it fails the check, and the failure shows only in
    // checkState.
    row.AcceptMessage(Key(kEnter));
    EXPECT_EQ(row.property.value, "1.5.2");
    EXPECT_EQ(row.property.checkState, PropertyRow::Invalid);

    // Two Backspaces take "2" and "." off "1.5.2". "Commit" then stores and checks "1.5" just as
    // Enter did.
    row.AcceptMessage(Key(8));
    row.AcceptMessage(Key(8));
    row.AcceptMessage(Message("Commit"));
    EXPECT_EQ(row.property.value, "1.5");
    EXPECT_EQ(row.property.checkState, PropertyRow::Valid);
}

TEST_F(RowTest, EscapeAndResetValueDropWhatWasTyped)
{
    row.MouseDown(IPoint(250, 310));
    row.box.AcceptMessage(Message("EndInsertion"));
    type("77");
    row.AcceptMessage(Key(kEscape));
    EXPECT_EQ(row.box.editText, "1.5");
    type("8");
    row.AcceptMessage(Message("ResetValue"));
    EXPECT_EQ(row.box.editText, "1.5");
    EXPECT_EQ(row.property.value, "1.5");
}

TEST_F(RowTest, CtrlCCopiesTheStoredValueAndCtrlVReplacesIt)
{
    row.MouseDown(IPoint(250, 310));
    row.box.AcceptMessage(Message("EndInsertion"));
    // The box now reads "1.54" while the stored value is still "1.5", so the copy shows which of
    // the two it takes.
    type("4");
    Platform::SetVirtualKeyState(17, true);
    row.AcceptMessage(Key(kCopy));
    EXPECT_EQ(PropertyRowView::clipboard, "1.5") << "the stored value, not the typing";
    row.AcceptMessage(Key('7'));
    EXPECT_EQ(row.box.editText, "1.54") << "other keys are swallowed while Ctrl is held";

    PropertyRowView other(PropertyRow("angle", "float", "0"), IPoint(100, 200));
    // The clipboard is static, so a value copied in one row can be pasted into another. The target
    // must be active, and Ctrl is still held from above. Pasting stores the value at once, without
    // Enter.
    other.setActive(true);
    other.AcceptMessage(Key(kPaste));
    EXPECT_EQ(other.property.value, "1.5");
    EXPECT_EQ(other.box.editText, "1.5");
}

TEST_F(RowTest, StoredValueMessagesReachTheRowTheyName)
{
    Message set("SetEValue", "only_general");
    set.getVariables().setString("name", "scale");
    set.getVariables().setString("value", "x");
    row.AcceptMessage(set);
    // The message changes the stored value and the box but leaves checkState alone. "x" in a float
    // row therefore stays Valid until "CheckValue" arrives.
    EXPECT_EQ(row.property.value, "x");
    EXPECT_EQ(row.box.editText, "x");
    EXPECT_EQ(row.property.checkState, PropertyRow::Valid) << "no new check";
    row.AcceptMessage(Message("CheckValue"));
    EXPECT_EQ(row.property.checkState, PropertyRow::Invalid);

    Message other("SetEValue");
    other.getVariables().setString("name", "angle");
    other.getVariables().setString("value", "3");
    row.AcceptMessage(other);
    row.AcceptMessage(Message("SetEValue")); // no variables at all
    EXPECT_EQ(row.property.value, "x");

    PropertyRowView id(PropertyRow("objectId", "string", ""), IPoint(0, 0));
    id.AcceptMessage(Message("PasteObjectId", "cup_1"));
    EXPECT_EQ(id.property.value, "") << "only the edited row takes an id";
    id.setActive(true);
    id.AcceptMessage(Message("PasteObjectId", "cup_1"));
    EXPECT_EQ(id.property.value, "cup_1");
    row.setActive(true);
    row.AcceptMessage(Message("PasteObjectId", "cup_1"));
    EXPECT_EQ(row.property.value, "x") << "a float row takes no ids";
}

TEST_F(RowTest, AReleaseOnTheValueOrItsLongerTextMakesTheRowTheEditedOne)
{
    // Each letter is 8 wide, so the text reaches from x 200 to 360. A release at 350 lies past the
    // box's end at 300 but still on the text. One at 150 is left of the value and ends the
    // editing.
    row.SetValueText(std::string(20, 'A')); // 160 wide, past the 100 of the box
    row.MouseUp(IPoint(350, 310));
    EXPECT_TRUE(row.active);
    row.MouseUp(IPoint(150, 310)); // on the name
    EXPECT_FALSE(row.active);
    EXPECT_FALSE(row.MouseDown(IPoint(250, 330)));
}

TEST_F(RowTest, ASelectableRowNeverActivatesAndAlwaysReachesTheBoard)
{
    RecordingBoard board;
    // The second round has an empty list name, and the board must be asked all the same.
    for (const std::string list : {"group", ""}) {
        PropertyRow property("group", "selectable", "");
        property.selectList = list;
        PropertyRowView selectable(property, IPoint(0, 100));
        EXPECT_TRUE(selectable.MouseDown(IPoint(150, 110)));
        EXPECT_FALSE(selectable.active);
        selectable.MouseUp(IPoint(150, 110));
        EXPECT_FALSE(selectable.active) << "nor after the release";
        ASSERT_FALSE(board.received.empty());
        EXPECT_TRUE(board.received.back().is("OnClickSelectRect", list));
    }
    // Two clicks, two messages: press and release together reach the board once, not twice.
    EXPECT_EQ(board.received.size(), 2u);
}

} // namespace
