/*
 * Builds glinting buttons from either kind of XML node and drives the light band over their
 * picture. Two globals steer it from outside: Update compares the button's name with the target
 * name and moves its own brightness up or down, and Layout turns that brightness and the fraction
 * of the shared clock into one band. The brightness belongs to the button while the clock is
 * common, so two buttons fading at once show the band in the same phase.
 */
#include "Interface/HandButtonWithBlick.h"

#include <algorithm>
#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "GUI/ButtonXml.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

std::string GlintTarget;
float GlintClock = 0.0f;

HandButtonWithBlick::HandButtonWithBlick(const std::string& name_, const void* owner, IPoint centre,
                                         Render::Texture* normal_, Render::Texture* active_,
                                         Render::Texture* pressed_)
    : HandButtonSimple(name_, owner, centre, normal_, active_, pressed_)
{
}

// One body serves both XML readers, since the helpers it calls take either node type. It is
// defined here, so the two Load overloads below are what instantiate it.
template <class Node>
std::shared_ptr<HandButtonWithBlick> HandButtonWithBlick::load(const Node* element)
{
    namespace xml = GUI::xml;
    std::string normalId, activeId, pressedId;
    IPoint centre;
    std::string buttonName;
    // A null element or a missing child does not stop the load: the ids stay empty, the centre
    // keeps its default, and a button is made all the same.
    if (element) {
        buttonName = xml::str(element, "name");
        if (const Node* textures = xml::child(element, "texture")) {
            normalId = xml::str(textures, "normal");
            activeId = xml::str(textures, "active");
            pressedId = xml::str(textures, "pressed");
        }
        if (const Node* place = xml::child(element, "position"))
            centre = IPoint(xml::integer(place, "x"), xml::integer(place, "y"));
    }
    auto& resources = Core::ResourceManagerImpl::Instance();
    return std::make_shared<HandButtonWithBlick>(buttonName, nullptr, centre, resources.GetTexture(normalId),
                                                 resources.GetTexture(activeId), resources.GetTexture(pressedId));
}

std::shared_ptr<HandButtonWithBlick> HandButtonWithBlick::Load(const TiXmlElement* element)
{
    return load(element);
}

std::shared_ptr<HandButtonWithBlick> HandButtonWithBlick::Load(const Core::XmlNode* element)
{
    return load(element);
}

void HandButtonWithBlick::Update(float dt)
{
    HandButtonSimple::Update(dt);
    // Both ends are clamped so that a long frame cannot overshoot: at glint 0.3 a dt of 0.2 would
    // give -0.1 and leaves 0.
    if (name == GlintTarget)
        glint = std::min(1.0f, glint + dt);
    else if (glint > 0.0f)
        glint = std::max(0.0f, glint - 2.0f * dt);
}

void HandButtonWithBlick::Layout(const IPoint& offset, float scale)
{
    // An invisible button gives up its screen rectangle, so the one from its last visible layout
    // does not linger.
    if (!visible) {
        screenRect = IRect(0, 0, 0, 0);
        return;
    }
    const IPoint size = GetSize();
    const IPoint c = corner();
    Render::RenderDeviceInterface* device = Render::device;
    if (device) {
        device->PushMatrix();
        device->Translate(math::Vector3(float(c.x), float(c.y), 0.0f));
    }
    picture->SetAlpha(alpha);
    picture->Draw(IPoint(0, 0));
    Render::Texture* shown = GetShownTexture();
    // Whole cells only: a picture of 128 x 64 gives 25 x 12, and the remainder is dropped.
    const int columns = size.x / 5;
    const int rows = size.y / 5;
    // The band needs at least one cell of 5 x 5.
    if (glint > 0.0f && shown && columns > 0 && rows > 0) {
        // The picture got its alpha through SetAlpha; the band is drawn apart from it and needs
        // the same alpha pushed, and popped again afterwards.
        Render::PushAlpha(alpha);
        // The fraction of the clock places the band: 12.75 seconds give 0.75. Below, a glint of
        // 0.5 becomes a strength of 127 out of 255.
        const float phase = GlintClock - std::trunc(GlintClock);
        Render::DrawTextureBlick(*shown, columns, rows, 10.0f, phase, int(glint * 255.0f), 255, 255, 255, false);
        Render::PopAlpha();
    }
    if (device)
        device->PopMatrix();
    layOutScreenRect(offset, scale);
}
