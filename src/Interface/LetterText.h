#pragma once
// A short text that plays a one-second show of its own: it grows, shrinks,
// stretches, turns, drifts and fades along six key curves while a soft
// black shadow follows it. Kinds 1 to 14 are built in; kind 15 is read from
// "LevelComplete.xml" at every use. A negative time is a delay in real
// seconds before the show starts.
#include <string>

#include "SceneGraph/SplinePath.h"
#include "math/IPoint.h"
#include "math/IRect.h"

namespace Render {
class Texture;
}

class LetterText
{
public:
    // The picture is kept with the text (bilinear) but not drawn by Draw;
    // its rectangle is centred on textOffset. The four trailing floats are
    // not used. The curves start as kind 1.
    LetterText(const std::string& text, IPoint position, IPoint textOffset, float time, float speed,
               Render::Texture* picture = nullptr, int pictureWidth = 0, int pictureHeight = 0, float = 0.0f,
               float = 0.0f, float = 0.0f, float = 0.0f);
    virtual ~LetterText() = default;
    LetterText(const LetterText&) = default;
    LetterText& operator=(const LetterText&) = default;

    void SetText(const std::string& value) { text = value; }
    void SetFont(const std::string& name) { font = name; }
    // 0 left, 1 right, 2 centred.
    void SetAlign(int value) { align = value; }
    void DisableShadow() { noShadow = true; }

    // The curves of kind 1 to 15; any other kind leaves them empty. An empty
    // curve stands still at its neutral value: size, alpha and stretch 1,
    // angle and drift 0.
    void InitCurves(int kind);

    virtual bool IsFinished() const { return time >= 1.0f; }
    virtual void Update(float dt);
    virtual void Draw();

    IPoint position;
    std::string text;
    SceneGraph::SplinePath<float> angleCurve;
    SceneGraph::SplinePath<float> sizeCurve;
    SceneGraph::SplinePath<float> alphaCurve;
    SceneGraph::SplinePath<float> kxCurve;
    SceneGraph::SplinePath<float> dxCurve;
    SceneGraph::SplinePath<float> dyCurve;
    // Shared between copies; belongs to the resource manager.
    Render::Texture* picture = nullptr;
    IRect pictureRect;
    IPoint textOffset;
    int curveKind = 1;
    std::string font = "TextInPanel17";
    bool noShadow = false;
    float time = 0.0f;
    float speed = 1.0f;
    int align = 2;

private:
    void readLevelComplete();
};
