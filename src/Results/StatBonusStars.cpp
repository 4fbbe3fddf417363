/*
 * Keeps one number per star, which serves as both its waiting clock and its place on the flight
 * curves. Load reads the timing and curves and drops old stars, so Start has to come after it.
 * Update moves the numbers and triggers each landing, and Draw shows the stars in flight along
 * with the particle effects.
 */
#include "Results/StatBonusStars.h"

#include "Core/ResourceManagerImpl.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Results/StatEffect.h"
#include "Results/StatElementReader.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/FPoint.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

void StatBonusStars::Load(const Core::XmlNode* element)
{
    StatElementReader reader(element, "TrainStar");
    pause = reader.RequiredFloat("pause");
    timeScale = reader.RequiredFloat("timeScale");
    reader.ReadCurve("SplineX", xCurve);
    reader.ReadCurve("SplineY", yCurve);
    reader.ReadCurve("SplineSize", sizeCurve);
    reader.ReadCurve("SplineAlpha", alphaCurve);
    reader.ReadCurve("SplineSizePanel", panelSizeCurve);
    texture = Core::ResourceManagerImpl::Instance().GetTexture("#StatBonus_Star");
    stars.clear();
}

void StatBonusStars::Start(int count)
{
    stars.clear();
    // A flight takes 1 / timeScale seconds; the next star waits for it.
    const float flight = timeScale > 0.0f ? 1.0f / timeScale : 0.0f;
    // With pause 2 and timeScale 0.5 a flight takes 2 seconds, so three stars start at -2, -4 and
    // -6.
    for (int i = 0; i < count; ++i)
        stars.push_back(-(pause + float(i) * flight));
}

void StatBonusStars::Update(float dt)
{
    for (float& progress : stars) {
        if (progress >= 1.0f)
            continue;
        // Below zero the number counts plain seconds of waiting; from zero on it is the share of
        // the flight done, so time is scaled.
        progress += progress < 0.0f ? dt : dt * timeScale;
        // Runs once per star, as one at 1 or more is skipped from then on.
        if (progress >= 1.0f)
            Land();
    }
    pulse.Update(dt, panelSizeCurve);
}

void StatBonusStars::Land()
{
    StatEffect::PlayOnce("StatisticsBoom");
    if (ParticleEffect* effect = effects.AddEffect("TotalEff")) {
        effect->setPosition(FPoint(xCurve.getValue(1.0f), yCurve.getValue(1.0f)));
        effect->Reset();
    }
    pulse.Land();
}

void StatBonusStars::Draw()
{
    effects.DrawAll();
    if (!texture || !Render::device)
        return;
    const IRect rect = texture->GetBitmapRect();
    for (float p : stars) {
        if (p < 0.0f || p >= 1.0f)
            continue;
        Render::PushAlpha(math::clamp(0.0f, 1.0f, alphaCurve.getValue(p)));
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(xCurve.getValue(p), yCurve.getValue(p), 0.0f));
        Render::device->ScaleUniform(sizeCurve.getValue(p));
        // Shifted by half the picture, so the star scales about its centre.
        texture->DrawAt(IPoint(-rect.width / 2, -rect.height / 2));
        Render::device->PopMatrix();
        Render::PopAlpha();
    }
}
