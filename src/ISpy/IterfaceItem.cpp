/*
 * Builds a sliding panel from its element and moves it between hidden and shown. AcceptMessage
 * picks the direction, Update carries t between 0 (hidden) and 1 (in place), and GetSlideOffset
 * turns t into the shift that DrawInFrame applies. The mouse handlers take position off each
 * point, because the buttons are laid out about the panel's own origin.
 */
#include "ISpy/IterfaceItem.h"

#include <algorithm>

#include "Core/ResourceManagerImpl.h"
#include "Interface/HandButtonSimple.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

IterfaceItem::IterfaceItem(const Core::XmlNode* element, GUI::Widget* owner_) : owner(owner_)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    position = IPoint(Core::GetIntAttr(element, "x"), Core::GetIntAttr(element, "y"));
    if (Core::HasAttr(element, "textureId"))
        texture = resources.GetTexture(Core::GetStringAttr(element, "textureId"));
    wideOnly = Core::GetStringAttr(element, "drawOnlyInWideScreen") == "true";
    shiftY = Core::GetFloatAttr(element, "shiftY");
    deltaTime = Core::GetFloatAttr(element, "deltaTime");
    const Core::XmlNode* list = element->first_node("Buttons");
    for (const Core::XmlNode* b = list ? list->first_node("Button") : nullptr; b; b = b->next_sibling("Button")) {
        const Core::XmlNode* place = b->first_node("position");
        const Core::XmlNode* pictures = b->first_node("textures");
        const IPoint centre = place ? IPoint(Core::GetIntAttr(place, "x"), Core::GetIntAttr(place, "y")) : IPoint();
        const auto picture = [&](const char* which) {
            return pictures ? resources.GetTexture(Core::GetStringAttr(pictures, which)) : nullptr;
        };
        buttons.Add(std::make_shared<HandButtonSimple>(Core::GetStringAttr(b, "name"), owner, centre,
                                                       picture("normal"), picture("active"), picture("pressed")));
    }
}

IterfaceItem::~IterfaceItem() = default;

void IterfaceItem::DrawInFrame(const std::function<void()>& content)
{
    // Leaving before PushMatrix keeps the matrix stack balanced.
    if (wideOnly && !Render::device->IsWideScreen())
        return;
    const IPoint at = position + GetSlideOffset().ToIPoint();
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(at.x), float(at.y), 0.0f));
    content();
    // The matrix already holds the panel's place and slide, so the buttons are laid out at the
    // origin; passing the position here would add it twice.
    buttons.Layout(IPoint(0, 0), 1.0f);
    Render::device->PopMatrix();
}

void IterfaceItem::Draw()
{
    DrawInFrame([this] {
        if (texture) {
            texture->Bind(0, 0);
            texture->Draw(0, 0);
        }
    });
}

void IterfaceItem::Update(float dt)
{
    buttons.Update(dt);
    // Sliding out takes a second from fully in, whatever the speed in.
    if (state == In)
        t = std::min(1.0f, t + dt * deltaTime);
    else
        t = std::max(0.0f, t - dt);
}

// With shiftY -100 and t 0.25 the panel is still 75 units short of its place: the offset is -75.
FPoint IterfaceItem::GetSlideOffset() const { return FPoint(0.0f, Lerp(shiftY, 0.0f, t)); }

void IterfaceItem::MouseMove(const IPoint& point)
{
    // At t 1 the slide offset is zero, so taking off position alone gives the point the buttons
    // are drawn under.
    if (state == In && t == 1.0f)
        buttons.MouseMove(point - position);
}

bool IterfaceItem::MouseDown(const IPoint& point) { return buttons.MouseDown(point - position); }

void IterfaceItem::MouseUp(const IPoint& point) { buttons.MouseUp(point - position); }

void IterfaceItem::AcceptMessage(const std::string& name)
{
    // Any other name leaves the direction as it was. A change halfway goes on from the current t,
    // without a jump.
    if (name == "In")
        state = In;
    else if (name == "Out")
        state = Out;
}

void IterfaceItem::InitButterflies() {}

std::string IterfaceItem::GetTypeName() const { return "IterfaceItem"; }

int IterfaceItem::GetState() const { return state; }
