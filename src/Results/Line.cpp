/*
 * Reads a picture with its timing and draws it by the state and progress of the effect base:
 * partly revealed while playing, whole once shown.
 */
#include "Results/Line.h"

#include "Render/Primitives.h"
#include "Render/Texture.h"
#include "Results/StatElementReader.h"

namespace {

const float kSoftEdge = 5.0f; // pixels

} // namespace

void Line::Init(const Core::XmlNode* element)
{
    StatEffect::Init(element);
    StatElementReader reader(element);
    texture = reader.RequiredTexture("texId");
    ReadTiming(reader);
    progress = 0.0f;
    state = Idle;
}

void Line::Draw()
{
    if (!texture)
        return;
    // While progress is still negative neither branch applies, and nothing is drawn.
    if (state == Playing && progress >= 0.0f)
        Render::DrawTextureProgressReversed(*texture, float(pos.x), float(pos.y), progress, kSoftEdge);
    else if (state == Shown)
        texture->DrawAt(pos);
}
