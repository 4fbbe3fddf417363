/*
 * Runs the help overlay through the states shown, closing and idle. The first "Init" loads the
 * entry for the window's layer, and a successful load sends "Init" again to show it. A click
 * reports "press" and starts the closing, while the hint boxes shrink on a "Hide" message, which
 * the window passes on to them. Update advances the fade and the boxes and, once the closing has
 * run out, lets finishClosing report "hidden".
 */
#include "Interface/HelpWindow.h"

#include <algorithm>
#include <cstring>

#include <rapidxml.hpp>

#include "App/GameInfo.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ScreenImpl.h"
#include "Core/StringUtils.h"
#include "Core/XmlParse.h"
#include "Interface/WideScreen.h"
#include "Render/FileAccess.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "math/MathUtils.h"

namespace {

const char* const kHelpFile = "Help_GUI.xml";
// F1, which widgets receive negated.
constexpr int kReloadKey = -112;
// Shown and hidden in a third of a second.
constexpr float kFadeSpeed = 3.0f;

// Passing a null parent through lets lookups be nested: without "Controls" the search for
// "HelpWindow" inside it simply gives null.
const Core::XmlNode* FirstElement(const Core::XmlNode* parent, const char* name)
{
    return parent ? parent->first_node(name) : nullptr;
}

} // namespace

HelpWindow::HelpWindow(const std::string& name_, const TiXmlElement*) : GUI::Widget(name_) {}

HelpWindow::HelpWindow(const std::string& name_, const Core::XmlNode*) : GUI::Widget(name_) {}

bool HelpWindow::MouseDown(IPoint)
{
    // Leaving kShown at once keeps further clicks from reporting "press" again; they are still
    // taken.
    if (state == kShown) {
        Core::messageManager.putMessage(Message("HelpWindow", "press"));
        state = kClosing;
    }
    return true;
}

void HelpWindow::MouseDoubleClick(IPoint) {}

void HelpWindow::MouseUp(IPoint point)
{
    for (HelpFade& hint : hints)
        hint.MouseUp(point);
}

void HelpWindow::MouseMove(IPoint point)
{
    for (HelpFade& hint : hints)
        hint.MouseMove(point);
}

void HelpWindow::MouseWheel(int) {}

void HelpWindow::ResetState() {}

void HelpWindow::AcceptMessage(const Message& message)
{
    if (message.is("Init")) {
        // The flag is cleared before loading because "LoadSettings" ends in another "Init", which
        // would otherwise load again without end. If loading fails, that second "Init" is not sent
        // and the state stays as it was; the next "Init" from outside then shows the window
        // without trying the file again.
        if (needsSettings) {
            needsSettings = false;
            AcceptMessage(Message("LoadSettings"));
            return;
        }
        fade = 0.0f;
        state = kShown;
        for (HelpFade& hint : hints)
            hint.AcceptMessage(Message("Init"));
    } else if (message.is("LoadSettings")) {
        if (loadSettings())
            AcceptMessage(Message("Init"));
    } else if (message.is("Hide")) {
        for (HelpFade& hint : hints)
            hint.AcceptMessage(Message("Hide"));
    } else if (message.is("KeyPress")) {
        // A successful reload ends in "Init", so it also shows the overlay again from a fade of 0.
        if (gameInfo && gameInfo->getBool("DevMode") && Core::StringToInt(message.getData()) == kReloadKey)
            AcceptMessage(Message("LoadSettings"));
    }
}

bool HelpWindow::loadSettings()
{
    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> bytes = Render::ReadWholeFile(kHelpFile, size, 1);
    if (!bytes)
        return false;
    // rapidxml keeps pointers into the text it parsed, so the bytes have to outlive the document
    // and everything read from its nodes.
    rapidxml::xml_document<> document;
    std::string problem;
    if (!Core::ParseXml(document, reinterpret_cast<char*>(bytes.get()), kHelpFile, problem)) {
        Core::LogError(problem);
        return false;
    }
    const Core::XmlNode* root = document.first_node();
    const std::string where = std::string(kHelpFile) + ", layer " + layerName;
    for (const Core::XmlNode* layer = FirstElement(root, "Layer"); layer; layer = layer->next_sibling("Layer")) {
        std::string layerTitle;
        if (!Core::ReadXmlAttribute(layer, "name", layerTitle)) {
            Core::LogError(std::string(kHelpFile) + ": a \"Layer\" without \"name\" is skipped");
            continue;
        }
        if (layerTitle != layerName)
            continue;
        const Core::XmlNode* window = FirstElement(FirstElement(layer, "Controls"), "HelpWindow");
        // A matching entry without a window does not end the search: a later "Layer" of the same
        // name may still serve, and the first usable one wins.
        if (!window) {
            Core::LogError(where + " has no \"Controls\" with a \"HelpWindow\": the entry is skipped");
            continue;
        }
        // The old boxes go only once a usable entry is found, so a failed reload leaves the
        // present ones in place.
        hints.clear();
        fade = 0.0f;
        for (const Core::XmlNode* h = window->first_node("HelpFade"); h; h = h->next_sibling("HelpFade"))
            if (std::optional<HelpFade> hint = HelpFade::FromXml(h, where))
                hints.push_back(*hint);
        shade.Load(window->first_node("Rects"), where);
        return true;
    }
    return false;
}

void HelpWindow::Update(float dt)
{
    // At 3 per second a dt of 0.1 moves the fade by 0.3; the clamps keep it within 0 to 1.
    if (state == kShown)
        fade = std::min(1.0f, fade + kFadeSpeed * dt);
    else if (state == kClosing)
        fade = std::max(0.0f, fade - kFadeSpeed * dt);
    // One finished box is enough to end the closing, as "Hide" reaches them all in the same pass.
    // The loop still updates the remaining boxes.
    bool hintDone = false;
    for (HelpFade& hint : hints) {
        hint.Update(dt);
        hintDone = hintDone || hint.IsDone();
    }
    // Without hint boxes nothing would ever end the closing: the fade does.
    if (state == kClosing && (hintDone || (hints.empty() && fade <= 0.0f)))
        finishClosing();
}

void HelpWindow::finishClosing()
{
    // Update tests for kClosing in every frame, so leaving that state makes "hidden" go out once
    // for each closing.
    state = kIdle;
    Core::messageManager.putMessage(Message("HelpWindow", "hidden"));
    // The widgets under the overlay lose the hover the mouse left them with.
    if (Layer* below = Core::screen.getLayerBelowTop())
        below->MouseMove(IPoint(-1, -1));
}

void HelpWindow::Draw()
{
    if (!Render::device)
        return;
    BeginWideScreenDraw();
    // The shade and the side bars are drawn under one pushed alpha, so the whole screen darkens
    // evenly.
    Render::PushAlpha(Lerp(0.0f, 1.0f, fade));
    shade.Draw();
    DarkenWideScreenBars();
    Render::PopAlpha();
    EndWideScreenDraw();
    // The hint boxes keep their own alpha, outside the overlay's fade.
    for (HelpFade& hint : hints)
        hint.Draw();
}
