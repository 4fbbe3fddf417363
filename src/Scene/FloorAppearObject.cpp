#include "Scene/FloorAppearObject.h"

#include <cmath>

#include "Core/StringUtils.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/ObjectPicture.h"
#include "Scene/SceneXml.h"

FloorAppearObject::FloorAppearObject(const Core::XmlNode* element, const std::string& name_)
    : VevezAppearObject(element, name_)
{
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
        if (buying)
            DrawAppearing();
        else
            turned([this] { DrawMainPicture(); });
        effects.DrawAll();
    });
}

void FloorAppearObject::DrawAura(float time)
{
    const float wave = std::cos(7.0f * time);
    Scene::DrawInFrame(*this, [&] {
        Render::device->SetBlendMode(2);
        if (texture)
            turned([&] {
                Render::PushAlpha(0.05f + 0.05f * wave);
                texture->Bind(0, 0);
                texture->DrawAt(IPoint(0, 0));
                Render::PopAlpha();
            });
        if (auraTexture) {
            Render::PushAlpha(auraAlpha * (0.4f - 0.4f * wave));
            auraTexture->Bind(0, 0);
            auraTexture->DrawAt(auraPosition);
            Render::PopAlpha();
        }
        Render::device->SetBlendMode(0);
    });
}

void FloorAppearObject::DrawBlink()
{
    DrawBlinkTurned(angle);
}
