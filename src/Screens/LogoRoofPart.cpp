/*
 * Carries one roof piece through delay, flight and rest. Update moves the offset, Draw adds it to
 * the resting position, and Finish skips straight to the end.
 */
#include "Screens/LogoRoofPart.h"

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/LogoSettingsReader.h"

LogoRoof::Part::Part(LogoSettingsReader& element)
{
    texture = element.Texture("texId");
    bound = element.Int("bound");
    position = element.Point();
    delay = element.Float("delay");
    appearTime = element.Float("appearTime");
    element.ReadPath(path);
    offset = path.getGlobalFrame(0.0f);
    time = 0.0f;
}

bool LogoRoof::Part::Update(float dt)
{
    if (delay > 0.0f) {
        // The step that uses up the delay does not move the part: with a delay of 0.05 and a dt of
        // 0.03, two calls return false and the third starts the flight at 0.03.
        delay -= dt;
        return false;
    }
    time += dt;
    // The time in seconds is the path's position: a part with a shorter
    // appear jumps home before the path's end.
    offset = time <= appearTime ? path.getGlobalFrame(time) : FPoint(0.0f, 0.0f);
    return true;
}

void LogoRoof::Part::Draw()
{
    if (delay > 0.0f || !texture)
        return;
    Render::device->PushMatrix();
    Render::device->Translate((position + offset).ToVector3());
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(0, 0));
    Render::device->PopMatrix();
}

void LogoRoof::Part::Finish()
{
    offset = FPoint(0.0f, 0.0f);
    delay = 0.0f;
    // With the time at its limit, the next step goes past appearTime and keeps the offset at zero.
    time = appearTime;
}
