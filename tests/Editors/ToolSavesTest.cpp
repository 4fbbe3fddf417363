// Every developer tool that saves a data file, as a table: the tool reads
// its file, one edit is made with it and it saves. The data file itself then
// holds the edit and everything else as it was (an element, attribute or
// child the tool does not know of among it). With the data file's folder
// read-only the edit goes to the user folder's copy instead, the author is
// told once, and the data file keeps its bytes.
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "App/UserDataPath.h"
#include "Core/GlobalLogCapture.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/PlayerNotices.h"
#include "Editors/DataFileSave.h"
#include "Editors/GroupEditorWidget.h"
#include "Editors/LocalEditorWidget.h"
#include "EditorsTestSupport.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "ISpy/ISpyWidget.h"
#include "ISpy/LevelInfo.h"
#include "People/PersParent.h"
#include "Render/PackedTextures.h"
#include "Scene/ButterflyBirdFile.h"
#include "Support/ReadOnlyFolder.h"
#include "Support/TarArchive.h"
#include "Support/WorkingFolder.h"
#include "Vevez/VevezISpy.h"
#include "Vevez/VevezISpyField.h"
#include "Vevez/VevezISpyItem.h"
#include "WidgetKinds/KindsTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The document as TinyXML prints it, so that texts written by hand and by a
// save compare element by element.
std::string Printed(const std::string& xml)
{
    // Parsing and printing again removes differences in white space and quoting. TinyXML keeps the
    // attributes in the order of the document, so their order still counts in the comparison.
    TiXmlDocument document;
    document.Parse(xml.c_str());
    // A broken document becomes a text with the reason and the source, so the failed comparison
    // shows what was wrong with it.
    if (document.Error())
        return std::string("not XML: ") + document.ErrorDesc() + "\n" + xml;
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}

// ---- the level of the board editor and of the group, pair and localisation
// editors, which save through the board.

const char* const kLevelPath = "levels/Workshop.xml";

// Each parameter is the one place that one of the three tools changes: the saw's x, the second
// half of the pair and the saw's English name. The rest, such as the two notes and the hint, is
// the same before and after and must survive the save.
std::string Level(const std::string& sawX, const std::string& pair2, const std::string& sawName)
{
    return "<level version=\"2\">"
           "<note text=\"kept\" />"
           "<pairs><pair objectId1=\"saw\" objectId2=\"" + pair2 + "\" /></pairs>"
           "<groups><group name=\"Nails\" note=\"kept\"><numeral value=\"Nagel\" value2=\"Nail\" />"
           "<numeral value=\"Naegel\" value2=\"Nails\" /></group></groups>"
           "<objects>"
           "<picture textureId=\"p\" x=\"" + sawX + "\" y=\"20\" objectId=\"saw\" name=\"Saege\">"
           "<attributes /><text0 value=\"Saege\" /><text1 value=\"" + sawName + "\" /></picture>"
           "<picture textureId=\"p\" x=\"30\" y=\"40\" objectId=\"file\" angle=\"12\" name=\"Feile\">"
           "<hint x=\"3\" y=\"4\" /><attributes note=\"kept\" />"
           "<text0 value=\"Feile\" /><text1 value=\"File\" /></picture>"
           "<picture textureId=\"p\" x=\"50\" y=\"60\" objectId=\"nail_1\" group=\"Nails\" name=\"Nagel\">"
           "<attributes /><text0 value=\"Nagel\" /><text1 value=\"Nail\" /></picture>"
           "</objects></level>";
}

// The types serve the board's editor and the cell the group editor. There is no section for the
// localisation editor, and RenameTheSaw sends it the save command directly.
const char* const kEditorSettings =
    "<ISpySettings><Types><Type name='General'><item name='objectId' type='string' value=''/></Type></Types>"
    "<GroupEditor><cell x='900' y='100' width='40' height='20' command='cell_save_exit' text='S'/></GroupEditor>"
    "</ISpySettings>";

