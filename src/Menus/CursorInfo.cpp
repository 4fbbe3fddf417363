/*
 * Steps one frame animation and draws it at a scaled size near a given point. Both Draw and Update
 * do nothing while there is no animation.
 */
#include "Menus/CursorInfo.h"

#include "Render/Animation.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Vector3.h"

CursorInfo::CursorInfo() = default;

CursorInfo::CursorInfo(const Core::XmlNode* node)
{
    animation.reset(Render::Animation::CreateFromXml(node));
    animation->Upload(true);
    if (node) {
        offset = IPoint(node->first_node("offset"));
        scale = Core::GetFloatAttr(node->first_node("scale"), "scale");
    }
}

CursorInfo::~CursorInfo() = default;

void CursorInfo::Draw(const IPoint& point)
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || !animation)
        return;
    const int h = animation->frameHeight;
    device->PushMatrix();
    // The origin is put on the edge that must stay fixed, and the frame is drawn from -h up to it.
    // With h 32 and scale 0.5 the picture spans 16 to 32 above the offset point.
    device->Translate(math::Vector3(float(point.x + offset.x), float(point.y + offset.y + h), 0.0f));
    device->ScaleUniform(scale);
    animation->DrawAt(IPoint(0, -h));
    device->PopMatrix();
}

void CursorInfo::Update(float dt)
{
    if (animation)
        animation->Update(dt);
}
