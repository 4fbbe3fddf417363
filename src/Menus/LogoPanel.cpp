/*
 * Moves a group of objects as one panel, driven by progress (0 to 1) and the movingOut flag. Load
 * builds the objects from the settings file, Update advances progress and steps them, and Draw
 * shifts them all by the height VerticalOffset derives from it. The panel announces the start and
 * end of a drop by sending itself messages, which AcceptMessage hands to the objects.
 */
#include "Menus/LogoPanel.h"

#include <algorithm>
#include <cstring>

#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Menus/LogoBlick.h"
#include "Menus/LogoLeave.h"
#include "Menus/LogoSimple.h"
#include "Render/FileAccess.h"
#include "Render/RenderDeviceInterface.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

namespace {

const char* const kSettingsFile = "LogoPanel.xml";
// The panel rises this far as it leaves.
constexpr float kRiseOut = 500.0f;

// Null for an unknown type, which Load logs and skips.
std::unique_ptr<LogoSimple> makeObject(const std::string& type)
{
    if (type == "Simple")
        return std::make_unique<LogoSimple>();
    if (type == "Leave")
        return std::make_unique<LogoLeave>();
    if (type == "Blick")
        return std::make_unique<LogoBlick>();
    return nullptr;
}

} // namespace

LogoPanel::LogoPanel() { Load(); }

LogoPanel::~LogoPanel() { AcceptMessage(Message("ClearObjects")); }

void LogoPanel::Load()
{
    AcceptMessage(Message("ClearObjects"));
    // Load can run again, and without this the new keys would be added after the old ones.
    appearCurve.Clear();
    for (float key : {800.0f, -20.0f, 0.0f})
        appearCurve.addKey(key);
    appearCurve.CalculateGradient(false);

    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> text = Render::ReadWholeFile(kSettingsFile, size, 1);
    if (!text) {
        Core::LogError(kSettingsFile, "cannot be read: the logo panel has nothing to show");
        return;
    }
    rapidxml::xml_document<char> document;
    std::string problem;
    // The parsed nodes point into the text buffer, so `text` must outlive `document`; both end
    // with this method, so objects must not keep an element.
    if (!Core::ParseXml(document, reinterpret_cast<char*>(text.get()), kSettingsFile, problem)) {
        Core::LogError("LogoPanel", problem);
        return;
    }
    const Core::XmlNode* root = document.first_node();
    for (const Core::XmlNode* element = root ? root->first_node("object") : nullptr; element;
         element = element->next_sibling("object")) {
        const std::string type = Core::GetStringAttr(element, "type");
        std::unique_ptr<LogoSimple> object = makeObject(type);
        if (!object) {
            Core::LogError(kSettingsFile, "an \"object\" of the type \"" + type + "\" is skipped");
            continue;
        }
        objects.push_back(std::move(object));
        // Read through back(), because the move above has left `object` null.
        objects.back()->Load(element);
    }
}

void LogoPanel::Update(float dt)
{
    // The end message goes out only in the step that reaches 1, once a drop: 0.95 plus 0.1 is cut
    // to 1, and later steps no longer enter here.
    if (!movingOut && progress < 1.0f) {
        progress += dt;
        if (progress >= 1.0f) {
            progress = 1.0f;
            AcceptMessage(Message("OnEndMoveIn"));
        }
    }
    if (movingOut && progress > 0.0f)
        progress = std::max(progress - 2.0f * dt, 0.0f);
    if (progress > 0.0f)
        for (const auto& object : objects)
            object->Update(dt);
}

float LogoPanel::VerticalOffset() const
{
    const float t = std::clamp(progress, 0.0f, 1.0f);
    // The two directions follow different paths: sliding out is a straight line, so progress 0.75
    // gives 125, while the drop follows the curve.
    return movingOut ? Lerp(kRiseOut, 0.0f, t) : appearCurve.getGlobalFrame(t);
}

void LogoPanel::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (progress <= 0.0f || !device)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(0.0f, VerticalOffset(), 0.0f));
    for (const auto& object : objects)
        object->Draw();
    device->PopMatrix();
}

void LogoPanel::MouseMove(IPoint point)
{
    // Objects compare the point with their own position and know nothing of the panel's offset, so
    // the test fits only when the panel is in place.
    if (progress >= 1.0f)
        for (const auto& object : objects)
            object->MouseMove(point);
}

void LogoPanel::moveIn()
{
    // Progress is left alone, so a panel called back at 0.4 needs only another 0.6 s.
    AcceptMessage(Message("OnStartMoveIn"));
    movingOut = false;
}

void LogoPanel::SetState(const std::string& state)
{
    if (state == "out") {
        movingOut = true;
        progress = 0.0f;
    } else if (state == "in") {
        movingOut = false;
        progress = 1.0f;
        // Sent here because Update skips its drop branch once progress is 1, and the objects would
        // never hear that the panel is in.
        AcceptMessage(Message("OnEndMoveIn"));
    }
}

void LogoPanel::ChangeState(const std::string& state)
{
    if (state == "out")
        movingOut = true;
    else if (state == "in")
        moveIn();
}

void LogoPanel::AcceptMessage(const Message& message)
{
    if (message.is("ClearObjects")) {
        objects.clear();
    } else if (message.is("ChangeState")) {
        if (movingOut)
            moveIn();
        else
            movingOut = true;
    } else if (message.is("OnStartMoveIn") || message.is("OnEndMoveIn")) {
        // Only the publisher is passed on; the data of the incoming message is left out.
        const Message forObjects(message.getPublisher());
        for (const auto& object : objects)
            object->OnMessage(forObjects);
    }
}
