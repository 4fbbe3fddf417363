/*
 * Moves and draws a single snowflake along a random spline. Reset decides between a big and a
 * small flake, then builds a curve from above the top edge to below the bottom one. Update carries
 * progress from 0 to 1 along that curve and calls Reset once the end has been shown. Draw only
 * reads the place, angle, scale and alpha that those two leave behind.
 */
#include "Garden/GardenSnowflake.h"

#include <string>

#include "Core/ResourceManagerImpl.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

// Two chances in a hundred that a new curve makes the flake big.
constexpr int kBigChanceAbove = 97;
constexpr float kScreenWidth = 1024.0f;
// Past the last step a curve that still ends on the screen is taken here.
constexpr float kBelowScreen = -5.0f;

Render::Texture* Picture(const std::string& id)
{
    return Core::ResourceManagerImpl::Instance().GetTexture(id);
}

} // namespace

GardenSnowflake::GardenSnowflake()
{
    // The big pictures are fetched once here, so that a later change of size in Reset needs no
    // lookup by name.
    for (int i = 0; i < kBigPictures; ++i)
        bigPictures[i] = Picture("SnowFlakeBig0" + std::to_string(i + 1));
    // This must come before Reset, which sets a picture and speed only when the size changes; a
    // new flake that stays small would otherwise have no picture and a speed of 0.
    MakeSmall();
    Reset();
}

void GardenSnowflake::MakeSmall()
{
    picture = Picture("SnowFlake");
    scale = RandomFloatBetween(0.2f, 0.4f);
    alpha = 1.0f;
    speed = RandomFloatBetween(0.05f, 0.1f);
}

void GardenSnowflake::Reset()
{
    angle = 0.0f;
    angleSpeed = 0.0f;
    if (RandomBetween(0, 100) > kBigChanceAbove) {
        // A flake big already keeps its picture and values, but turns no
        // more until the next change.
        if (!big) {
            big = true;
            picture = bigPictures[RandomBetween(0, kBigPictures)];
            scale = RandomFloatBetween(0.8f, 1.3f);
            alpha = 1.0f;
            speed = RandomFloatBetween(0.05f, 0.06f);
            angleSpeed = RandomFloatBetween(25.0f, 50.0f);
        }
    } else if (big) {
        // Only a flake that was big draws new small values; one already small keeps its scale and
        // speed on the new curve.
        big = false;
        MakeSmall();
    }

    float x = RandomFloatBetween(0.0f, kScreenWidth);
    float y = RandomFloatBetween(768.0f, 800.0f);
    path.Clear();
    path.addKey(FPoint(x, y));
    const int n = big ? RandomBetween(4, 6) : RandomBetween(8, 21);
    // The loop takes n + 1 steps of this size, so the last one ends below the screen: from y = 780
    // with n = 10 the step is 78, the tenth point lies at about 0 and the last at about -78.
    const float step = y / static_cast<float>(n);
    const float sway = big ? 200.0f : 50.0f;
    for (int i = 0; i <= n; ++i) {
        x += RandomFloatBetween(-sway, sway);
        y -= step;
        if (i == n && y > 0.0f)
            y = kBelowScreen;
        path.addKey(FPoint(x, y));
    }
    path.CalculateGradient(false);
    position = path.keys().front().value;
    progress = 0.0f;
}

void GardenSnowflake::Update(float dt)
{
    // The exact comparison is sound because progress is cut to exactly 1 below. At a speed of 0.05
    // the fall lasts 20 seconds, at 0.1 it lasts 10.
    if (progress == 1.0f) {
        Reset();
        return;
    }
    progress += dt * speed;
    if (progress > 1.0f)
        progress = 1.0f;
    position = PointAtParameter(path, progress);
    if (big)
        angle += dt * angleSpeed;
}

void GardenSnowflake::Draw() const
{
    if (!picture)
        return;
    const IRect size = picture->GetBitmapRect();
    const float halfWidth = static_cast<float>(size.width / 2);
    const float halfHeight = static_cast<float>(size.height / 2);
    Render::RenderDeviceInterface* device = Render::device;
    Render::PushAlpha(alpha);
    device->PushMatrix();
    device->Translate(math::Vector3(position.x, position.y, 0.0f));
    device->PushMatrix();
    device->Translate(math::Vector3(halfWidth, halfHeight, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    device->Translate(math::Vector3(-halfWidth, -halfHeight, 0.0f));
    device->ScaleUniform(scale);
    picture->Draw(0, 0);
    device->PopMatrix();
    device->PopMatrix();
    Render::PopAlpha();
}

FPoint PointAtParameter(const SceneGraph::SplinePath<FPoint>& path, float t)
{
    return path.getGlobalFrame(t);
}
