/*
 * Carries out what the kinds of clip object have in common. An update moves the curves first and
 * the content second, the script may then set offsets, and drawing combines curves and offsets
 * into one transform around the content. Trigger commands pass from the general handler to the
 * more special ones until one accepts them.
 */
#include "SceneGraph/MoviePlayerObject.h"

#include "Core/XmlUtils.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Vector3.h"

MoviePlayerObject::MoviePlayerObject(const TiXmlElement* element)
    : id_(Core::ElemStringAttr(element, "id")), luaFunction_(Core::ElemStringAttr(element, "luaFunction")),
      luaObject_(new MoviePlayerLuaObject)
{
}

MoviePlayerObject::~MoviePlayerObject() = default;

void MoviePlayerObject::reset()
{
    visible_ = true;
    luaFailed_ = false;
    if (interpolator_)
        interpolator_->reset();
}

void MoviePlayerObject::update(float progress, float dt)
{
    // Comes before the content, which reads the curves' new values, such as the animation's rate.
    if (interpolator_)
        interpolator_->update(progress);
    advance(dt);
}

void MoviePlayerObject::syncLua(lua_State* L, float progress)
{
    if (L == nullptr || luaFailed_ || luaFunction_.empty())
        return;
    // Neutral again before each call, so offsets do not pile up: a script that adds 5 to x shifts
    // the object by 5, not by 10 the next time.
    luaObject_->reset(id_);
    if (!CallObjectFunction(L, luaFunction_, luaObject_, progress))
        luaFailed_ = true;
}

bool MoviePlayerObject::onTrigger(const Trigger& trigger)
{
    if (trigger.command == "show")
    {
        visible_ = true;
        return true;
    }
    if (trigger.command == "hide")
    {
        // Stops only the drawing; updates still move the curves and run the content.
        visible_ = false;
        return true;
    }
    return handleCommand(trigger);
}

FPoint MoviePlayerObject::position() const
{
    const FPoint p = interpolator_ ? interpolator_->position() : FPoint();
    return FPoint(p.x + luaObject_->x, p.y + luaObject_->y);
}

void MoviePlayerObject::draw(int offsetX, int offsetY)
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!visible_ || device == nullptr || !interpolator_)
        return;
    const ObjectInterpolator& in = *interpolator_;
    Render::PushColor(in.color());
    Render::PushAlpha(in.alpha());
    device->PushMatrix();
    const FPoint p = position();
    device->Translate(math::Vector3(p.x + offsetX, p.y + offsetY, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), in.angle() + luaObject_->angle);
    device->Scale(in.xZoom() * luaObject_->xZoom, in.yZoom() * luaObject_->yZoom, 1.0f);
    const FPoint c = in.center();
    // The last transform set is the first to act on the content: its center moves to the origin,
    // so zoom and turn work about that point, which then lands on the position.
    device->Translate(math::Vector3(-c.x, -c.y, 0.0f));
    drawContent();
    device->PopMatrix();
    Render::PopAlpha();
    Render::PopColor();
}

bool MoviePlayerDynamicObject::handleCommand(const Trigger& trigger)
{
    if (trigger.command == "start")
    {
        start();
        return true;
    }
    if (trigger.command == "stop")
    {
        stop();
        return true;
    }
    // Refused with false unless a kind overrides the handler.
    return handleOtherCommand(trigger);
}
