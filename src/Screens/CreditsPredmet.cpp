/*
 * Draws a still picture at a point from the settings file. The constructor reads two points and
 * SaveSettings writes them back under the same names, so they survive an edit. Nothing changes the
 * prop over time or by message; its fades come from the scene entry that draws it.
 */
#include "Screens/CreditsPredmet.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Editors/MergeWrittenElement.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

namespace {

// The parent may be null: without "AddParameters" each of the two points is logged and read as (0,
// 0), and the prop is still made.
IPoint readPoint(const Core::XmlNode* parent, const char* child, const std::string& what)
{
    const Core::XmlNode* node = parent ? parent->first_node(child) : nullptr;
    if (!node) {
        Core::LogError("Credits_Purchases.xml", what + " lacks \"" + child + "\"; read as (0, 0)");
        return IPoint();
    }
    return IPoint(Core::GetIntAttr(node, "x"), Core::GetIntAttr(node, "y"));
}

void writePoint(TiXmlElement* parent, const char* child, const IPoint& p)
{
    TiXmlElement* node = ChildToWriteOver(*parent, child);
    node->SetAttribute("x", p.x);
    node->SetAttribute("y", p.y);
}

} // namespace

CreditsPredmet::CreditsPredmet(const Core::XmlNode* element, const std::string& name_, float timeScale_)
    : GardenStaticTexture(element, name_), timeScale(timeScale_)
{
    const Core::XmlNode* more = element ? element->first_node("AddParameters") : nullptr;
    const std::string what = "the \"AddParameters\" of prop \"" + name + "\"";
    center = readPoint(more, "PosCenter", what);
    position = readPoint(more, "Pos", what);
}

CreditsPredmet::~CreditsPredmet() = default;

void CreditsPredmet::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || !texture)
        return;
    device->PushMatrix();
    // This adds to the offset that the scene entry has already put on the matrix: an offset of
    // (10, 5) and a "Pos" of (100, 50) place the picture at (110, 55).
    device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    texture->DrawAt(IPoint(0, 0));
    device->PopMatrix();
}

// A still picture has nothing to advance.
void CreditsPredmet::Update(float) {}

// A scene sends "ResetPerson" to each of its objects as it starts, so props receive it as well and
// ignore it.
void CreditsPredmet::AcceptMessage(const Message&) {}

void CreditsPredmet::SaveSettings(TiXmlElement* element) const
{
    GardenStaticTexture::SaveSettings(element);
    TiXmlElement* more = ChildToWriteOver(*element, "AddParameters");
    writePoint(more, "PosCenter", center);
    writePoint(more, "Pos", position);
}
