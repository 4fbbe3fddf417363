#pragma once
// The base of every scene object of the load screen: its depth, an update
// and a drawing of its own, and two hooks the screen calls every frame (the
// mouse position) and on its messages. Objects of larger depth lie farther
// back and are drawn first.
#include "Core/XmlUtils.h"
#include "math/IPoint.h"

class Message;

class LSObject
{
public:
    // The depth from the element's "bound", 0 when it has none.
    explicit LSObject(const Core::XmlNode* element);
    explicit LSObject(float bound);
    virtual ~LSObject();
    LSObject(const LSObject&) = delete;
    LSObject& operator=(const LSObject&) = delete;

    virtual void Update(float dt) = 0;
    virtual void Draw() = 0;
    // Every frame, with the mouse in virtual-screen coordinates; nothing here.
    virtual void TrackMouse(const IPoint& mouse);
    // The screen's messages that reach its objects; nothing here.
    virtual void OnMessage(const Message& message);

    float bound = 0.0f;

protected:
    // Tells the load screen at once what this object did: the message of
    // that name goes straight to the widget "LoadScreen" of the layer
    // "LoadScreen", which may call back into the object before this returns.
    static void SendToLoadScreen(const char* name);
};
