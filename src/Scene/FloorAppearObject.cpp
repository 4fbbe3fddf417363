/*
 * Adds a fixed angle to the appear object: the settings entry supplies it, and the drawing methods
 * apply it or pass it on. The turn sits between a matrix push and pop, so the effects drawn
 * afterwards keep the object's own frame.
 */
#include "Scene/FloorAppearObject.h"

#include "Core/StringUtils.h"
#include "Render/RenderDeviceInterface.h"
#include "Scene/ObjectPicture.h"
#include "Scene/SceneXml.h"

FloorAppearObject::FloorAppearObject(const Core::XmlNode* element, const std::string& name_)
    : VevezAppearObject(element, name_)
{
    // A virtual call made while the base constructor runs cannot reach this class, so the settings
    // are read again here for the angle, starting from an empty layer list.
    layers.clear();
    FloorAppearObject::LoadSettings(name, "");
}

FloorAppearObject::~FloorAppearObject() = default;

void FloorAppearObject::LoadSettings(const std::string& objectName, const std::string& fileName)
{
    FindSettings(objectName, fileName, false, [this](const Core::XmlNode* object) {
        fadeInTime = Core::GetFloatAttrOr(object, "timeAppearAfterEffect", 0.0f);
        angle = Core::StrToFloat(Scene::RequiredAttr(object, "angle", "FloorAppearObject"));
        LoadLayers(object);
    });
}

void FloorAppearObject::turned(const std::function<void()>& draw) const
{
    Render::device->PushMatrix();
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    draw();
    Render::device->PopMatrix();
}

void FloorAppearObject::Draw()
{
    Scene::DrawInFrame(*this, [this] {
        // While the purchase runs, the appearing picture is drawn without the turn.
        if (buying)
            DrawAppearing();
        else
            turned([this] { DrawMainPicture(); });
        effects.DrawAll();
    });
}

void FloorAppearObject::DrawAura(float time)
{
    Scene::DrawGlowAndAura(*this, auraAlpha, time, angle);
}

void FloorAppearObject::DrawBlink()
{
    DrawBlinkTurned(angle);
}
