#include "InterfaceTestSupport.h"

#include "App/GameTypeCreators.h"
#include "Core/WidgetFactory.h"
#include "Interface/CheckBox.h"
#include "Interface/HelpWindow.h"
#include "Interface/HandButtonWithBlick.h"
#include "Interface/ListBox.h"
#include "Interface/MyGuiButton.h"
#include "Interface/RandomTexture.h"
#include "Interface/SolidRect.h"
#include "Core/TempFolder.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/TextTable.h"
#include "Support/RawPicture.h"

ButtonHost::ButtonHost(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_, element)
{
    for (const Core::XmlNode* b = element ? element->first_node("button") : nullptr; b;
         b = b->next_sibling("button"))
        list.Add(HandButtonWithBlick::Load(b));
}

bool ButtonHost::MouseDown(IPoint point) { return list.MouseDown(point); }
void ButtonHost::MouseUp(IPoint point) { list.MouseUp(point); }

void ButtonHost::MouseMove(IPoint point)
{
    bool taken = false;
    list.MouseMove(point, &taken);
}

void ButtonHost::Update(float dt) { list.Update(dt); }
void ButtonHost::Draw() { list.Layout(IPoint(0, 0), 1.0f); }

void Recorder::AcceptMessage(const Message& message)
{
    seen.push_back(message.getPublisher() + "/" + std::to_string(message.getIntegerParam()));
}

void RegisterKitWords()
{
    WidgetFactory::Register("SolidRect", &CreateGameWidget<SolidRect>);
    WidgetFactory::Register("CheckBoxTarvesh", &CreateGameWidget<CheckBox>);
    WidgetFactory::Register("ListBoxTarvesh", &CreateGameWidget<ListBox>);
    WidgetFactory::Register("RandomTexture", &CreateGameWidget<RandomTexture>);
    WidgetFactory::Register("MyButton", &CreateGameWidget<MyGuiButton>);
    WidgetFactory::Register("HelpWindow", &CreateGameWidget<HelpWindow>);
    WidgetFactory::registerType<ButtonHost>("ButtonHost");
    WidgetFactory::registerType<Recorder>("Recorder");
}

void WhiteScreen(Render::RenderDeviceImpl& dev)
{
    dev.EnableTexturing(false);
    dev.SetBlendMode(3);
    dev.SetColorArgb(0xFFFFFFFFu);
    dev.SetAlphaTest(0);
    Render::DrawRectF(0, 0, kScreenWidth, kScreenHeight);
    dev.SetAlphaTest(1);
    dev.SetBlendMode(0);
    dev.EnableTexturing(true);
}

void FileHelpPictures(Render::RenderDeviceImpl& dev)
{
    const std::pair<const char*, uint32_t> arrows[] = {
        {"HelpArrow1", 0xFFFFFFFFu}, {"HelpArrow2", 0xFF00FF00u}, {"HelpArrow3", 0xFFFF0000u}, {"HelpArrow4", 0xFF0000FFu}};
    for (const auto& [id, argb] : arrows)
        FileDevicePicture(dev, id, 10, 10, [argb = argb](int, int) { return argb; });
    FileDevicePicture(dev, "HelpWindow", 64, 64, [](int, int) { return 0xFF404040u; });
}

namespace {

// A solid 32-bit TGA of w x h in one grey level.
std::string GreyTga(int w, int h, int grey)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = char(w);
    bytes[14] = char(h);
    bytes[16] = 32;
    for (int i = 0; i < w * h; ++i)
        bytes += std::string{char(grey), char(grey), char(grey), '\xFF'};
    return bytes;
}

} // namespace

void RegisterBlockFont(const std::string& name, int grey, int w, int h)
{
    if (Render::IsFontLoaded(name))
        return;
    static TempFolder* folder = new TempFolder;
    const std::string W = std::to_string(w), H = std::to_string(h);
    WriteAll(folder->file(name + ".tga"), GreyTga(w, h, grey));
    WriteAll(folder->file(name + ".fnt"), "info face=\"" + name + "\"\ncommon lineHeight=" + H + " base=" + H +
                                              " scaleW=" + W + " scaleH=" + H + " pages=1 packed=0\npage id=0 file=\"" +
                                              name + ".tga\"\nchars count=1\nchar id=65 x=0 y=0 width=" + W +
                                              " height=" + H + " xoffset=0 yoffset=0 xadvance=" + W +
                                              " page=0 chnl=0\n");
    Render::FontLoadRecord record;
    record.name = name;
    Render::Font::LoadFnt(record, folder->file(name), true, 0);
    Render::RegisterFont(record);
}

void LoadTexts(const std::vector<std::array<std::string, 3>>& rows)
{
    std::string xml = "<Workbook xmlns:ss='urn:schemas-microsoft-com:office:spreadsheet'><ss:Worksheet><Table>"
                      "<Row><Cell><Data>id</Data></Cell><Cell><Data>markup</Data></Cell>"
                      "<Cell><Data>English</Data></Cell></Row>";
    for (const auto& row : rows) {
        xml += "<Row>";
        for (const std::string& cell : row)
            xml += cell.empty() ? "<Cell/>" : "<Cell><Data>" + cell + "</Data></Cell>";
        xml += "</Row>";
    }
    xml += "</Table></ss:Worksheet></Workbook>";
    TempFolder folder;
    WriteAll(folder.file("texts.xml"), xml);
    EXPECT_TRUE(Render::TheTextTable().LoadTextTableXml(folder.file("texts.xml"), true));
}

WorkingFolder::WorkingFolder() : saved(std::filesystem::current_path())
{
    std::filesystem::current_path(folder.file(""));
}

WorkingFolder::~WorkingFolder() { std::filesystem::current_path(saved); }

std::vector<std::string> TakeReportsWithNumbers()
{
    std::vector<std::string> out;
    while (Core::messageManager.hasMessages()) {
        const Message m = Core::messageManager.popMessage();
        out.push_back(m.getPublisher() + "/" + m.getData() + "/" + std::to_string(m.getIntegerParam()));
    }
    return out;
}

namespace {

// Registers the file's layers, the kit's words known; the shown one, or
// null with a failure.
Layer* LoadKitLayers(const std::string& layersXml, const std::string& shown)
{
    RegisterKitWords();
    TempFolder folder;
    const std::string file = folder.file("layers.xml");
    WriteAll(file, layersXml);
    Core::guiManager.LoadLayers(file);
    EXPECT_TRUE(Core::guiManager.hasLayer(shown)) << "the file has no layer \"" << shown << "\"";
    return Core::guiManager.hasLayer(shown) ? Core::guiManager.getLayer(shown) : nullptr;
}

} // namespace

KitScreen::KitScreen(const std::string& layersXml, const std::string& shown)
    : LiveLayer(LoadKitLayers(layersXml, shown)), savedCursor(GUI::Widget::cursorHandler())
{
    GUI::Widget::setCursorHandler(&cursor);
}

KitScreen::~KitScreen()
{
    // The screen lets its layers go first, then the registry deletes them.
    screen.Clear();
    Core::guiManager.clear();
    GUI::Widget::setCursorHandler(savedCursor);
}