// The board of the level, its editor on, as F2 leaves it.
class EditedBoard
{
public:
    // The editor mode is switched on first, then the settings are read, then the level is loaded
    // from its path. The id and the path must be filled in before the board gets the level's
    // address.
    EditedBoard()
    {
        level.id = "Workshop";
        level.path = kLevelPath;
        ISpyEditorMode = true;
        board.LoadEditorSettings();
        board.InitForEditor(&level);
    }
    // The mode, the buttons, the property types, the text language and the GUI manager are global.
    // They are put back here so that the next tool does not start with what this one left.
    ~EditedBoard()
    {
        ISpyEditorMode = false;
        editorButtons.clear();
        propertyTypes.clear();
        board.ClearLevel();
        englishTexts = 1;
        Core::guiManager.clear();
    }
    // Gives a plain pointer to an item the board owns, or null when no object has this id. It must
    // not be used after the board is cleared or gone.
    ISpyItem* item(const std::string& objectId) const
    {
        for (const ISpyItemPtr& item : board.objects)
            if (item->objectId == objectId)
                return item.get();
        return nullptr;
    }
    void command(const std::string& name)
    {
        Message message("Command", name);
        message.getVariables().setBool("press", true);
        board.AcceptMessage(message);
    }

    // Declared before the board and so destroyed after it, because the board was given its
    // address.
    LevelInfo level;
    ISpyField board;
};

// An ASSERT in these edit functions leaves only the function, which is why they return void. The
// test body then goes on and reports the file that was not changed.
void MoveTheSaw()
{
    EditedBoard edited;
    ISpyItem* saw = edited.item("saw");
    ASSERT_NE(saw, nullptr);
    // The new x goes into the item's element, and "ApplyChange" makes the board take it over for
    // the selected object. Index 0 is the saw, the first picture of the level. Saving comes last,
    // so that the file gets 15 instead of 10.
    saw->element.SetAttribute("x", "15");
    edited.board.selectedIndex = 0;
    edited.board.AcceptMessage(Message("ApplyChange"));
    edited.command("SaveLevel");
}

void PairTheSawWithTheNail()
{
    EditedBoard edited;
    std::string xml = "<W name='EditGroup'/>";
    // The editor is built from a node of this document, so the text and the document are declared
    // before it and outlive it.
    rapidxml::xml_document<char> document;
    document.parse<0>(xml.data());
    GroupEditorWidget editor("EditGroup", static_cast<const Core::XmlNode*>(document.first_node()));
    // The editor does not read the pairs from the board. It is emptied and then filled with one
    // "AddItem" message per entry, each carrying the group's name and the entry's.
    editor.AcceptMessage(Message("Clear"));
    for (const auto& group : edited.board.GetGroup(0))
        for (const std::string& entry : group.second) {
            Message add("AddItem");
            add.getVariables().setString("group_name", group.first);
            add.getVariables().setString("item_name", entry);
            editor.AcceptMessage(add);
        }
    // Makes sure the pair of the level has arrived, with the file as the saw's partner, before the
    // partner is replaced.
    ASSERT_EQ(editor.pairNames2.at(0), "file");
    editor.pairNames2.at(0) = "nail_1";
    editor.AcceptMessage(Message("Command", "cell_save_exit"));
}

void RenameTheSaw()
{
    EditedBoard edited;
    LocalEditorWidget names("Localization", static_cast<const Core::XmlNode*>(nullptr));
    names.AcceptMessage(Message("Init"));
    // The saw is the first object and has a single name, so it holds row 0. The nail belongs to a
    // group and has no row among the objects.
    ASSERT_FALSE(names.objectEnglish.empty());
    ASSERT_EQ(names.objectEnglish[0], "Saw");
    names.objectEnglish[0] = "Handsaw";
    names.AcceptMessage(Message("Command", "cell_save_exit"));
}

// ---- the vevez level editor.

std::string VevezLevels(const std::string& firstX)
{
    // Only the first item's x differs between the two texts. Its name stays "Thing100" even when x
    // is 120. The second level is not loaded by the edit, and it has to come through the save with
    // its unread child.
    return "<VevezISpy note=\"kept\"><spline_size><key value=\"1\" /><key value=\"1\" /></spline_size>"
           "<level name=\"Garden\" sound_find=\"x\" last_text=\"tLast\">"
           "<text_pos_0 x=\"1\" y=\"2\" />"
           "<item name=\"Thing100\" x=\"" + firstX + "\" y=\"100\" yBound=\"0\" type=\"Thing\" texID=\"TestPic\" "
           "angle=\"0\" size=\"1\" name_text=\"tNail1\" note=\"kept\"><remark text=\"kept\" /></item>"
           "<item name=\"Thing300\" x=\"300\" y=\"100\" yBound=\"0\" type=\"Thing\" texID=\"TestPic\" angle=\"0\" "
           "size=\"1\" name_text=\"tNail2\" />"
           "<other keep=\"me\" /></level>"
           "<level name=\"Nails\" sound_find=\"x\" last_text=\"tLast\"><unread keep=\"me\" /></level>"
           "</VevezISpy>";
}

