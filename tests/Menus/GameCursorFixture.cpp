/*
 * Gives each cursor test a known set of pictures, settings and log in a folder of its own, and
 * reads the drawn result back as pixel counts. One table of pictures feeds the sheets, the
 * settings text and the expected colours, so the three agree. The suite writes the sheets once;
 * each test then enters the folder, writes fresh settings and loads a new cursor, and its teardown
 * undoes this in reverse.
 */
#include "GameCursorFixture.h"

#include <fstream>
#include <sstream>

#include <unistd.h>

#include "Core/Log.h"
#include "Support/RawPicture.h"

namespace fs = std::filesystem;

fs::path GameCursorTest::folder;

namespace {

} // namespace

const std::vector<CursorPicture>& CursorPictures()
{
    // Only red changes from frame to frame, so the largest value is 60 + 40 * 3 = 180 for the last
    // click frame, well inside a byte.
    static const std::vector<CursorPicture> pictures = {
        {"cursor_click", 4, {60, 20, 20}},     {"cursor_pointer", 2, {20, 200, 20}},
        {"cursor_take", 2, {20, 20, 200}},     {"cursor_finger", 2, {20, 200, 200}},
        {"cursor_gear", 2, {100, 100, 20}},    {"cursor_hammer", 2, {100, 20, 150}},
        {"cursor_forbidden", 2, {20, 100, 60}},
    };
    return pictures;
}

Rgb FrameColour(const std::string& id, int frame)
{
    for (const CursorPicture& p : CursorPictures())
        if (id == p.id)
            return {p.colour0.r + 40 * frame, p.colour0.g, p.colour0.b};
    // An unknown id gets a colour that no pixel can have.
    return {-1, -1, -1};
}

std::string CursorElement(const std::string& id, int offsetX, float scale, const std::string& leaveOut)
{
    int frames = 2;
    for (const CursorPicture& p : CursorPictures())
        if (id == p.id)
            frames = p.frames;
    std::ostringstream xml;
    xml << "<Cursor";
    // The parts are looked up as substrings, so one string can leave out several, for example "id
    // scale".
    if (leaveOut.find("id") == std::string::npos)
        xml << " id=\"" << id << "\"";
    xml << " texture=\"" << id << ".png\"><frames width=\"16\" height=\"16\" count=\"" << frames
        << "\"/><playback fps=\"10\"/>";
    if (leaveOut.find("offset") == std::string::npos)
        xml << "<offset x=\"" << offsetX << "\" y=\"-16\"/>";
    if (leaveOut.find("scale") == std::string::npos)
        xml << "<scale scale=\"" << scale << "\"/>";
    xml << "</Cursor>\n";
    return xml.str();
}

std::string CursorSettings(const std::vector<std::string>& without, const std::string& extra)
{
    std::string xml = "<CursorSettings>\n";
    for (const CursorPicture& p : CursorPictures()) {
        bool left = false;
        for (const std::string& w : without)
            left = left || w == p.id;
        if (!left)
            xml += CursorElement(p.id, std::string(p.id) == "cursor_pointer" ? 2 : 0);
    }
    // The extra text comes after the standard elements, so a test can repeat an id that is already
    // there or supply one it left out.
    return xml + extra + "</CursorSettings>\n";
}

void GameCursorTest::SetUpTestSuite()
{
    DeviceTest::SetUpTestSuite();
    // The process id keeps test programs running at the same time apart; the removal below clears
    // what an earlier process with the same id left behind.
    folder = fs::temp_directory_path() / ("orchavel-cursor-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "textures");
    for (const CursorPicture& p : CursorPictures()) {
        const std::string id = p.id;
        WritePicture(*dev, (folder / (id + ".png")).string(), 16 * p.frames, 16,
                     [id](int x, int) { return OpaqueArgb(FrameColour(id, x / 16)); });
    }
    for (const char* name : {"cur_normal", "cur_active", "cur_press"})
        WritePicture(*dev, (folder / "textures" / (std::string(name) + ".png")).string(), 8, 8,
                     [](int, int) { return OpaqueArgb(kEngineNormal); });
}

void GameCursorTest::TearDownTestSuite()
{
    // With an error code the removal doesn't throw, so a failed cleanup can't fail the suite.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

void GameCursorTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUp());
    oldFolder = fs::current_path();
    // Has to come before Load, which finds the settings through the current folder.
    fs::current_path(folder);
    restartLog();
    writeSettings(CursorSettings());
    app = std::make_unique<Core::Application>(nullptr, 0, false, nullptr);
    app->saveFileInfo = false;
    app->customCursor = true;
    cursor = std::make_unique<MyCursor>();
    cursor->Load();
}

void GameCursorTest::TearDown()
{
    // The cursor goes before the application and the device it was created after.
    cursor.reset();
    app.reset();
    std::error_code ignored;
    fs::current_path(oldFolder, ignored);
    DeviceTest::TearDown();
}

void GameCursorTest::writeSettings(const std::string& text) const
{
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // following Load or Reload.
    std::ofstream(folder / "CursorSettings.xml", std::ios::binary) << text;
}

void GameCursorTest::restartLog() const { Core::globalLog.WriteHeader((folder / "log.htm").string(), true); }

std::string GameCursorTest::log() const
{
    std::ifstream in(folder / "log.htm");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int GameCursorTest::litIn(int x, int y, int width, int height) const
{
    std::vector<uint8_t> p;
    // Turns the bottom-based y into the top-based row that ReadPixels takes. A failed read gives
    // -1, which can't pass for an expected count, not even 0.
    if (!dev->ReadPixels(x, kScreenHeight - y - height, width, height, p))
        return -1;
    int lit = 0;
    // Four bytes per pixel, the fourth ignored; values up to 8 still count as black.
    for (std::size_t i = 0; i + 3 < p.size(); i += 4)
        if (p[i] > 8 || p[i + 1] > 8 || p[i + 2] > 8)
            ++lit;
    return lit;
}

void GameCursorTest::drawAlone(IPoint mouse)
{
    clear();
    cursor->Draw(mouse);
}
