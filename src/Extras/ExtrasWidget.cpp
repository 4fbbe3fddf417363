/*
 * Builds the menu from its settings file on "Init" and then shares out each event among the items,
 * the icons and the back button. Items only draw, move and follow the mouse; icons also take
 * presses, releases and the "Appear" and "Reset" messages. A "press" message under one of three
 * names is looked up in links by its publisher and opened. Pausing stops Update alone; drawing and
 * the mouse go on.
 */
#include "Extras/ExtrasWidget.h"

#include <algorithm>
#include <cstdio>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Extras/DataLink.h"
#include "GUI/WidgetReports.h"
#include "Interface/WideScreen.h"
#include "Platform/Memory.h"
#include "Render/Font.h"
#include "Render/Texture.h"
#include "Scene/DescriptionFile.h"

namespace {

constexpr const char* kLogTitle = "ExtrasWidget";
constexpr int kReloadKey = 114; // 'r'

bool devMode() { return gameInfo && gameInfo->getBool("DevMode"); }

} // namespace

ExtrasWidget::ExtrasWidget(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_, element)
{
    frame.Load();
}

ExtrasWidget::ExtrasWidget(const std::string& name_, const TiXmlElement* element) : GUI::Widget(name_, element)
{
    frame.Load();
}

ExtrasWidget::~ExtrasWidget() = default;

void ExtrasWidget::LoadSettings()
{
    DescriptionFile document(kSettingsFile, kLogTitle);
    const Core::XmlNode* root = document.root();
    if (!root) {
        Core::LogError(kLogTitle, std::string(kSettingsFile) + ": the menu stays as it was");
        // Never a menu without its way back.
        if (!backButton)
            buildBackButton();
        return;
    }
    items.clear();
    icons.clear();
    for (const Core::XmlNode* e = root->first_node("Item"); e; e = e->next_sibling("Item")) {
        const std::string type = Core::GetStringAttr(e, "type");
        // Icons go into their own list, since they need the press and message calls; for other
        // types a null from Create leaves the entry out.
        if (type == "ExtrasIcon")
            icons.push_back(std::make_shared<ExtrasIcon>(e, this));
        else if (auto item = BonusItem::Create(e, this))
            items.push_back(item);
    }
    if (const Core::XmlNode* list = root->first_node("LinkSettings"))
        for (const Core::XmlNode* link = list->first_node("Link"); link; link = link->next_sibling("Link"))
            links[Core::GetStringAttr(link, "name")] = Core::GetStringAttr(link, "path");
    buildBackButton();
}

void ExtrasWidget::buildBackButton()
{
    // The old button is destroyed before its successor of the same name is made; the assignment
    // alone would have both alive for a moment.
    backButton.reset();
    backButton = MakeFrameBackButton("BonusBack", this);
}

void ExtrasWidget::openLink(const std::string& linkName) const
{
    // The index operator cannot be used on a const map and would add an empty path for an unknown
    // name; with find such a name does nothing.
    auto it = links.find(linkName);
    if (it != links.end())
        OpenDataLink(kLogTitle, it->second);
}

// The two numbers count in steps of 1024, not 1000: 1,572,864 bytes are 1536 K, shown as "1 512K".
// The second part can therefore run from 000 to 1023.
std::string ExtrasWidget::UsedMemoryLine(std::uint64_t bytes)
{
    const std::uint64_t kib = bytes / 1024;
    char rest[32];
    std::snprintf(rest, sizeof rest, "%03u", unsigned(kib % 1024));
    return "Used memory: " + std::to_string(kib / 1024) + " " + rest + "K";
}

void ExtrasWidget::AcceptMessage(const Message& message)
{
    if (message.is("Init")) {
        LoadSettings();
    } else if (message.is("Appear")) {
        for (auto& icon : icons)
            icon->Appear();
    } else if (message.is("Reset")) {
        for (auto& icon : icons)
            icon->Reset();
    } else if (message.getData() == "press" &&
               (message.is("Wallpapers") || message.is("Soundtracks") || message.is("Screensaver"))) {
        openLink(message.getPublisher());
    } else if (message.is("StartPause")) {
        paused = true;
    } else if (message.is("EndPause")) {
        paused = false;
    } else if (message.is("KeyPress") && devMode()) {
        if (Core::StringToInt(message.getData()) == kReloadKey) {
            LoadSettings();
            // The reload made new icons that have not had an "Appear", so it is passed on to them
            // here.
            AcceptMessage(Message("Appear"));
        }
    }
}

void ExtrasWidget::Draw()
{
    // Later calls paint over earlier ones: sorted items, then icons, frame, bars and back button,
    // with the developer line on top.
    std::sort(items.begin(), items.end(), DrawsBefore);
    for (auto& item : items)
        item->Draw();
    for (auto& icon : icons)
        icon->Draw();
    frame.Draw();
    DrawWideScreenBars();
    if (backButton)
        backButton->Layout(IPoint(0, 0), 1.0f);
    if (devMode()) {
        Platform::ProcessMemory memory;
        Platform::ReadProcessMemory(memory);
        Render::SetCurrentFont("EnterPlayerName");
        Render::PrintStringAt(20, 20, UsedMemoryLine(memory.residentBytes), 1.0f, 0, false, false);
    }
}

void ExtrasWidget::Update(float dt)
{
    if (paused)
        return;
    for (auto& item : items)
        item->Update(dt);
    for (auto& icon : icons)
        icon->Update(dt);
    if (backButton)
        backButton->Update(dt);
}

void ExtrasWidget::MouseMove(IPoint point)
{
    for (auto& item : items)
        item->MouseMove(point);
    bool iconUnder = false;
    for (auto& icon : icons) {
        // Called outside the || so that every icon gets the move even after one is found under the
        // mouse.
        icon->MouseMove(point);
        iconUnder = iconUnder || icon->IsUnderMouse();
    }
    bool taken = false;
    if (backButton)
        backButton->MouseMove(point, &taken);
    if (iconUnder || (backButton && backButton->IsMouseOver()))
        GUI::SetCursorActive();
}

bool ExtrasWidget::MouseDown(IPoint point)
{
    for (auto& icon : icons)
        icon->MouseDown(point);
    // Icons get the press but have no say in the result: it is true only if the back button takes
    // it.
    return backButton && backButton->MouseDown(point);
}

void ExtrasWidget::MouseUp(IPoint point)
{
    for (auto& icon : icons)
        icon->MouseUp(point);
    if (backButton)
        backButton->MouseUp(point);
}