void MoveTheFirstThing()
{
    VevezISpyField field;
    field.LoadLevel("Garden");
    ASSERT_EQ(field.loaded.size(), 2u);
    field.loaded[0]->x = 120.0f;
    // This key press is the save. Its code -120 and the new x of 120 have nothing to do with each
    // other.
    field.AcceptMessage(Message("KeyPress", "-120"));
    // The list is static and outlives the field, so it is emptied for the next test.
    VevezISpy::flyingItems.clear();
}

// ---- the garden's object editor (the collector's garden file) and the
// hall's.

// benchPause: the purchase's "buyPause" (none when empty); with a child, the
// well holds a bucket in its "Children".
std::string GardenFile(const std::string& wellX, const std::string& benchPause = "0.5", bool child = false)
{
    return "<Scene><Objects>"
           "<Object name=\"Well\" type=\"staticTexture\" x=\"" + wellX + "\" y=\"2\" yBound=\"3\" texID=\"\" "
           "note=\"kept\"><Old />" +
           std::string(child ? "<Children><Child name=\"Bucket\" type=\"staticTexture\" x=\"0\" y=\"0\" "
                               "yBound=\"0\" texID=\"\" /></Children>"
                             : "") +
           "</Object>"
           "<Object name=\"Pond\" x=\"5\" y=\"6\" yBound=\"0\" type=\"staticTexture\" texID=\"\" />"
           "</Objects><Purchases>"
           "<Purchase name=\"Bench\" hall=\"Table\"" +
           (benchPause.empty() ? std::string() : " buyPause=\"" + benchPause + "\"") +
           "><Specimen /><Specimen><Object name=\"Pond\" />"
           "</Specimen></Purchase>"
           "</Purchases><Winter><Object name=\"Snowman\" type=\"staticTexture\" /></Winter></Scene>";
}

void MoveTheWell()
{
    // The file under test is the one in the Premium folder, so the game is set to premium before
    // the garden is created.
    gameInfo->SetPremium(true);
    Garden garden("Garden", static_cast<const Core::XmlNode*>(nullptr));
    // The garden's first load reads "Purchases.xml", the same here.
    XmlText scene(GardenFile("1"));
    garden.LoadObjects(scene.root()->first_node("Objects"));
    garden.LoadPurchases(scene.root()->first_node("Purchases"));
    ASSERT_TRUE(garden.objects.count("Well"));
    // Move adds to the position: the well stands at 1, and 1 + 4 gives the 5 of the expected file.
    garden.objects.at("Well")->Move(4.0f, 0.0f);
    garden.SavePremiumPurchases();
}

// The bench's pause goes back to none, and the well's bucket is gone from
// the scene as it stands (the file still has it).
void ClearTheBenchPauseAndTheBucket()
{
    gameInfo->SetPremium(true);
    Garden garden("Garden", static_cast<const Core::XmlNode*>(nullptr));
    XmlText scene(GardenFile("1"));
    garden.LoadObjects(scene.root()->first_node("Objects"));
    garden.LoadPurchases(scene.root()->first_node("Purchases"));
    ASSERT_EQ(garden.purchases.size(), 1u);
    // A pause of 0 means none: the expected file has no "buyPause" attribute at all, rather than
    // one with the value 0.
    garden.purchases[0].buyPause = 0.0f;
    garden.SavePremiumPurchases();
}

// pause: the purchase's "buyPause" (none when empty); roofPause the same of
// the old roof.
std::string HallFile(const std::string& tableX, const std::string& pause = "0.5", const std::string& roofPause = "")
{
    return "<Hall><Objects>"
           "<Object name=\"Roof_old\" type=\"staticTexture\" x=\"" + tableX + "\" y=\"2\" yBound=\"3\" " +
           (roofPause.empty() ? std::string() : "buyPause=\"" + roofPause + "\" ") +
           "texID=\"\" note=\"kept\"><Glow keep=\"me\" /></Object>"
           "<Object name=\"Roof_new\" type=\"staticTexture\" x=\"5\" y=\"6\" yBound=\"0\" texID=\"\" />"
           "</Objects><Purchases>"
           "<Purchase name=\"Roof\"" +
           (pause.empty() ? std::string() : " buyPause=\"" + pause + "\"") +
           "><Specimen><Object name=\"Roof_old\" /></Specimen>"
           "<Specimen><Object name=\"Roof_new\" /></Specimen></Purchase>"
           "</Purchases><Sketch keep=\"me\" /></Hall>";
}

