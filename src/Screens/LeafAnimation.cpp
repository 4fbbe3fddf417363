/*
 * Lays a picture over a grid and shifts the grid's vertices on sine waves of one phase, which also
 * sets the waves' speed and amplitude. Load reads the settings and hands them to Init, which
 * builds the grid; Update then moves the vertices and Draw shows them as the last Update left
 * them. An absent grid is the sign that there is nothing to move or draw.
 */
#include "Screens/LeafAnimation.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/Texture.h"
#include "Screens/RequiredAttributes.h"
#include "math/FRect.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

constexpr const char* kLogTitle = "LeafAnimation";

} // namespace

void LeafAnimation::Load(const Core::XmlNode* element)
{
    RequiredAttributes attributes(element, kLogTitle, "a \"Leave\" element");
    const std::string textureId = attributes.String("textureId");
    const float lowShift = attributes.Float("minShift");
    const float highShift = attributes.Float("maxShift");
    const float lowSpeed = attributes.Float("minSpeed");
    const float highSpeed = attributes.Float("maxSpeed");
    const bool shaded = attributes.String("useColor") == "true";
    const int cols = attributes.Int("countCols");
    const int rows = attributes.Int("countRows");
    Render::Texture* picture =
        textureId.empty() ? nullptr : Core::ResourceManagerImpl::Instance().GetTexture(textureId);
    Init(cols, rows, lowShift, highShift, lowSpeed, highSpeed, picture, shaded);
}

void LeafAnimation::Init(int cols, int rows, float minShift_, float maxShift_, float minSpeed_, float maxSpeed_,
                         Render::Texture* texture_, bool useColor_)
{
    minShift = minShift_;
    maxShift = maxShift_;
    minSpeed = minSpeed_;
    maxSpeed = maxSpeed_;
    texture = texture_;
    useColor = useColor_;
    // Dropped before the checks, so that a failed second set-up leaves no grid instead of the old
    // one with new settings.
    mesh.reset();
    // The grid's spacing divides by count - 1.
    if (cols < 2 || rows < 2) {
        Core::LogError(kLogTitle, "a grid of " + std::to_string(cols) + " x " + std::to_string(rows) +
                                      " vertices is too small (at least 2 x 2): the leaf is not drawn");
        return;
    }
    if (!texture) {
        Core::LogError(kLogTitle, "a leaf without a picture is not drawn");
        return;
    }
    mesh = std::make_unique<GUI::GridMesh>(cols, rows, true);
    FRect position(texture->GetBitmapRect());
    FRect uv(0.0f, 1.0f, 0.0f, 1.0f);
    texture->ScaleUvRect(position, uv);
    mesh->SetRect(texture->GetBitmapRect(), uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
    // A random start keeps leaves with equal settings from moving in step.
    phase = RandomFloatBelow(1.0f);
}

void LeafAnimation::Update(float dt)
{
    if (!mesh)
        return;
    // Speed and amplitude come from the phase before it advances, the waves below from the phase
    // after.
    const float speed = Lerp(minSpeed, maxSpeed, std::sin(0.5f * phase + 4.0f) * std::sin(1.4f * phase + 1.0f));
    const float amp = Lerp(minShift, maxShift, std::sin(0.5f * phase + 2.0f) * std::sin(1.2f * phase));
    phase += dt * speed;
    const float C = static_cast<float>(mesh->cols);
    const float R = static_cast<float>(mesh->rows);
    for (int c = 0; c < mesh->cols; ++c) {
        for (int r = 0; r < mesh->rows; ++r) {
            // The spatial factor is itself multiplied by the phase, so the
            // pattern's density keeps changing as well as its place.
            const float fc = static_cast<float>(c), fr = static_cast<float>(r);
            // Adding C keeps the factor at 1 or more; a factor of 0 would hold its vertex still.
            // On 5 columns by 4 rows, vertex c = 1, r = 2 gets 2 + 5 - 1 = 6 here and 1 + 4 - 2 =
            // 3 for dy.
            const float dx = std::sin(math::TwoPi / R * (fr + C - fc) * phase) * amp;
            const float dy = std::sin(math::TwoPi / C * (fc + R - fr) * phase) * amp;
            mesh->SetVertexOffset(c, r, dx, dy, 0);
            if (!useColor)
                continue;
            // Without any amplitude nothing has moved: full brightness, not 0 / 0.
            std::uint32_t g = 255;
            // With amp 2, dx 1.5 and dy 0.5 the level is 255 - 2 * 30 / 4 = 240; for a positive
            // amp it stays between 225 and 255.
            if (amp != 0.0f)
                g = static_cast<std::uint32_t>(static_cast<int>(255.0f - std::fabs(dx + dy) * 30.0f / (2.0f * amp))) &
                    0xFFu;
            mesh->SetVertexColor(c, r, 0xFF000000u | g << 16 | g << 8 | g);
        }
    }
}

void LeafAnimation::Draw()
{
    if (!mesh)
        return;
    // A grid exists only if Init was given a picture, so the texture needs no check of its own.
    texture->Bind(0, 0);
    mesh->Draw();
}
