#pragma once
// One timed caption over a video scene: it waits its pause, fades in over
// half a second, stays for its show time and fades out over half a second.
#include <string>

#include "Core/XmlUtils.h"
#include "GUI/TText.h"
#include "math/IPoint.h"

class TiXmlElement;

class TextMoviePlayer
{
public:
    enum State { Idle = 0, Appearing = 1, Shown = 2, Disappearing = 3, Finished = 4 };

    // A "Texts" element: "text" (a text id), "pause" and "timeShow"
    // (seconds) and the child "Pos" ("x", "y").
    explicit TextMoviePlayer(const Core::XmlNode* element);
    explicit TextMoviePlayer(const TiXmlElement* element);

    void Start();
    void Reset();
    bool IsFinished() const { return state == Finished; }
    void Update(float dt);
    void Draw();

    // Any value but the five states is reported and otherwise ignored.
    int state = Idle;
    IPoint position;
    float pause = 0.0f;
    float showTime = 0.0f;
    // The pause counts up to 0 from minus its length; the fades run from
    // 0 to 1 and the stay counts down from the show time.
    float time = 0.0f;
    TText text;

private:
    template <class Node>
    void read(const Node* element);
    void reportState() const;
};
