#include "Screens/LogoRoofPipe.h"

#include <algorithm>
#include <cmath>

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "Screens/LogoSettingsReader.h"
#include "math/MathUtils.h"
#include "math/Random.h"

LogoRoof::Pipe::Pipe(LogoSettingsReader& element) : Part(element)
{
    LogoSettingsReader effect(element, "effect");
    effectName = effect.String("name");
    effectPos = effect.Point();
    smokePause = element.Float("startSmokePause");
    maxSmokePause = element.Float("maxSmokePause");
    minSmokePause = element.Float("minSmokePause");
    angle = element.FloatOr("angle", -30.0f);
    scale = element.FloatOr("scale", 1.0f);
    width = texture ? texture->GetBitmapRect().width : 0;
}

bool LogoRoof::Pipe::Update(float dt)
{
    if (!Part::Update(dt))
        return false;
    if (smokePause > 0.0f) {
        smokePause -= dt;
    } else if (puffTime == 0.0f) {
        puffDuration = RandomFloat(1.0f, 1.5f);
        // The library's look-up logs an effect it does not have.
        if (ParticleEffect* puff = smoke.AddEffect(effectName))
            puff->Reset();
        puffTime += dt;
    } else {
        puffTime = std::min(puffTime + dt, puffDuration);
        squash = Lerp(1.0f, 0.9f, std::sin(puffTime / puffDuration * math::Pi));
        if (puffTime == puffDuration) {
            puffTime = 0.0f;
            smokePause = RandomFloat(minSmokePause, maxSmokePause);
        }
    }
    return true;
}

void LogoRoof::Pipe::Draw()
{
    if (delay > 0.0f)
        return;
    const float half = float(width / 2);
    Render::device->PushMatrix();
    Render::device->Translate((position + offset).ToVector3());
    Render::device->Translate(math::Vector3(half, 0.0f, 0.0f));
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    Render::device->Translate(math::Vector3(-half, 0.0f, 0.0f));
    // The scales are undone by restoring the matrix rather than by their
    // inverses, so a "scale" of 0 hides the pipe without dividing by it.
    Render::device->PushMatrix();
    Render::device->ScaleUniform(scale);
    Render::device->Scale(1.0f, squash, 1.0f);
    if (texture) {
        texture->Bind(0, 0);
        texture->DrawAt(IPoint(0, 0));
    }
    Render::device->PopMatrix();
    // The translations about the turn stay: the smoke rises upright from
    // where the pipe's origin landed.
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), -angle);
    Render::device->Translate(effectPos.ToVector3());
    smoke.DrawAll();
    Render::device->PopMatrix();
}
