// The opening box: its reading, its move and fade, its click lock and the
// messages its clicks send.
#include "ISpy/ISpyBoxAnim.h"

#include <algorithm>
#include <cmath>

#include "ISpy/ISpyField.h"
#include "MM/Manager.h"
#include "Menus/MyCursor.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

const float kPi = 3.1415927f;
// A full move away or home takes 1/6 s.
const float kMoveSpeed = 6.0f;
const float kClickLock = 0.2f;
// From here on the box no longer takes the mouse.
const float kGoneForClicks = 0.5f;

} // namespace

ISpyBoxAnim::ISpyBoxAnim(const Core::XmlNode* picture, ISpyField* board) : ISpyItem(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    first = Core::GetStringAttr(attributes, "first") == "true";
    state = first ? Away : Home;
    away = first ? 1.0f : 0.0f;
    if (Core::HasAttr(attributes, "disable_sound"))
        soundOn = Core::GetStringAttr(attributes, "disable_sound") != "true";
    Core::ReadXmlAttribute(attributes, "offset_x", offset.x);
    Core::ReadXmlAttribute(attributes, "offset_y", offset.y);
    if (field && Core::HasAttr(attributes, "aura"))
        aura = field->GetItemTexture(Core::GetStringAttr(attributes, "aura"));
    // A box that slides right or up sounds like a drawer; one that only
    // fades, or moves left or down, like a door turning.
    if (offset.x > 0.0f || offset.y > 0.0f) {
        soundIn = "BoxIn";
        soundOut = "BoxOut";
    } else {
        soundIn = "BoxRotateIn";
        soundOut = "BoxRotateOut";
    }
}

ISpyBoxAnim::~ISpyBoxAnim() = default;

void ISpyBoxAnim::playSample(const std::string& name) { MM::Manager::Instance().PlaySample(name, false); }

void ISpyBoxAnim::Update(float dt)
{
    if (state == Away && away < 1.0f)
        away = std::min(away + kMoveSpeed * dt, 1.0f);
    else if (state == Home && away > 0.0f)
        away = std::max(away - kMoveSpeed * dt, 0.0f);
    if (timer > 0.0f)
        timer -= dt;
}

void ISpyBoxAnim::Draw()
{
    Render::device->PushMatrix();
    Render::device->Translate(FPoint(topLeft).ToVector3());
    Render::device->Translate(offset * math::clamp(0.0f, 1.0f, away));
    Render::PushAlpha(math::clamp(0.0f, 1.0f, std::cos(away * kPi / 2.0f)));
    if (texture)
        texture->Draw(0, 0);
    Render::PopAlpha();
    Render::device->PopMatrix();
}

bool ISpyBoxAnim::IsPointInside(const IPoint& point)
{
    if (away >= kGoneForClicks)
        return false;
    const ItemTexturePtr& tested = aura ? aura : texture;
    const IPoint q = point - topLeft;
    return tested && !tested->IsTransparent(q.x, q.y);
}

void ISpyBoxAnim::MouseMove(const IPoint& point)
{
    hover = IsPointInside(point);
    if (hover && myCursor)
        myCursor->SetActive();
}

bool ISpyBoxAnim::MouseDown(const IPoint&)
{
    if (!hover)
        return false;
    // The lock has run out once it is no longer above 0: a step clock can
    // bring it to exactly 0, where it would otherwise hold for good.
    if (timer > 0.0f)
        return true;
    timer = kClickLock;
    if (state == Away) {
        state = Home;
        if (parent)
            parent->OnMessage(Message("ChangeState", "BOX_IN"));
        return true;
    }
    state = Away;
    if (soundOn)
        playSample(first ? soundIn : soundOut);
    if (parent)
        parent->OnMessage(Message("ChangeState", "BOX_OUT"));
    if (field)
        field->AcceptMessage(Message("OpenBox", objectId));
    return true;
}

void ISpyBoxAnim::OnMessage(const Message& message)
{
    if (message.is("ChangeState", "BOX_IN"))
        state = Away;
    else if (message.is("ChangeState", "BOX_OUT"))
        state = Home;
}

math::Vector3 ISpyBoxAnim::GetChildTransform(const FPoint&, bool) { return math::Vector3(0.0f, 0.0f, away); }
