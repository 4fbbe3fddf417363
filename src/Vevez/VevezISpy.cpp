// The vevez game's controller: its settings, the start of a level, the frame
// (the before-dialog's clock, the panel's slide) and the drawing and mouse.
// Its messages are in VevezISpyMessages.cpp.
#include "Vevez/VevezISpy.h"

#include <algorithm>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScreenImpl.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Render/FileAccess.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/DescriptionFile.h"
#include "Shop/Shop.h"
#include "Vevez/VevezISpyBox.h"
#include "Vevez/VevezISpyHole.h"
#include "Vevez/VevezISpyItem.h"
#include "math/MathUtils.h"

namespace {

const char* const kTitle = "VevezISpy";
const char* const kSettingsFile = "VevezISpy_Settings.xml";
const char* const kDialogFile = "DialogWindowBeforeISpy.xml";

// The panel's offset when hidden, and its slide per second.
constexpr float kHiddenY = -150.0f;
// A full slide takes a third of a second. Halfway through, the panel is drawn at an offset of -75.
constexpr float kSlideRate = 3.0f;

// The first child of the name; a missing one is logged, and its values
// read as empty and 0.
const Core::XmlNode* child(const Core::XmlNode* parent, const char* name)
{
    // A null parent is logged the same way as a missing element, so callers only need to test the
    // result.
    const Core::XmlNode* element = parent ? parent->first_node(name) : nullptr;
    if (!element)
        Core::LogError(kTitle, std::string(kSettingsFile) + " has no element \"" + name + "\"");
    return element;
}

// A text that is not set reads as empty, so the panel can be laid out before all its texts are
// known.
std::string wholeText(TText* text) { return text ? text->getText() : std::string(); }

} // namespace

// These members are shared by the whole program and outlive a controller; the destructor clears
// only `current`.
VevezISpy* VevezISpy::current = nullptr;
bool VevezISpy::editMode = false;
bool VevezISpy::dialogShown = false;
TText* VevezISpy::currentText = nullptr;
math::Vector3 VevezISpy::flyTarget(750.0f, 23.0f, 0.0f);
std::vector<std::shared_ptr<VevezISpyItem>> VevezISpy::flyingItems;
std::shared_ptr<VevezISpyBox> VevezISpy::box;
std::vector<std::shared_ptr<VevezISpyHole>> VevezISpy::holes;
SceneGraph::SplinePath<float> VevezISpy::sizeCurve;

void CallVevezISpyLogic(const Message& message) { ScriptCall("VevezISpyLogic", message); }

// The controller made last becomes the current one.
VevezISpy::VevezISpy(Shop* owner) : shop(owner) { current = this; }

VevezISpy::~VevezISpy()
{
    // When a newer controller has already taken over, destroying the older one must not clear the
    // pointer to it.
    if (current == this)
        current = nullptr;
}

// A missing or unreadable file leaves all earlier values in place and does not load the dialogs
// either. The panel's text is not laid out here: a new font or width shows from the next
// LayoutText on.
void VevezISpy::LoadSettings()
{
    if (!Render::FileExists(kSettingsFile)) {
        Core::LogError(kTitle, std::string(kSettingsFile) + " is missing: the vevez game keeps its settings");
        return;
    }
    const DescriptionFile document(kSettingsFile, kTitle);
    if (!document.root())
        return;
    if (const Core::XmlNode* settings = child(document.root(), "settings")) {
        panelPos = math::Vector3(Core::GetFloatAttr(settings, "x"), Core::GetFloatAttr(settings, "y"), 0.0f);
        panelTexture = Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(settings, "texture"));
        font = Core::GetStringAttr(settings, "font");
        if (const Core::XmlNode* words = child(settings, "text")) {
            findText = Core::ResourceManagerImpl::Instance().GetText(Core::GetStringAttr(words, "textId"));
            textPos = IPoint(Core::GetIntAttr(words, "x"), Core::GetIntAttr(words, "y"));
            width = Core::GetStringAttr(words, "width");
        }
        if (const Core::XmlNode* end = child(settings, "end_text"))
            endTextPos = IPoint(Core::GetIntAttr(end, "x"), Core::GetIntAttr(end, "y"));
    }
    // Stands outside the block above, so the dialogs are loaded even if the document has no
    // "settings" element.
    dialogPlayer.Load(shop, kDialogFile);
}

void VevezISpy::SetLastTexts(const std::string& id, const std::string& secondId)
{
    lastText = Core::ResourceManagerImpl::Instance().GetText(id);
    // An empty second id leaves `lastText2` as it was.
    if (!secondId.empty())
        lastText2 = Core::ResourceManagerImpl::Instance().GetText(secondId);
}

void VevezISpy::SetFindText(const std::string& id)
{
    findText = Core::ResourceManagerImpl::Instance().GetText(id);
    // The find text is part of the words on the panel, so they have to be built again.
    LayoutText();
}

// Does not lay the panel out again; the new text can appear there only at the next LayoutText.
void VevezISpy::SetEndText(const std::string& id) { endText = Core::ResourceManagerImpl::Instance().GetText(id); }

std::string VevezISpy::countText() const
{
    // The counter texts start at a count of 1, so a count of 3 takes entry 2: with the find text
    // "Find" and that entry "nails" the panel reads "Find 3 nails". A count of 0 would wrap to a
    // huge index and end at the fallback below. `activeNames` must be set, which LayoutText
    // checks.
    const std::size_t index = std::size_t(count - 1);
    if (index < activeNames->size())
        return wholeText(findText) + " " + Core::IntToString(count) + " " +
               wholeText((*activeNames)[index].GetText());
    // A level with fewer counter texts than items says what it says at the end.
    Core::LogError(kTitle, "level \"" + levelName + "\" has " + Core::IntToString(int(activeNames->size())) +
                               " counter texts for a count of " + Core::IntToString(count) +
                               ": the panel shows the end text");
    return wholeText(endText);
}

