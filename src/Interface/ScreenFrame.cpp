/*
 * Looks the four border pictures up and draws them at fixed places, and builds the matching back
 * button; until Load has run the pointers are null and Draw shows nothing.
 */
#include "Interface/ScreenFrame.h"

#include "Core/ResourceManagerImpl.h"
#include "Render/Texture.h"
#include "math/IPoint.h"

namespace {

void drawAt(Render::Texture* picture, IPoint at)
{
    if (!picture)
        return;
    picture->Bind(0, 0);
    picture->DrawAt(at);
}

} // namespace

void ScreenFrame::Load()
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    left = resources.GetTexture("#LeftPanel");
    right = resources.GetTexture("#RightPanel");
    top = resources.GetTexture("#TopPanel");
    bottom = resources.GetTexture("#BottomPanel");
}

void ScreenFrame::Draw() const
{
    // y grows upwards, so the bottom panel is at 0 and the top one at 741. The sides go first, so
    // the other two cover them where they overlap.
    drawAt(left, IPoint(0, 0));
    drawAt(right, IPoint(996, 0));
    drawAt(top, IPoint(28, 741));
    drawAt(bottom, IPoint(28, 0));
}

std::unique_ptr<HandButtonWithBlick> MakeFrameBackButton(const std::string& name, const void* owner)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    return std::make_unique<HandButtonWithBlick>(name, owner, IPoint(93, 38), resources.GetTexture("Back_Normal"),
                                                 resources.GetTexture("Back_Active"),
                                                 resources.GetTexture("Back_Pressed"));
}
