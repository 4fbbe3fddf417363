/*
 * Reveals one picture of the logo in step with the item clock kept by the base class, which the
 * drawing only reads.
 */
#include "Screens/VelmoraLine.h"

#include <algorithm>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/Primitives.h"
#include "Render/Texture.h"

namespace {

constexpr float kSoftEdge = 2.0f;

} // namespace

VelmoraLine::VelmoraLine(const Core::XmlNode* element, VelmoraLogo* logo_) : VelmoraLogoBase(element, logo_)
{
    const std::string id = Core::GetStringAttr(element, "textureId");
    if (id.empty())
        Core::LogError("VelmoraLogo", "a \"VelmoraLine\" item has no \"textureId\": it is not drawn");
    else
        texture = Core::ResourceManagerImpl::Instance().GetTexture(id);
}

void VelmoraLine::Draw()
{
    // Nothing shows during the start delay; once finished, the clock rests at the duration, so
    // Progress stays 1 and the whole picture remains.
    if (state == Idle || time < 0.0f || !texture)
        return;
    Render::DrawTextureProgress(*texture, float(position.x), float(position.y), std::min(1.0f, Progress()),
                                kSoftEdge);
}