void VevezISpy::LayoutText()
{
    std::string words;
    // A count below 2 shows the current text without a number. A higher count without a list of
    // names leaves the words empty and the panel blank.
    if (count < 2)
        words = wholeText(currentText);
    else if (activeNames)
        words = countText();
    const std::string params = "width=" + width + " font=" + font + " align=center valign=center";
    text = TText(words, params, nullptr);
}

// Resets the level's state and leaves the dialog to Update: a timer of 0 starts it on the next
// frame, a positive one after that many seconds. The panel begins fully hidden.
void VevezISpy::Start(const std::string& name)
{
    wrongClicks = 0;
    levelName = name;
    itemsEmpty = false;
    timer = 0.0f;
    beforeDialog = name;
    waitingForHall = false;
    if (name == "Nails") {
        // The hall shakes first; its dialog follows 22 s after.
        timer = 22.0f;
        waitingForHall = true;
    }
    jar.SetMode("vevez_ispy");
    tellJarCursor("normal", true);
    panelState = PanelOut;
    slide = 0.0f;
    panelY = kHiddenY;
    // Sent after the fields above are set, so that whatever the script changes in answer is not
    // overwritten by the reset.
    CallVevezISpyLogic(Message("Init", name));
    // Reads the dialog's name after the script has run. A dialog of that name already in the
    // player is left running and counts as shown; another one is stopped.
    if (dialogPlayer.CurrentName() != beforeDialog) {
        dialogPlayer.Stop();
        dialogShown = false;
    } else {
        dialogShown = true;
    }
}

// The dialog's clock has three stages: waiting for the hall, during which the timer stands still,
// then counting down, then starting the dialog once.
void VevezISpy::Update(float dt)
{
    dialogPlayer.Update(dt);
    jar.Update(dt);
    if (waitingForHall) {
        if (Core::screen.isLayerOnScreen("Hall")) {
            // Cleared before the message is sent, so the earthquake is announced a single time and
            // the countdown begins with the next frame.
            waitingForHall = false;
            AcceptMessage(Message("EarthQuake"));
        }
    } else if (timer > 0.0f) {
        // Clamping gives exactly 0, which the comparison in the next branch relies on. With 0.2 s
        // left and a frame of 0.5 s the timer becomes 0, and the dialog starts in the following
        // frame.
        timer = std::max(0.0f, timer - dt);
    } else if (timer == 0.0f) {
        // A negative timer matches none of the branches, which keeps the dialog from starting
        // again until Start sets the timer anew.
        timer = -1.0f;
        if (!beforeDialog.empty())
            startDialog(beforeDialog, false);
    }
    updatePanel(dt);
    // Worked out after the slide has moved, so Draw uses this frame's offset.
    panelY = Lerp(kHiddenY, 0.0f, slide);
}

void VevezISpy::updatePanel(float dt)
{
    switch (panelState) {
    case PanelLeaving:
        // Once the slide is at 0 this no longer holds, so the shop is told a single time.
        if (slide > 0.0f) {
            slide -= kSlideRate * dt;
            // A slide that lands on 0 has left as well.
            if (slide <= 0.0f) {
                slide = 0.0f;
                // The level's name is cleared only after this call, so it is still set while the
                // shop handles the message.
                tellShop(Message("FinishVevezISpy"));
                levelName.clear();
            }
        }
        break;
    case PanelOut:
        // Slides out like a leaving panel, but the level goes on: the shop is told nothing and the
        // name stays.
        slide = std::max(0.0f, slide - kSlideRate * dt);
        break;
    case PanelIn:
        slide = std::min(1.0f, slide + kSlideRate * dt);
        break;
    default:
        break;
    }
}

void VevezISpy::Draw()
{
    Render::RenderDeviceInterface& dev = *Render::device;
    dev.PushMatrix();
    // This offset moves the panel and the jar together, while the panel's own position applies
    // only to its picture and text. Flying items and the dialog are drawn after both transforms
    // are undone, so they do not slide along.
    dev.Translate(math::Vector3(0.0f, panelY, 0.0f));
    dev.PushMatrix();
    dev.Translate(panelPos);
    if (panelTexture)
        panelTexture->Draw(0, 0);
    text.Draw(float(textPos.x), float(textPos.y));
    dev.PopMatrix();
    jar.Draw();
    dev.PopMatrix();
    // The items on their way to the panel, above it. A copy: an item's
    // drawing never changes the list, but the list may be replaced.
    const std::vector<std::shared_ptr<VevezISpyItem>> flying = flyingItems;
    for (const auto& item : flying)
        item->DrawFound();
    dialogPlayer.Draw();
}

void VevezISpy::MouseMove(const IPoint& point)
{
    dialogPlayer.MouseMove(point);
    jar.MouseMove(point);
}

void VevezISpy::MouseUp(const IPoint& point) { dialogPlayer.MouseUp(point); }

bool VevezISpy::MouseDown(const IPoint& point)
{
    dialogPlayer.MouseDown(point);
    // The dialog and the jar both receive the press, but the result reports only the jar's answer.
    return jar.MouseDown(point);
}

void VevezISpy::tellShop(const Message& message) const
{
    if (shop)
        shop->AcceptMessage(message);
}

void VevezISpy::tellJarCursor(const std::string& type, bool quick)
{
    Message cursor("SetCursorType", type);
    // Only a quick change carries a time; otherwise the message has just the cursor type.
    if (quick)
        cursor.getVariables().setFloat("time", 0.1f);
    jar.AcceptMessage(cursor);
}