void MoveTheOldRoof()
{
    // The hall has its objects as soon as it is constructed, so nothing is loaded by hand as it is
    // for the garden. The roof moves from 1 to 1 + 10 = 11.
    Hall hall("Hall", static_cast<const Core::XmlNode*>(nullptr));
    GardenObject* roof = hall.FindObject("Roof_old");
    ASSERT_NE(roof, nullptr);
    roof->Move(10.0f, 0.0f);
    hall.SavePurchases();
}

// The roof purchase's pause and the old roof's own go back to none.
void ClearTheRoofPauses()
{
    Hall hall("Hall", static_cast<const Core::XmlNode*>(nullptr));
    GardenObject* roof = hall.FindObject("Roof_old");
    ASSERT_NE(roof, nullptr);
    ASSERT_EQ(hall.Purchases().size(), 1u);
    // Both pauses must have been read from the file first, or setting them to 0 would prove
    // nothing. 2.25 is exact in binary, so comparing it with == is sound.
    ASSERT_EQ(hall.Purchases()[0].buyPause, 2.25f);
    ASSERT_EQ(roof->buyPause, 2.25f);
    hall.Purchases()[0].buyPause = 0.0f;
    roof->buyPause = 0.0f;
    hall.SavePurchases();
}

// ---- the garden's point-set editor.

std::string PointSets(bool withStem)
{
    // Only the named point comes and goes. "Number" is "2" in both texts, so the save is expected
    // to leave it as it was when the stem is deleted.
    return "<Menu note=\"kept\"><Butterfly>"
           "<Points name=\"Bench\" Number=\"1\"><Point0 x=\"11\" y=\"12\" z=\"0\" x2=\"13\" y2=\"14\" z2=\"0\" />"
           "</Points>"
           "<Points name=\"Flower\" Number=\"2\" mood=\"calm\">"
           "<Point0 x=\"1\" y=\"2\" z=\"3\" x2=\"4\" y2=\"5\" z2=\"6\" />" +
           std::string(withStem ? "<Point1 name=\"Stem\" x=\"7\" y=\"8\" z=\"0\" x2=\"9\" y2=\"10\" z2=\"0\" />"
                                : "") +
           "</Points></Butterfly>"
           "<Birds><Points name=\"Roof\" Number=\"1\"><Point0 x=\"1\" y=\"1\" z=\"0\" x2=\"2\" y2=\"2\" z2=\"0\" />"
           "</Points><Perch keep=\"me\" /></Birds></Menu>";
}

void DeleteTheStem()
{
    Garden garden("Garden", static_cast<const Core::XmlNode*>(nullptr));
    garden.LoadButterflyBirdPoints();
    ASSERT_EQ(garden.butterflyPoints.size(), 2u);
    PointSet& flower = garden.butterflyPoints[1];
    ASSERT_EQ(flower.GetName(), "Flower");
    const int shown = flower.GetListIndex();
    // Count and RemovePoint work on the list chosen by the index. List 1 of the flower holds one
    // point, the stem, so it is point 0 there although the file calls it Point1. The index shown
    // before is put back ahead of the save.
    flower.SetListIndex(1);
    ASSERT_EQ(flower.Count(), 1);
    flower.RemovePoint(0);
    flower.SetListIndex(shown);
    garden.SaveButterflyBirdPoints();
}

// ---- the path and sound map editor.

std::string PathMap(bool cornerWalkable)
{
    // The corner is the last element of the first line, at (300, 10), and gains t="1" when it is
    // walkable. Around it stand a Node instead of an Elem, a foreign child and attributes that
    // only some of the elements have, all to be kept.
    return "<root note=\"kept\"><Line>"
           "<Node x=\"10\" y=\"10\" t=\"1\" numSound=\"3\" />"
           "<Elem x=\"20\" y=\"10\" t=\"1\" numPerson=\"2\" numSound=\"2\" mark=\"kept\" />"
           "<Mark text=\"kept\" />"
           "<Elem x=\"300\" y=\"10\" " + std::string(cornerWalkable ? "t=\"1\" " : "") + "numSound=\"3\" />"
           "</Line><Line>"
           "<Elem x=\"10\" y=\"200\" h=\"5\" t=\"1\" numSound=\"3\" />"
           "<Elem x=\"20\" y=\"200\" notUse=\"1\" numSound=\"1\" />"
           "<Elem x=\"300\" y=\"200\" t=\"1\" numSound=\"3\" />"
           "</Line></root>";
}

