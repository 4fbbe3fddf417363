/*
 * Places one animated foliage picture on a screen; Draw does not look at "up", so the owner has to
 * pick the layers for each of its passes.
 */
#include "Screens/LeafLayer.h"

#include "Core/Log.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Vector3.h"

// Copies of a layer share this one animation, so updating two copies advances it twice.
LeafLayer::LeafLayer(const Core::XmlNode* element) : leaf(std::make_shared<LeafAnimation>())
{
    if (element && !Core::HasAttr(element, "up"))
        Core::LogError("LeafLayer", "a \"Leave\" element lacks \"up\": it is drawn under the screen's pictures");
    up = element && Core::GetStringAttr(element, "up") == "true";
    position = IPoint(Core::GetIntAttr(element, "x"), Core::GetIntAttr(element, "y"));
    leaf->Load(element);
}

void LeafLayer::Update(float dt) { leaf->Update(dt); }

void LeafLayer::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    leaf->Draw();
    device->PopMatrix();
}
