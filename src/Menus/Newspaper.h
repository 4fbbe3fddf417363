#pragma once
// The newspaper of a story: a paper with texts and a photo flies in along
// its paths, stays until the player clicks, then flies out. The photo is a
// picture of the resources, or the hall as the player has furnished it,
// drawn into the canvas the newspaper is. The farm screen owns the one
// newspaper, updates and draws it and gives it the presses.
#include <string>
#include <vector>

#include <tinyxml.h>

#include "App/RenderCanvas.h"
#include "Core/Message.h"
#include "GUI/TText.h"
#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class Newspaper : public RenderCanvas
{
public:
    enum State { Hidden = 0, Waiting = 1, Appearing = 2, Shown = 3, Closing = 4 };

    static const char* const kSettingsFile;
    static constexpr int kPhotoWidth = 400;
    static constexpr int kPhotoHeight = 300;

    // One motion of the paper: its turn, size and offset over its time 0..1.
    struct Motion
    {
        SceneGraph::SplinePath<float> angle;
        SceneGraph::SplinePath<float> size;
        SceneGraph::SplinePath<FPoint> offset;
        float timeScale = 0.0f;
    };

    struct Text
    {
        TText text;
        IPoint position;
    };

    Newspaper();

    // The photo's place and the two common motions, read afresh.
    void LoadSettings();
    // The newspaper of that name after the delay; an unknown name is logged
    // and changes nothing.
    void Show(const std::string& name, float delay);
    // The next newspaper of the file in turn, the first after the last.
    void ShowNext(float delay);
    // The newspaper "Newspaper", whose photo is the hall.
    void ShowPhotoPage(float delay) { Show("Newspaper", delay); }
    void Update(float dt);
    void Draw();
    // A click on the shown paper closes it; the press always goes on.
    bool MouseDown(IPoint point);
    void MouseUp(IPoint) {}
    void MouseMove(IPoint) {}
    // The hall as it stands, drawn into the canvas at the photo's scale.
    void RenderVevezPhoto();
    // Developer mode: P reads the settings again; the arrows choose and
    // change the photo's tuning values.
    void DevKeyPress(const Message& message);

    int GetState() const { return state; }
    float GetTime() const { return time; }
    float GetAngle() const { return angle; }
    float GetSize() const { return size; }
    FPoint GetOffset() const { return offset; }
    float GetAlpha() const { return alpha; }
    const std::string& CurrentName() const { return currentName; }
    bool HasVevezPhoto() const { return vevezPhoto; }
    bool HasNoPhoto() const { return noPhoto; }
    Render::Texture* PaperTexture() const { return paperTexture; }
    Render::Texture* PhotoTexture() const { return photoTexture; }
    const FPoint& PhotoPosition() const { return photoPosition; }
    const std::vector<Text>& Texts() const { return texts; }
    const Motion& AppearMotion() const { return appear; }
    const Motion& CloseMotion() const { return close; }
    bool NeedsPhotoRedraw() const { return redraw; }
    float Gray() const { return gray; }
    float Light() const { return light; }
    float TuningAlpha() const { return tuningAlpha; }
    // Which tuning value the arrows change: 0 gray, 1 light, 2 alpha; one
    // choice for the whole program.
    static int SelectedTuning() { return selectedTuning; }

private:
    void SetContent(const TiXmlElement* element, float delay);
    // The pose of the frame's state, then the paper.
    void pose();
    void DrawPaper();
    void drawDeveloperLines();

    FPoint photoPosition;
    float photoScale = 0.390625f;
    // Shown and changed in developer mode; the photo is drawn as the hall
    // is, without them.
    float gray = 0.5f;
    float light = 0.95f;
    float tuningAlpha = 0.95f;
    Render::Texture* paperTexture = nullptr;
    Render::Texture* photoTexture = nullptr;
    bool vevezPhoto = false;
    bool noPhoto = false;
    std::string currentName;
    Motion appear;
    Motion close;
    float angle = 0.0f;
    float size = 1.0f;
    FPoint offset;
    float alpha = 1.0f;
    float time = 0.0f;
    int nextIndex = -1;
    int state = Hidden;
    std::vector<Text> texts;
    bool redraw = false;

    static int selectedTuning;
};
