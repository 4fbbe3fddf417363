/*
 * Rings and shakes a phone's receiver while the mouse is over the placed phone. MouseMove starts
 * and fades the looped ring, Update turns the mouseOver flag into the receiver's angle, and
 * DrawTexture lays the receiver over the body.
 */
#include "ISpy/ISpyPhone.h"

#include "ISpy/ISpyCar.h"
#include "ISpy/ISpyField.h"
#include "MM/Manager.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
const float kRingFade = 0.5f;

} // namespace

ISpyPhone::ISpyPhone(const Core::XmlNode* picture, ISpyField* board) : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    if (board)
        receiver = board->GetItemTexture(Core::GetStringAttr(picture, "textureId") + "_part");
    shakeMax = Core::GetFloatAttr(attributes, "ampMax");
    shakeFreq = Core::GetFloatAttr(attributes, "freq");
    pivot = FPoint(Core::GetFloatAttr(attributes, "TranslationPointX"),
                   Core::GetFloatAttr(attributes, "TranslationPointY"));
    handlePos = FPoint(Core::GetFloatAttr(attributes, "posX"), Core::GetFloatAttr(attributes, "posY"));
}

ISpyPhone::~ISpyPhone()
{
    // The ring is a loop, so it would play on after the phone is gone; voice holds a running loop
    // only while mouseOver is set.
    if (mouseOver)
        MM::Manager::Instance().FadeSample(voice, kRingFade, 0.0f);
}

int ISpyPhone::playLoop(const std::string& name) { return MM::Manager::Instance().PlaySample(name, true); }

void ISpyPhone::fadeVoice(int id, float seconds) { MM::Manager::Instance().FadeSample(id, seconds, 0.0f); }

void ISpyPhone::MouseMove(const IPoint& point)
{
    const bool over = IsPointInside(point) && state == Placed;
    // Acts on a change only; otherwise every move over the phone would start another loop.
    if (over != mouseOver) {
        if (over)
            voice = playLoop("Telephone");
        else
            fadeVoice(voice, kRingFade);
    }
    mouseOver = over;
}

void ISpyPhone::Update(float dt)
{
    ISpyPurchase::Update(dt);
    receiverAngle = StepShake(mouseOver, dt, shakeMax, shakeFreq, shakeClock, shake);
}

void ISpyPhone::DrawTexture()
{
    ISpyItem::DrawTexture();
    Render::device->PushMatrix();
    Render::device->Translate(handlePos.ToVector3());
    // The pivot is in the receiver's own coordinates: with handlePos (30, 10) and pivot (20, 5)
    // the receiver turns about (50, 15). Without the rotation the two pivot moves cancel out.
    Render::device->Translate(pivot.ToVector3());
    if (state == Placed)
        Render::device->Rotate(kZAxis, receiverAngle);
    Render::device->Translate(-pivot.ToVector3());
    if (receiver)
        receiver->Draw(0, 0);
    Render::device->PopMatrix();
}
