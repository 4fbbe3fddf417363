#pragma once
// A plain picture of the logo panel, and the base of its leaves and
// glints: read from one "object" of "LogoPanel.xml", drawn at its place;
// the frame step, the mouse and the panel's messages do nothing here.
#include "Core/XmlUtils.h"
#include "math/IPoint.h"

class Message;

namespace Render {
class Texture;
}

class LogoSimple
{
public:
    LogoSimple() = default;
    LogoSimple(const LogoSimple&) = delete;
    LogoSimple& operator=(const LogoSimple&) = delete;

    // "x", "y" and "texID"; a missing one is logged and read as 0 (or no
    // picture, which draws nothing).
    virtual void Load(const Core::XmlNode* element);
    virtual ~LogoSimple();
    virtual void Draw();
    virtual void Update(float dt);
    // The mouse in screen coordinates, while the panel is fully in.
    virtual void MouseMove(IPoint point);
    // "OnStartMoveIn" and "OnEndMoveIn".
    virtual void OnMessage(const Message& message);

    IPoint position;
    // The resource manager's.
    Render::Texture* texture = nullptr;

protected:
    // The log lines of an object's reading go under this title.
    static const char* const kSettingsFile;
};