void OpenTheCorner()
{
    // The maps are shared between all users of the class. Fresh ones are put in before, so that
    // the map comes from this test's file, and again afterwards, so that no later test sees it.
    // The inner block ends the farmer's life before the second change.
    PersParent::Shared() = PersParent::SharedMaps();
    {
        PersParent farmer(PersParent::kPeople, true);
        Core::inputState.reset();
        // The press is one pixel off the corner in both directions and still picks it. The key
        // then makes it walkable. There is no separate save call: the file must hold the change by
        // the end of the block.
        farmer.EditorMouseDown(IPoint(299, 11));
        farmer.EditorMouseUp();
        farmer.EditorKey('a');
    }
    PersParent::Shared() = PersParent::SharedMaps();
}

// One row of the table. The file's path is relative to the working folder and serves three times:
// to write the file, to ask for its copy in the user folder, and as its name in the archive.
struct ToolSave
{
    const char* tool;
    const char* file;
    std::string before;
    std::string after;
    std::function<void()> editAndSave;
    // Files the tool reads beside its own.
    std::vector<std::pair<std::string, std::string>> beside;
};

// GoogleTest prints the parameter when a test fails. Without this it would show the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const ToolSave& save) { return out << save.tool; }

// Before and after come from the same function, so a row differs only in the arguments it names.
// This runs while the tests are being registered, before any fixture has made a folder, so it may
// build texts but not touch files.
std::vector<ToolSave> Tools()
{
    const std::pair<std::string, std::string> settings("ISpySettings.xml", kEditorSettings);
    return {
        {"BoardEditor", kLevelPath, Level("10", "file", "Saw"), Level("15", "file", "Saw"), MoveTheSaw, {settings}},
        {"PairEditor", kLevelPath, Level("10", "file", "Saw"), Level("10", "nail_1", "Saw"), PairTheSawWithTheNail,
         {settings}},
        {"LocalisationEditor", kLevelPath, Level("10", "file", "Saw"), Level("10", "file", "Handsaw"), RenameTheSaw,
         {settings}},
        {"VevezLevelEditor", "VevezISpy_Settings.xml", VevezLevels("100"), VevezLevels("120"), MoveTheFirstThing, {}},
        {"GardenObjectEditor", "Premium/Purchases.xml", GardenFile("1"), GardenFile("5"), MoveTheWell, {}},
        {"GardenPauseAndChildrenBackToNone", "Premium/Purchases.xml", GardenFile("1", "0.5", true),
         GardenFile("1", ""), ClearTheBenchPauseAndTheBucket, {}},
        {"HallObjectEditor", "Hall_Purchases.xml", HallFile("1"), HallFile("11"), MoveTheOldRoof, {}},
        {"HallPausesBackToNone", "Hall_Purchases.xml", HallFile("1", "2.25", "2.25"), HallFile("1", ""),
         ClearTheRoofPauses, {}},
        {"PointSetEditor", "Butterfly_Bird.xml", PointSets(true), PointSets(false), DeleteTheStem, {}},
        {"PathMapEditor", "Garden_PathMap.xml", PathMap(false), PathMap(true), OpenTheCorner, {}},
    };
}

// EditorTest is already a test class, so the parameter comes in through the interface. Three tests
// over ten rows make thirty cases, each with a folder of its own.
class ToolSaves : public EditorTest, public ::testing::WithParamInterface<ToolSave>
{
protected:
    void SetUp() override
    {
        fs::create_directories(folder.file("user"));
        // The user folder lies inside the working folder but apart from the data files, so a copy
        // there cannot be mistaken for the data file.
        UserDataPath = folder.file("user") + "/";
        const ToolSave& tool = GetParam();
        // Some files lie in a subfolder, such as "levels" or "Premium", which must exist before
        // the file can be written.
        fs::create_directories(fs::path(folder.file(tool.file)).parent_path());
        folder.write(tool.file, tool.before);
        for (const auto& file : tool.beside)
            folder.write(file.first, file.second);
        Core::PlayerNotices::Instance().Clear();
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
    }
    void TearDown() override
    {
        Core::PlayerNotices::Instance().Clear();
        Core::inputState.reset();
        UserDataPath.clear();
        // The archives opened from this test's folder must not serve the next test.
        Render::PackedTextures::ResetInstance();
    }

