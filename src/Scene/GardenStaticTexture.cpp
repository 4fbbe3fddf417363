/*
 * Keeps the state of a still picture and leaves the drawing, hover and aura work to the shared
 * picture helpers. UpdateBuying counts the pause down and clears buying, after which Draw goes
 * back from DrawAppearing to the plain picture. Overrides that extend the base's version run it
 * first, except AcceptMessage, which swaps the texture before passing the message on.
 */
#include "Scene/GardenStaticTexture.h"

#include <tinyxml.h>

#include "Scene/ObjectPicture.h"

GardenStaticTexture::GardenStaticTexture(const Core::XmlNode* element, const std::string& name_)
    : GardenObject(element, name_)
{
    auraAlpha = Scene::ReadPictureKeys(*this, element);
}

GardenStaticTexture::~GardenStaticTexture() = default;

void GardenStaticTexture::Draw()
{
    if (buying)
        DrawAppearing();
    else
        Scene::DrawPicture(*this, texture, IPoint(0, 0));
    effects.DrawAll();
}

void GardenStaticTexture::DrawAppearing()
{
    Scene::DrawPictureAtAlpha(*this, appearAlpha);
}

void GardenStaticTexture::DrawAura(float t)
{
    Scene::DrawGlowAndAura(*this, auraAlpha, t);
}

void GardenStaticTexture::DrawBlink()
{
    Scene::DrawBlinking(*this, time);
}

void GardenStaticTexture::Update(float dt)
{
    GardenObject::Update(dt);
    time += dt;
    if (buying)
        UpdateBuying(dt);
}

void GardenStaticTexture::UpdateBuying(float dt)
{
    // No progress phase: hidden for the pause, then shown whole.
    if (buyCountdown > 0.0f) {
        // Buying ends one call after the countdown runs out: 0.5 in steps of 0.3 goes to 0.2, then
        // to -0.1, and the third call clears the flag.
        buyCountdown -= dt;
        return;
    }
    buyCountdown = 0.0f;
    buying = false;
}

void GardenStaticTexture::MouseMove(const IPoint& point)
{
    GardenObject::MouseMove(point);
    // The hover test itself sets the highlight of an active object; any other object with an aura
    // is lit only through a highlighted child.
    if (Scene::TestAuraHover(*this, point) && !activeObject)
        highlighted = AnyChildHighlighted();
}

IRect GardenStaticTexture::GetRect() const
{
    return Scene::PictureRect(*this);
}

void GardenStaticTexture::AcceptMessage(const Message& message)
{
    Scene::TakeTextureMessage(*this, message);
    GardenObject::AcceptMessage(message);
}

void GardenStaticTexture::StartBuying(bool on, float pause)
{
    GardenObject::StartBuying(on, pause);
    // DrawAppearing draws at this alpha, so the picture stays unseen through the pause.
    appearAlpha = 0.0f;
}

void GardenStaticTexture::SaveSettings(TiXmlElement* element) const
{
    GardenObject::SaveSettings(element);
    element->SetAttribute("texID", textureId);
    Scene::SaveAura(*this, element, true, auraAlpha);
}
