#pragma once
// One entry of a person's talk queue: a pause, a text in the talk window or
// a picture in the dream cloud, shown for its time once it is started.
class TText;

namespace Render {
class Texture;
}

struct TalkEntry
{
    static constexpr int kPause = 0;
    static constexpr int kText = 1;
    static constexpr int kPicture = 2;

    int kind = kPause;
    float time = 0.0f;
    // Both belong to the resource manager.
    TText* text = nullptr;
    Render::Texture* picture = nullptr;
    bool started = false;
};
