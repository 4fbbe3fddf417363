/*
 * Keeps a look vector whose x and y shift both pupils. Wander moves it between random targets and
 * LookAt sets it outright, so the owner calls one or the other.
 */
#include "People/PortraitEyes.h"

#include "Render/Texture.h"
#include "math/Random.h"

namespace {

// The pupils never stray further than this from their centres.
constexpr float kLookLength = 2.0f;

// The length includes z, so a sideways look shifts less than 2: (400, 0, 300) becomes (1.6, 0,
// 1.2).
math::Vector3 shortened(math::Vector3 v)
{
    if (v.Length() > 0.0f)
        v.Normalize();
    return v * kLookLength;
}

void drawPupil(Render::Texture* pupil, IPoint centre, const math::Vector3& look)
{
    if (!pupil)
        return;
    pupil->DrawAtF(FPoint(float(centre.x) + look.x - float(pupil->bitmapWidth()) / 2.0f,
                          float(centre.y) + look.y - float(pupil->bitmapHeight()) / 2.0f));
}

} // namespace

void PortraitEyes::Wander(float dt)
{
    lookTimer += dt;
    if (lookTimer < 0.0f)
        return;
    if (lookTimer < lookTime) {
        // lookFrom is usually 2 long and lookTo at least 300, so the direction turns mostly at the
        // start of the move.
        look = shortened(math::Vector3::Lerp(lookFrom, lookTo, lookTimer / lookTime));
        return;
    }
    lookTimer = -math::RandomFloatBelow(6.0f);
    lookTime = math::RandomFloatBetween(3.0f, 6.0f);
    lookFrom = look;
    const float x = math::RandomFloatBetween(-500.0f, 500.0f);
    const float y = math::RandomFloatBetween(-500.0f, 300.0f);
    lookTo = math::Vector3(x, y, 300.0f);
}

void PortraitEyes::LookAt(IPoint v) { look = shortened(math::Vector3(float(v.x), float(v.y), 300.0f)); }

void PortraitEyes::Draw()
{
    if (texEye)
        texEye->DrawAt(IPoint(0, 0));
    drawPupil(texLeft, posLeft, look);
    drawPupil(texRight, posRight, look);
}
