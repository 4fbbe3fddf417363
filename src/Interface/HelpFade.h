#pragma once
// One hint box of a help overlay: a framed text centred on a point of the
// screen, with pictures around it and arrows that leave its sides towards
// what it explains. "Init" pops it in (growing past its size and settling),
// "Hide" shrinks it away. The help window reads it from its entry of the
// help file, holds it by value, updates and draws it.
#include <optional>
#include <string>
#include <vector>

#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "Interface/HelpArrow.h"
#include "Interface/NineCellFrame.h"
#include "SceneGraph/SplinePath.h"
#include "math/IPoint.h"
#include "math/IRect.h"

class TText;
namespace Render {
class Texture;
}

class HelpFade
{
public:
    struct Image
    {
        Render::Texture* texture = nullptr;
        IPoint position;
        // "up", "down", "left", "right" place it beside that side of the
        // box; any other state draws it at the box's origin.
        std::string state;
    };

    // The frame "#HelpWindow", no text, nothing around it.
    HelpFade();
    virtual ~HelpFade() = default;
    HelpFade(const HelpFade&) = default;
    HelpFade& operator=(const HelpFade&) = default;

    // A "HelpFade" element of the help file; `where` names it in log lines.
    // Without "textId" no box is made; an "image" lacking one of its four
    // keys and an arrow without a length are left out; each is logged.
    static std::optional<HelpFade> FromXml(const Core::XmlNode* element, const std::string& where);

    virtual void Draw();
    virtual void Update(float dt);
    virtual void MouseMove(IPoint point);
    virtual bool HitTest(IPoint point);
    virtual void MouseUp(IPoint point);
    // "Init", "Hide", "SetTextId" (data: a text id), "SetPos" (point "Pos").
    virtual void AcceptMessage(const Message& message);
    // "GetAlpha", "GetStartAlpha", "GetEndAlpha": publisher "Alpha" with the
    // float "alpha"; any other gives an empty message.
    virtual Message QueryState(const Message& message);

    // Hiding has finished.
    bool IsDone() const { return done; }
    // Within the box, its edges included.
    bool Contains(IPoint point) const;

    // The box's size and origin from the text, the pictures and the position.
    void Layout();

    std::vector<Image> images;
    std::vector<HelpArrow> arrows;
    Render::Texture* frameTexture = nullptr;
    IPoint origin{-1, -1};
    int width = 0;
    int minWidth = 0;
    int height = -1;
    BoxMargins frameMargins{28, 30, 29, 30};
    float time = 0.0f;
    SceneGraph::SplinePath<float> scaleCurve;
    IPoint position;
    float duration = 0.3f;
    bool hiding = false;
    float hideStart = -1.0f;
    float scale = 0.5f;
    float alpha = 0.0f;
    bool done = false;
    BoxMargins inset;
    BoxMargins baseInset{25, 25, 0, 40};
    IRect boxRect{-1, -1, -1, -1};
    // Not owned.
    TText* text = nullptr;
    // Kept from the file; nothing consults it.
    bool continueWithoutButton = false;

private:
    IPoint textSize() const;
    // The point that the box scales about: its position.
    void scaleAboutPosition() const;
};
