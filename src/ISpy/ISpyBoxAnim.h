#pragma once
// A picture the player opens with a click, such as a door or a lid: it
// slides away by its offset while it fades out (or only fades), and comes
// back when its partner sends it home. Each click tells the item it names
// ("BOX_IN"/"BOX_OUT"), and an opening click tells the board ("OpenBox").
#include <string>

#include "ISpy/ISpyItem.h"

class ISpyBoxAnim : public ISpyItem
{
public:
    enum State { Away = 0, Home = 1 };

    ISpyBoxAnim(const Core::XmlNode* picture, ISpyField* board);
    ~ISpyBoxAnim() override;

    void Draw() override;
    // Taken whenever the last mouse move was over the box, even while its
    // click lock runs.
    bool MouseDown(const IPoint& point) override;
    // "ChangeState" with "BOX_IN" sends the box away, with "BOX_OUT" home.
    void OnMessage(const Message& message) override;
    // The rest place only, while the box is less than half way gone.
    bool IsPointInside(const IPoint& point) override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;
    // (0, 0, away): the box moves nothing, its children read how far it is gone.
    math::Vector3 GetChildTransform(const FPoint& point, bool flag) override;

    // ---- state, in declaration order
    std::string soundOut; // opening a box that starts home
    std::string soundIn;  // opening a box that starts away
    bool soundOn = true;
    bool first = false;
    ItemTexturePtr aura; // hit-tested in place of the picture, never drawn
    math::Vector3 offset{0.0f, 0.0f, 0.0f};
    float timer = -1.0f; // the click lock, seconds
    int state = Home;
    bool hover = false;
    float away = 0.0f; // 0: in place and opaque; 1: moved by offset and clear

protected:
    // The sound manager's call.
    virtual void playSample(const std::string& name);
};
