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

// One slice of the fill: its rectangle and its share of the image go
// through the texture together, so that a padded texture or a trimmed piece
// of an atlas shows the part of the image the slice covers, where it is.
void DrawSlice(const Render::Texture& texture, FRect rect, FRect uv)
{
    texture.ScaleUvRect(rect, uv);
    Render::DrawFRect(rect, uv);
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
    leftUv = FRect(0.0f, kCapShare, 0.0f, 1.0f);
    middleUv = FRect(kCapShare, 1.0f - kCapShare, 0.0f, 1.0f);
    rightUv = FRect(1.0f - kCapShare, 1.0f, 0.0f, 1.0f);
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
        DrawSlice(*slicesTexture, leftCap, leftUv);
        DrawSlice(*slicesTexture, FRect(capWidth, middleEnd, 0.0f, height), middleUv);
        DrawSlice(*slicesTexture, FRect(middleEnd, middleEnd + capWidth, 0.0f, height), rightUv);
        device->PopMatrix();

        frameTexture->DrawAtF(FPoint(float(framePos.x) + slicesPos.x, float(framePos.y) + slicesPos.y));
    }
    if (barState == Fading)
        Render::PopAlpha();
    caption.Draw();
}
