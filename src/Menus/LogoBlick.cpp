/*
 * Runs a glint from one signed clock, glintTime: below zero it is a pause, from zero on it is the
 * sweep's place. Update moves the clock, the panel's messages set it back to a pause, and Draw
 * shows nothing while it is negative.
 */
#include "Menus/LogoBlick.h"

#include "Core/Message.h"
#include "Render/RenderDeviceInterface.h"
#include "Screens/DrawBlick.h"
#include "Screens/RequiredAttributes.h"
#include "math/Vector3.h"

namespace {

// No glint while the panel drops in: its end sets the real pause.
constexpr float kHoldWhileDropping = 10.0f;

} // namespace

void LogoBlick::Load(const Core::XmlNode* element)
{
    LogoSimple::Load(element);
    {
        RequiredAttributes required(element, kSettingsFile, "a \"Blick\" object");
        pauseStart = required.Float("pause_start");
        pauseDown = required.Float("pause_down");
        pauseUp = required.Float("pause_up");
        timeScale = required.Float("time_scale");
    }
    if (!element)
        return;
    // The member's present value is the fallback, so a new object without these keys keeps 20 rows
    // and 60 columns.
    alphaNormal = Core::GetIntAttrOr(element, "alpha_real", alphaNormal);
    rows = Core::GetIntAttrOr(element, "row", rows);
    columns = Core::GetIntAttrOr(element, "col", columns);
    alphaAdditive = Core::GetIntAttrOr(element, "alpha_add", alphaAdditive);
}

void LogoBlick::Update(float dt) { glintTime = AdvanceBlick(glintTime, dt, timeScale, pauseDown, pauseUp); }

void LogoBlick::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (glintTime < 0.0f || !texture || !device)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    DrawBlickPasses(*texture, columns, rows, glintTime, alphaNormal, alphaAdditive);
    device->PopMatrix();
}

void LogoBlick::OnMessage(const Message& message)
{
    // A pause is stored as a negative time: a "pause_start" of 3 sets the clock to -3. This
    // overwrites the longer hold set when the drop began, whatever is left of it.
    if (message.is("OnEndMoveIn"))
        glintTime = -pauseStart;
    else if (message.is("OnStartMoveIn"))
        glintTime = -kHoldWhileDropping;
}
