/*
 * Builds and drives interface widgets for the tests without the game around them. Layer text is
 * written to a temporary file and loaded into the global registry once the widget words are known,
 * and a screen object then shows one of the layers. While that screen lives, the widgets' static
 * cursor handler points at its counting cursor; its destructor empties the registry and puts the
 * former handler back. Other helpers pass input to hand buttons, turn messages into strings that
 * are easy to compare, and file plain pictures on the device.
 */
#include "InterfaceTestSupport.h"

#include "App/GameTypeCreators.h"
#include "Core/WidgetFactory.h"
#include "Interface/CheckBox.h"
#include "Interface/CheckList.h"
#include "Interface/HelpWindow.h"
#include "Interface/HandButtonWithBlick.h"
#include "Interface/ListBox.h"
#include "Interface/MyGuiButton.h"
#include "Interface/RandomTexture.h"
#include "Interface/SolidRect.h"
#include "Core/TempFolder.h"
#include "Render/Primitives.h"
#include "Support/RawPicture.h"

ButtonHost::ButtonHost(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_, element)
{
    // A null element gives a host without buttons.
    for (const Core::XmlNode* b = element ? element->first_node("button") : nullptr; b;
         b = b->next_sibling("button"))
        list.Add(HandButtonWithBlick::Load(b));
}

bool ButtonHost::MouseDown(IPoint point) { return list.MouseDown(point); }
void ButtonHost::MouseUp(IPoint point) { list.MouseUp(point); }

void ButtonHost::MouseMove(IPoint point)
{
    // The list reports through this flag whether a button took the move. It starts false on each
    // call and the answer is dropped here.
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
    WidgetFactory::Register("CheckList", &CreateGameWidget<CheckList>);
    WidgetFactory::registerType<ButtonHost>("ButtonHost");
    WidgetFactory::registerType<Recorder>("Recorder");
}

void WhiteScreen(Render::RenderDeviceImpl& dev)
{
    // With texturing off the rectangle gets the plain colour, whatever picture is bound. The
    // states set after the drawing are fixed values, not the ones found on entry.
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
    // The init-capture copies the colour into the lambda, because C++17 does not let a lambda
    // capture a structured binding by its plain name.
    for (const auto& [id, argb] : arrows)
        FileDevicePicture(dev, id, 10, 10, [argb = argb](int, int) { return argb; });
    FileDevicePicture(dev, "HelpWindow", 64, 64, [](int, int) { return 0xFF404040u; });
}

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
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the caller gets null.
    EXPECT_TRUE(Core::guiManager.hasLayer(shown)) << "the file has no layer \"" << shown << "\"";
    return Core::guiManager.hasLayer(shown) ? Core::guiManager.getLayer(shown) : nullptr;
}

} // namespace

// The base is built first, so the layers load while the former cursor handler is still set. The
// counting cursor takes over only in the body, once it has been constructed.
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
    // The handler is static and would outlive this object, so it must stop pointing at the member
    // cursor before that is destroyed.
    GUI::Widget::setCursorHandler(savedCursor);
}