    std::string dataFile() const { return folder.file(GetParam().file); }
    // Asks the saving code itself for the path, so the tests do not depend on how the copy is
    // named.
    std::string copy() const { return DataFileSave::CopyPath(GetParam().file); }

    WorkingFolder folder;
    GlobalLogCapture log;
};

TEST_P(ToolSaves, TheDataFileTakesTheEditAndKeepsTheRest)
{
    const ToolSave& tool = GetParam();
    tool.editAndSave();
    // The whole document is compared, so this one line shows both that the edit arrived and that
    // nothing else was lost or added.
    EXPECT_EQ(Printed(ReadAll(dataFile())), Printed(tool.after)) << log.logged();
    EXPECT_FALSE(fs::exists(copy())) << "no copy while the data file can be written";
    EXPECT_TRUE(Core::PlayerNotices::Instance().Raised().empty());
    // Looks for temporary files of the save, in the folder of the data file alone and not in those
    // below it.
    for (const auto& entry : fs::directory_iterator(fs::path(dataFile()).parent_path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();
}

TEST_P(ToolSaves, AReadOnlyDataFolderSendsTheEditToTheUserFoldersCopyAndSaysSoOnce)
{
    const ToolSave& tool = GetParam();
    const std::string folderOfFile = fs::path(dataFile()).parent_path().string();
    {
        ReadOnlyFolder readOnly(folderOfFile,
                                {folder.file(""), fs::path(Core::globalLog.fileName()).parent_path().string()});
        // Where the folder stays writable, the tool would simply save to the data file. The test
        // is then skipped, as it could say nothing about the copy.
        if (!readOnly.holds())
            GTEST_SKIP() << "the folder cannot be made read-only for this test";
        tool.editAndSave();
    }
    // Compared byte for byte and not through Printed, because a file that was merely written again
    // with the same content would count as touched.
    EXPECT_EQ(ReadAll(dataFile()), tool.before) << "the data file keeps its bytes";
    ASSERT_TRUE(fs::exists(copy())) << log.logged();
    // The copy is a complete data file with the edit in it, not just the changed part.
    EXPECT_EQ(Printed(ReadAll(copy())), Printed(tool.after));

    const std::vector<std::string> told = Core::PlayerNotices::Instance().Raised();
    // An ASSERT, since the next lines read the first notice. It also fails when the author is told
    // twice.
    ASSERT_EQ(told.size(), 1u) << "told once";
    EXPECT_NE(told[0].find(copy()), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("Permission denied"), std::string::npos) << told[0];
    const std::string logged = log.logged();
    EXPECT_NE(logged.find("is saved to " + copy() + " instead"), std::string::npos) << logged;
}

// The same file, as an older build packed it: its root carries a mark.
std::string Archived(const std::string& xml)
{
    // The mark goes behind the root's name: "<Hall><Objects>" becomes "<Hall
    // archived="1"><Objects>". The text must begin with its root element, as a declaration in
    // front would get the mark instead. A save that started from the archive's copy would carry
    // the mark into the file and fail the comparison.
    std::string text = xml;
    const std::size_t name = text.find('<') + 1;
    text.insert(text.find_first_of(" >", name), " archived=\"1\"");
    return text;
}

TEST_P(ToolSaves, AnArchivesCopyOfTheFileNeitherUndoesTheEditNorTakesThePlaceOfTheFile)
{
    const ToolSave& tool = GetParam();
    const std::vector<unsigned char> tar = MakeTar({TarText(tool.file, Archived(tool.before))});
    // Built from the iterators, so that the zero bytes in the archive are kept and do not end the
    // text.
    folder.write("data.tar", std::string(tar.begin(), tar.end()));
    // A new instance has to be made after the archive is written, or it would not know of it. The
    // check below makes sure the archive really offers the file; without that the test could pass
    // with no archive in play.
    Render::PackedTextures::ResetInstance();
    ASSERT_TRUE(Render::PackedTextures::Instance().Exists(tool.file));
    tool.editAndSave();
    // The game reads the file on the disk: the edit is there, over the
    // file's own other values, and nothing of the archive's copy.
    EXPECT_EQ(Printed(ReadAll(dataFile())), Printed(tool.after)) << log.logged();
}

// The tool's name becomes the end of the test's name, so it must be unique in the table and
// consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryTool, ToolSaves, ::testing::ValuesIn(Tools()),
                         [](const ::testing::TestParamInfo<ToolSave>& info) { return info.param.tool; });

} // namespace
