/*
 * Runs a small state machine for one picture: Draw and Update pick the virtual step for the
 * current state, and nothing happens in NoDraw. AcceptMessage is where a running layer changes
 * state, and UpdateAppear sends itself the same message at its end, so a kind that overrides
 * AcceptMessage sees that change as well as one sent from outside.
 */
#include "Screens/LogoLayer.h"

#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/LogoSettingsReader.h"
#include "math/MathUtils.h"

LogoLayer::LogoLayer(MainMenuLogo* owner_) : owner(owner_) {}

void LogoLayer::DrawNormal()
{
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(x), float(y), 0.0f));
    DrawPicture();
    Render::device->PopMatrix();
}

void LogoLayer::DrawAppear()
{
    if (pauseLeft > 0.0f)
        return;
    // An appear of no length counts as complete, which also avoids dividing by zero.
    const float alpha = appearTime > 0.0f ? Lerp(0.0f, 1.0f, elapsed / appearTime) : 1.0f;
    Render::PushAlpha(alpha);
    DrawNormal();
    Render::PopAlpha();
}

void LogoLayer::UpdateAppear(float dt)
{
    // The step that ends the pause counts in full towards the appear: with 0.01 left and a dt of
    // 0.03, elapsed becomes 0.03. After that pauseLeft stays at or below zero until the refill,
    // and the overriding kinds test it to see whether the pause is over.
    pauseLeft -= dt;
    if (pauseLeft > 0.0f)
        return;
    elapsed += dt;
    if (elapsed >= appearTime) {
        // Refilled so that a later appear waits the same pause again.
        pauseLeft = pause;
        AcceptMessage(Message("SetState", "State_Normal"));
    }
}

void LogoLayer::UpdateNormal(float dt) { elapsed += dt; }

void LogoLayer::DrawPicture()
{
    if (!texture)
        return;
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(0, 0));
}

void LogoLayer::Load(const Core::XmlNode* element)
{
    LogoSettingsReader reader(element, Where(element));
    LoadBase(reader, true);
}

void LogoLayer::LoadBase(LogoSettingsReader& element, bool pictureRequired)
{
    x = element.Int("x");
    y = element.Int("y");
    bound = element.Int("bound");
    pause = element.Float("pause");
    appearTime = element.Float("appearTime");
    // When the picture is optional, the attribute is looked up first, because asking the reader
    // for a missing one would put it in the log.
    if (pictureRequired || (element.element() && Core::HasAttr(element.element(), "textureId")))
        texture = element.Texture("textureId");
    // Set directly instead of through a message, so no AcceptMessage override runs while a kind is
    // still loading.
    state = NoDraw;
    elapsed = 0.0f;
}

std::string LogoLayer::Where(const Core::XmlNode* element)
{
    return "\"Layer\" type=\"" + (element ? Core::GetStringAttr(element, "type") : std::string()) + "\"";
}

void LogoLayer::Draw()
{
    if (state == Appearing)
        DrawAppear();
    else if (state == Normal)
        DrawNormal();
}

void LogoLayer::Update(float dt)
{
    if (state == Appearing)
        UpdateAppear(dt);
    else if (state == Normal)
        UpdateNormal(dt);
}

void LogoLayer::AcceptMessage(const Message& message)
{
    if (!message.is("SetState"))
        return;
    const std::string data = message.getData();
    if (data == "State_Normal") {
        // Each change restarts the clock; data other than these three strings leaves the layer as
        // it is.
        elapsed = 0.0f;
        state = Normal;
    } else if (data == "State_Appear") {
        elapsed = 0.0f;
        pauseLeft = pause;
        state = Appearing;
    } else if (data == "State_NoDraw") {
        elapsed = 0.0f;
        state = NoDraw;
    }
}

void LogoLayer::MouseMove(const IPoint&) {}
