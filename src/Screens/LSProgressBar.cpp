#include "Screens/LSProgressBar.h"

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

constexpr float kFadeSpeed = 1.5f;
// The share of the fill picture's width in each cap.
constexpr float kCapShare = 0.05f;

// The picture "ID" of the child and its place "x", "y"; a missing child is
// logged and gives the empty id's picture at (0, 0).
Render::Texture* ReadPicture(const Core::XmlNode* bar, const char* child, FPoint& place)
{
    const Core::XmlNode* node = bar ? bar->first_node(child) : nullptr;
    if (!node) {
        Core::LogError("LoadScreen_Objects.xml",
                       std::string("\"Progress\" > \"Bar\" lacks \"") + child + "\"; it is drawn as nothing");
        place = FPoint(0.0f, 0.0f);
        return Core::ResourceManagerImpl::Instance().GetTexture(std::string());
    }
    place = FPoint(Core::GetFloatAttr(node, "x"), Core::GetFloatAttr(node, "y"));
    return Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(node, "ID"));
}

// The texture coordinates of a slice, from the image's to the stored
// texture's (a padded or atlas texture keeps its image in a part of it).
FRect ScaledUv(const Render::Texture& texture, float uStart, float uEnd)
{
    FPoint low(uStart, 0.0f), high(uEnd, 1.0f);
    texture.ScaleUv(low);
    texture.ScaleUv(high);
    return FRect(low.x, high.x, low.y, high.y);
}

} // namespace

LSProgressBar::LSProgressBar(const Core::XmlNode* element) : caption(element)
{
    if (!element || !element->first_node("Loading"))
        Core::LogError("LoadScreen_Objects.xml", "\"Progress\" lacks \"Bar\" > \"Loading\"; the caption is empty");
    FPoint place;
    frameTexture = ReadPicture(element, "Bar", place);
    framePos = IPoint(int(place.x), int(place.y));
    slicesTexture = ReadPicture(element, "GreenBar", slicesPos);
    bottomTexture = ReadPicture(element, "Bottom", place);
    bottomPos = IPoint(int(place.x), int(place.y));

    const IRect size = slicesTexture->GetBitmapRect();
    capWidth = kCapShare * float(size.width);
    middleWidth = (1.0f - 2.0f * kCapShare) * float(size.width);
    leftCap = FRect(0.0f, capWidth, 0.0f, float(size.height));
    leftUv = ScaledUv(*slicesTexture, 0.0f, kCapShare);
    middleUv = ScaledUv(*slicesTexture, kCapShare, 1.0f - kCapShare);
    rightUv = ScaledUv(*slicesTexture, 1.0f - kCapShare, 1.0f);
}

void LSProgressBar::Update(float value_, float dt)
{
    caption.Update(dt);
    value = value_;
    if (barState == Fading) {
        alpha -= kFadeSpeed * dt;
        if (alpha < 0.0f) {
            alpha = 0.0f;
            barState = Gone;
        }
    }
}

void LSProgressBar::Finish()
{
    barState = Fading;
    caption.Start();
}

void LSProgressBar::Restart() { caption.Restart(); }

void LSProgressBar::Draw()
{
    if (barState == Fading)
        Render::PushAlpha(alpha);
    if (barState != Gone) {
        // The fill's place moves the other pictures as it stands and the
        // slices by its whole pixels.
        bottomTexture->DrawAtF(FPoint(float(bottomPos.x) + slicesPos.x, float(bottomPos.y) + slicesPos.y));

        Render::RenderDeviceInterface* device = Render::device;
        device->PushMatrix();
        device->Translate(math::Vector3(float(int(slicesPos.x)), float(int(slicesPos.y)), 0.0f));
        slicesTexture->Bind(0, 0);
        const float height = leftCap.yEnd;
        const float middleEnd = capWidth + middleWidth * value;
        Render::DrawFRect(leftCap, leftUv);
        Render::DrawFRect(FRect(capWidth, middleEnd, 0.0f, height), middleUv);
        Render::DrawFRect(FRect(middleEnd, middleEnd + capWidth, 0.0f, height), rightUv);
        device->PopMatrix();

        frameTexture->DrawAtF(FPoint(float(framePos.x) + slicesPos.x, float(framePos.y) + slicesPos.y));
    }
    if (barState == Fading)
        Render::PopAlpha();
    caption.Draw();
}
