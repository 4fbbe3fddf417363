// How a customer's place looks: the card sliding in and out, the pay, the
// face kept inside the card, the hearts, and the bubble with its label, its
// silhouette or the wanted item's picture, crossfading during a picture
// hint. A picture in the bubble lies as a found item lands there: at the
// angle and size of the end of its flight.
#include <algorithm>
#include <cmath>
#include <string>

#include "ISpy/Customer.h"
#include "ISpy/CustomerDesk.h"
#include "ISpy/CustomerFace.h"
#include "ISpy/ISpyPurchase.h"
#include "ISpy/ISpyWidget.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

const char* const kCardFont = "Albertus_Extra_Bold20";
const Color kSilhouette(0, 0, 0, 170);
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
const float kPi = 3.1415927f;
// A leaving customer leans this much of its slide back before it goes.
const float kPullBack = 0.3f;
// The picture hint fades in and out over its first and last half second.
const float kHintFade = 0.5f;
const float kHintTime = 10.0f;

bool CollectorLevel() { return ISpyCollectorLevel == 1; }

// The matrix moved to the point, turned and sized like the item at the end
// of its flight, with the item's picture centred there.
void PushItemFrame(const ISpyItem& item, const IPoint& at)
{
    const ItemTexturePtr& texture = item.GetTexture();
    const IRect image = texture ? texture->GetBitmapRect() : IRect(0, 0, 0, 0);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(at.x), float(at.y), 0.0f));
    Render::device->Rotate(kZAxis, item.endAngle);
    Render::device->ScaleUniform(item.flyScale > 0.0f ? item.flyScale : 1.0f);
    Render::device->Translate(math::Vector3(float(-image.width / 2), float(-image.height / 2), 0.0f));
}

// The item's own picture, as it draws itself without its place on the board.
void DrawItemPicture(ISpyItem& item, const IPoint& at)
{
    PushItemFrame(item, at);
    item.DrawTexture();
    Render::device->PopMatrix();
}

// The item's picture at (0, 0), or for a globe its own drawing.
void DrawWantedPicture(ISpyItem& item, const IPoint& at)
{
    PushItemFrame(item, at);
    if (item.type == "Globus")
        item.DrawTexture();
    else if (item.GetTexture())
        item.GetTexture()->Draw(0, 0);
    Render::device->PopMatrix();
}

// The whole texture of the item in one dark colour.
void DrawSilhouette(ISpyItem& item, const IPoint& at)
{
    const ItemTexturePtr& texture = item.GetTexture();
    if (!texture)
        return;
    PushItemFrame(item, at);
    Render::PushColor(kSilhouette);
    texture->Bind(0, 0);
    Render::DrawRectXYWH(0, 0, texture->textureWidth(), texture->textureHeight(), 0.0f, 1.0f, 0.0f, 1.0f);
    Render::PopColor();
    Render::device->PopMatrix();
}

// How far the only item left has flown towards the bubble; -1 when it is
// not in flight.
float FlightProgress(const ISpyItemPtr& item)
{
    auto* findable = dynamic_cast<ISpyPurchase*>(item.get());
    return findable && findable->state == ISpyPurchase::Flying ? findable->progress : -1.0f;
}

} // namespace

float Customer::LabelAlpha() const
{
    if (hintTime <= 0.0f || magnetOn || magnetWasOn)
        return 1.0f;
    if (hintTime < kHintFade)
        return 1.0f - 2.0f * hintTime;
    if (hintTime <= kHintTime - kHintFade)
        return 0.0f;
    return 1.0f - 2.0f * (kHintTime - hintTime);
}

void Customer::drawCard(bool faceWhenFree)
{
    if (customerCardTexture)
        customerCardTexture->Draw(0, 0);
    Render::SetCurrentFont(kCardFont);
    if (!CollectorLevel() && customerCardTexture) {
        const IRect card = customerCardTexture->GetBitmapRect();
        const std::string digits = std::to_string(pay);
        const int x = card.width - 25 - Render::GetStringWidthInFont(digits, kCardFont);
        const int y = card.height - 4 - Render::GetFontHeight(kCardFont);
        Render::PrintStringAt(x, y, "$" + digits, 1.0f, 0, false, false);
    }
    if (face && (faceWhenFree || state != CustomerFree)) {
        // Whatever the face's animation does, it stays on the card.
        Render::device->PushClipRect(IRect(0, 5, 100, 100), true, true, false, true);
        Render::device->PushClipRect(IRect(0, 5, 200, 100), false, false, true, false);
        face->Draw();
        Render::device->PopClipRect();
        Render::device->PopClipRect();
    }
    if (!CollectorLevel())
        for (CustomerHeart* heart : heartList)
            heart->Draw(textOffset);
}

void Customer::Draw()
{
    if (clock < 0.0f || state == CustomerFree)
        return;
    float slideX = 0.0f;
    switch (state) {
    case CustomerArriving:
    case CustomerGone:
        slideX = Lerp(shiftX, 0.0f, clock);
        break;
    case CustomerLeaving:
        if (clock >= 1.0f)
            slideX = 0.0f;
        else if (clock > 0.5f)
            slideX = Lerp(shiftX, 0.0f, clock) - std::sin(2.0f * kPi * (1.0f - clock)) * kPullBack * shiftX;
        else
            slideX = Lerp(shiftX, 0.0f, clock);
        break;
    default:
        break;
    }
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(slideX, 0.0f, 0.0f));
    Render::device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    drawCard(false);

    const float hintAlpha = LabelAlpha();
    if (state == CustomerLeaving || state == CustomerGone) {
        if (lastItem)
            DrawItemPicture(*lastItem, textOffset);
    } else {
        float arriving = 1.0f;
        if (request.items.size() == 1) {
            const float progress = FlightProgress(request.items.front());
            if (progress >= 0.0f)
                arriving = std::min(1.0f, std::sqrt(std::max(0.0f, 1.0f - progress)));
        }
        Render::PushAlpha(arriving * hintAlpha);
        if (hearts == 0 && nextItem)
            DrawWantedPicture(*nextItem, textOffset);
        else if (hearts != 0 && silhouette && nextItem)
            DrawSilhouette(*nextItem, textOffset);
        else if (hearts != 0 && !silhouette)
            shownLabel.Draw(float(textOffset.x), float(textOffset.y));
        Render::PopAlpha();
    }

    if (hintTime > 0.0f && !request.items.empty() && request.items.front() && hintAlpha < 1.0f) {
        Render::PushAlpha(1.0f - hintAlpha);
        DrawItemPicture(*request.items.front(), textOffset);
        Render::PopAlpha();
    }
    Render::device->PopMatrix();
}

void Customer::DrawFaded(float alpha)
{
    if (state == CustomerWaiting || state == CustomerServed)
        return;
    Render::PushAlpha(alpha);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    drawCard(true);
    shownLabel.Draw(float(textOffset.x), float(textOffset.y));
    Render::device->PopMatrix();
    Render::PopAlpha();
}
