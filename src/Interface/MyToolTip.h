#pragma once
// The game's hint box: a stretchable frame with a rich text inside, an
// optional plain second line and an optional tail triangle pointing at what
// it explains. After a wait it fades in (in appear mode 1 also growing from
// half size) and fades out when its owner hides it; it can keep itself
// inside the visible screen instead of using a tail. Not a widget: its owner
// updates it every frame, draws it from its own drawing and shows and hides
// it from its mouse handling.
#include <string>

#include "Interface/NineCellFrame.h"
#include "SceneGraph/SplinePath.h"
#include "math/IPoint.h"
#include "math/IRect.h"

class TText;
namespace Render {
class Texture;
}

class MyToolTip
{
public:
    // The frame texture id chooses the frame's border, the text inset and
    // the show delay; an empty text id leaves the text unset.
    MyToolTip(const std::string& textId, IPoint anchor, IPoint offset, int width, const std::string& frameTextureId,
              bool keepOnScreen);
    // A tooltip that goes while it is the exclusive one showing leaves none.
    ~MyToolTip();
    MyToolTip(const MyToolTip&) = delete;
    MyToolTip& operator=(const MyToolTip&) = delete;

    // The text is not owned. The one already held changes nothing.
    void SetText(TText* text);
    // The line's height always comes from the font "money_middle".
    void SetSecondLine(const std::string& line, const std::string& font);
    // 1: grows from half size while fading in; 2: fades only. Any other mode
    // leaves both curves empty, and the box is then never visible.
    void SetAppearMode(int mode);

    // keepPending false cancels a wait that is counting (a delayed fade-out,
    // and also a pending appearance: owners test IsShown first).
    void Show(bool keepPending);
    void ShowAt(IPoint point);
    // Ignored until an Update has run since the last Show.
    void Hide(float extraDelay);
    // Fully shown at once, fading out after hideDelay + delay seconds.
    void HideAfter(float delay);
    // Hidden at once.
    void Reset();
    // Changes the wait that is counting (0 right after Show skips the delay).
    void SetDelay(float value) { wait = value; }
    void SetShowDelay(float value) { showDelay = value; }
    void SetHideDelay(float value) { hideDelay = value; }
    // Only one exclusive tooltip shows at a time: the next one shown takes
    // over the fade of the one showing.
    void SetExclusive(float hideDelay);
    void SetMinWidth(int value) { minWidth = value; }
    // The box at least wide enough for a line of that many pixels inside the
    // text's inset (its owner's price line under the text).
    void FitLine(int lineWidth);
    void SetTailLength(int value) { tailLength = value; }
    // "Top", "Bottom", "Right" or any other name (the left side); position
    // 0..1 along the edge.
    void SetTailSide(const std::string& side, float position);
    void SetPosition(IPoint point) { anchor = point; }
    // Unless plain, the anchor moves so that the box's middle lies at point.
    void SetAnchorCentred(IPoint point, bool plain);

    void Update(float dt);
    void Draw();
    // From the text's width, the inset and the smallest width.
    void UpdateWidth();

    float GetAlpha() const { return alpha; }
    float GetDrawnAlpha() const;
    bool IsShown() const { return shown; }
    bool IsVisible() const { return drawnAlpha > 0.0f; }
    int GetWidth() const { return width; }
    // The box height plus the tail's room.
    int GetFrameHeight() const;
    // Within the frame drawn last, its high and right edges excluded.
    bool Contains(IPoint point) const;
    // 40 pixels under the middle of the box's low side.
    IPoint GetBoxOrigin() const;

    // The exclusive tooltip that is showing, or null.
    static MyToolTip* current;

    int logCounter = -1;
    float fadeTime = 0.1f;
    float alpha = 0.0f;
    float fadeFrom = 0.0f;
    float fadeTo = 0.0f;
    float fadeElapsed = 0.0f;
    bool fading = false;
    TText* text = nullptr;
    std::string secondLine;
    std::string secondLineFont;
    int secondLineHeight = 0;
    IPoint anchor;
    bool shown = false;
    int width = 0;
    BoxMargins frameMargins;
    Render::Texture* frameTexture = nullptr;
    IPoint offset;
    BoxMargins textInset;
    IRect boxRect{-1, -1, -1, -1};
    SceneGraph::SplinePath<float> scaleCurve;
    SceneGraph::SplinePath<float> alphaCurve;
    bool waiting = false;
    float waitElapsed = 0.0f;
    float wait = 0.0f;
    float showDelay = 0.0f;
    float hideDelay = 0.0f;
    int tailLength = 0;
    bool exclusive = false;
    int tailSide = 0;
    Render::Texture* tailBottomTexture = nullptr;
    Render::Texture* tailTopTexture = nullptr;
    Render::Texture* tailRightTexture = nullptr;
    float tailPosition = 0.5f;
    bool updatedSinceShow = true;
    float drawnAlpha = 0.0f;
    bool keepOnScreen = false;
    int minWidth = 0;

private:
    IPoint textSize() const;
    // Text, second line and inset, at least the frame's border.
    int boxHeight() const;
    // Where the placement moves the box from anchor + offset.
    IPoint placementShift() const;
    void drawTailedFrame(const NineCellFrame& cells);
    // The triangle placed along its edge of that length from `at`, by the
    // tail position and kept within the edge.
    void drawTail(Render::Texture* triangle, int edgeLength, IPoint at, bool alongY, bool mirrored) const;
    void writeDeveloperLine();
};
