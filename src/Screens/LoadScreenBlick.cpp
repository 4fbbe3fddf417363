/*
 * A single number, progress, drives the glint: Update passes it through AdvanceBlick with the
 * speed and the pause limits, Draw leaves the screen alone while it is negative, and the "Loaded"
 * message sets it to minus the starting pause.
 */
#include "Screens/LoadScreenBlick.h"

#include "Core/Message.h"
#include "Render/RenderDeviceInterface.h"
#include "Screens/DrawBlick.h"
#include "Screens/LSPicture.h"
#include "Screens/RequiredAttributes.h"

LoadScreenBlick::LoadScreenBlick(const Core::XmlNode* element) : LSObject(element)
{
    RequiredAttributes required(element, "LoadScreen_Objects.xml", "a \"Blick\" object");
    texture = LoadScreenPicture(required.String("texID"), "a \"Blick\" object");
    timeScale = required.Float("time_scale");
    pauseDown = required.Float("pause_down");
    pauseUp = required.Float("pause_up");
    pauseStart = required.Float("pause_start");
    // With a null element the grid and the two alphas keep the header's defaults, 20 rows by 60
    // columns and 0 and 255.
    if (!element)
        return;
    rows = Core::GetIntAttrOr(element, "row", rows);
    columns = Core::GetIntAttrOr(element, "col", columns);
    alphaNormal = Core::GetIntAttrOr(element, "alpha_real", alphaNormal);
    alphaAdditive = Core::GetIntAttrOr(element, "alpha_add", alphaAdditive);
    position = math::Vector3(Core::GetFloatAttrOr(element, "x", 0.0f), Core::GetFloatAttrOr(element, "y", 0.0f), 0.0f);
}

void LoadScreenBlick::Update(float dt)
{
    if (enabled)
        progress = AdvanceBlick(progress, dt, timeScale, pauseDown, pauseUp);
}

void LoadScreenBlick::Draw()
{
    if (!enabled || progress < 0.0f || !texture)
        return;
    Render::RenderDeviceInterface* device = Render::device;
    device->PushMatrix();
    device->Translate(position);
    DrawBlickPasses(*texture, columns, rows, progress, alphaNormal, alphaAdditive);
    device->PopMatrix();
}

void LoadScreenBlick::OnMessage(const Message& message)
{
    if (message.is("Loaded")) {
        enabled = true;
        // A pause_start of 2 gives a progress of -2, which Draw skips until it has climbed back to
        // 0.
        progress = -pauseStart;
    }
}
