#pragma once
// A quest photo over the hall: a picture in its frame with a caption flies
// from where the quest was found to the middle of the screen, waits for the
// player's click and pulses away. It goes with the newspaper and reads its
// settings from the newspaper's file. Nothing in the game shows one.
#include <string>

#include "GUI/TText.h"
#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class QuestFoto
{
public:
    enum State { Hidden = 0, Appearing = 1, Shown = 2, Closing = 3 };

    QuestFoto();

    // "Quest_Settings" of the newspaper's file: the flight's pace, where
    // the photo and the caption lie in the frame, and the turn and size
    // over the flight.
    void LoadSettings();
    // The picture of that id with the caption of the id followed by "_Text",
    // from the start point after the delay.
    void Show(const std::string& id, FPoint start, float delay);
    void Update(float dt);
    void Draw();
    // A click on the shown photo sends it away; the press always goes on.
    bool MouseDown(IPoint point);

    int GetState() const { return state; }
    float GetTime() const { return time; }
    // Where the frame's centre is drawn, its turn in degrees, size and alpha.
    FPoint Position() const;
    float Angle() const;
    float Size() const;
    float Alpha() const;

private:
    std::string name;
    Render::Texture* photo = nullptr;
    Render::Texture* frame = nullptr;
    TText caption;
    FPoint start;
    FPoint photoPosition;
    FPoint textPosition;
    float timeScale = 1.0f;
    SceneGraph::SplinePath<float> angle;
    SceneGraph::SplinePath<float> size;
    float time = 0.0f;
    int state = Hidden;
};
