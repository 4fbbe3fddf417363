#pragma once
// One picture, optionally with a label over it, that blends smoothly into the
// next one asked for; changes asked for during a blend queue up and play one
// after another. Textures and labels are not owned.
#include <deque>

#include "math/IPoint.h"

class TText;

namespace Render {
class Texture;
}

namespace GUI {

class CrossFadePicture
{
public:
    struct Entry
    {
        Render::Texture* texture = nullptr;
        TText* label = nullptr;
        IPoint labelOffset;
        bool hasLabel = false;
    };

    explicit CrossFadePicture(Render::Texture* texture);
    CrossFadePicture(Render::Texture* texture, float speed);
    CrossFadePicture(Render::Texture* texture, TText* label, IPoint labelOffset);

    void SetTexture(Render::Texture* texture);
    void SetAnimation(Render::Texture* texture, TText* label, IPoint labelOffset);
    void SetAlpha(float a) { alpha = a; }
    void Update(float dt);
    void Draw(IPoint position);

    // The texture shown once every queued change is done.
    Render::Texture* targetTexture() const { return queue.empty() ? currentEntry.texture : queue.back().texture; }

    float alpha = 1.0f;
    float speed = 7.0f;
    Entry currentEntry;
    float blend = 1.0f;
    std::deque<Entry> queue;

private:
    void change(const Entry& entry);
    static void drawEntry(const Entry& entry, IPoint position, float opacity);
};

} // namespace GUI
