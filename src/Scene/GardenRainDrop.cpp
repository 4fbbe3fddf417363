/*
 * Repeats one cycle without end: fall to a random point, splash, wait for the splash to finish,
 * and start again. Reset chooses the point and everything that varies between falls, Update
 * advances the progress and the state, and Draw derives the position from the progress. The
 * garden's rain strength sets the speed at each Reset, but the streak's length and opacity at each
 * Draw.
 */
#include "Scene/GardenRainDrop.h"

#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "Garden/Garden.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

float RainStrength()
{
    return gardenInstance ? gardenInstance->rainStrength : 0.0f;
}

int PurchaseVariant(int index)
{
    // Without a garden the variant is 0, which SplashEffect takes as a reason for "DropWater" at
    // kind 4.
    return gardenInstance ? gardenInstance->GetPurchaseVariant(index) : 0;
}

} // namespace

GardenRainDrop::GardenRainDrop(const std::string& name_, const std::vector<IPoint>& points)
    : GardenObject(name_), rainPoints(points)
{
    activeObject = false;
    texture = Core::ResourceManagerImpl::Instance().GetTexture("#RainDrop");
    Reset();
}

GardenRainDrop::~GardenRainDrop() = default;

void GardenRainDrop::Reset()
{
    const float s = RainStrength();
    progress = 0.0f;
    // Stronger rain falls more slowly: speeds are 1.5 to 2 at strength 0 and 1 to 1.5 at strength
    // 1, where a fall lasts between 0.67 and 1 second.
    speed = RandomFloatBetween(1.5f - s / 2.0f, 2.0f - s / 2.0f);
    const int n = static_cast<int>(rainPoints.size());
    // Leaves before a random index is drawn from an empty list. An idle drop's Update does
    // nothing, so points added later take effect only after another Reset.
    idle = n == 0;
    if (idle)
        return;
    // The kinds are counted from the end of the list, so with 11 points or fewer each one is of
    // kind 4.
    const int i = RandomBetween(0, n);
    // The last 11 points of the file are of kind 4, the 28 before them of
    // kind 3, the 8 before those of kind 2.
    kind = i > n - 12 ? 4 : i > n - 40 ? 3 : i > n - 48 ? 2 : 1;
    target = math::Vector3(float(rainPoints[i].x), float(rainPoints[i].y), 0.0f);
    start = math::Vector3(target.x + 50.0f, target.y + 500.0f, 0.0f);
    state = kFalling;
    splashed = false;
    thickness = RandomFloatBetween(0.1f, 0.2f);
}

std::string GardenRainDrop::SplashEffect() const
{
    if (kind == 2)
        return "DropWater";
    if (kind == 4 && PurchaseVariant(10) == 0)
        return "DropWater";
    if (kind == 3 && PurchaseVariant(13) > 0)
        return "DropWater";
    return "DropPart";
}

void GardenRainDrop::Update(float dt)
{
    if (idle)
        return;
    if (state == kFalling) {
        progress += dt * speed;
        // The splash begins just before the drop lands, so the effect is already running when the
        // streak vanishes at 1.
        if (progress >= 0.9f && !splashed) {
            if (ParticleEffect* splash = effects.AddEffect(SplashEffect())) {
                splash->setPosition(FPoint(target.x, target.y));
                splash->Reset();
            }
            // Set even when no effect could be added; the container may then be empty, and the
            // drop starts over once it has landed.
            splashed = true;
        }
        if (progress >= 1.0f)
            state = kSplashing;
    } else if (effects.proxies().empty()) {
        // Finished effects leave the container.
        Reset();
    }
}

void GardenRainDrop::Draw()
{
    if (idle)
        return;
    x = Lerp(start.x, target.x, progress);
    y = Lerp(start.y, target.y, progress);
    if (state == kFalling && texture) {
        const float s = RainStrength();
        // The x difference first: the angle from the vertical.
        const float angle = std::atan2(target.x - start.x, target.y - start.y) / 3.14159f * 180.0f;
        // Gives 2.5 at strength 0 and 12.74 at strength 1, so the 256 wide picture is drawn about
        // 128 to 652 long.
        float length = (s * 1024.0f + 250.0f) / 100.0f;
        if (length < 2.5f)
            length = 2.5f;
        Render::device->SetMatrixMode(1);
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(x, y, 0.0f));
        // Lays the picture's long axis along the path. With the start 50 right of and 500 above
        // the target, angle is about -174.3, and the turn becomes 84.3 degrees.
        Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), -90.0f - angle);
        Render::device->Scale(length * 0.2f, thickness, 1.0f);
        Render::PushAlpha(Lerp(0.5f, 1.0f, s));
        texture->Bind(0, 0);
        Render::DrawRect(IRect(-96, -32, 256, 64));
        Render::PopAlpha();
        Render::device->PopMatrix();
    }
    // Outside the falling branch, so the splash goes on showing after the streak has gone.
    effects.DrawAll();
}

void GardenRainDrop::UpdateBuying(float) {}

void GardenRainDrop::MouseMove(const IPoint&) {}

IRect GardenRainDrop::GetRect() const
{
    return IRect();
}

void GardenRainDrop::StartBuying(bool, float) {}

void GardenRainDrop::SaveSettings(TiXmlElement*) const {}
