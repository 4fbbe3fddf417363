#include "GUI/CrossFadePicture.h"

#include "GUI/TText.h"
#include "Render/Primitives.h"
#include "Render/Texture.h"

namespace GUI {

CrossFadePicture::CrossFadePicture(Render::Texture* texture) { currentEntry.texture = texture; }

CrossFadePicture::CrossFadePicture(Render::Texture* texture, float speed_) : speed(speed_)
{
    currentEntry.texture = texture;
}

CrossFadePicture::CrossFadePicture(Render::Texture* texture, TText* label, IPoint labelOffset)
{
    currentEntry.texture = texture;
    currentEntry.label = label;
    currentEntry.labelOffset = labelOffset;
    currentEntry.hasLabel = true;
}

void CrossFadePicture::change(const Entry& entry)
{
    // A null texture (a labelled change) never matches the current or a
    // queued picture, so the label change always goes through.
    const bool comparable = entry.texture != nullptr || !entry.hasLabel;
    if (comparable) {
        if (queue.empty() && entry.texture == currentEntry.texture)
            return;
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            if (it->texture == entry.texture) {
                queue.erase(it, queue.end());
                break;
            }
        }
    }
    queue.push_back(entry);
}

void CrossFadePicture::SetTexture(Render::Texture* texture)
{
    Entry entry;
    entry.texture = texture;
    change(entry);
}

void CrossFadePicture::SetAnimation(Render::Texture* texture, TText* label, IPoint labelOffset)
{
    Entry entry;
    entry.texture = texture;
    entry.label = label;
    entry.labelOffset = labelOffset;
    entry.hasLabel = true;
    change(entry);
}

void CrossFadePicture::Update(float dt)
{
    if (queue.empty())
        return;
    blend -= speed * dt;
    if (blend <= 0.0f) {
        currentEntry = queue.front();
        queue.pop_front();
        blend = 1.0f;
    }
}

void CrossFadePicture::drawEntry(const Entry& entry, IPoint position, float opacity)
{
    if (entry.texture) {
        Render::PushAlpha(opacity);
        entry.texture->Bind(0, 0);
        entry.texture->DrawAt(position);
        Render::PopAlpha();
    }
    if (entry.hasLabel && entry.label) {
        Render::PushAlpha(opacity);
        entry.label->Draw(float(position.x + entry.labelOffset.x), float(position.y + entry.labelOffset.y));
        Render::PopAlpha();
    }
}

void CrossFadePicture::Draw(IPoint position)
{
    if (queue.empty()) {
        drawEntry(currentEntry, position, alpha);
        return;
    }
    // One of the two is always fully opaque: the new one grows over the old
    // during the first half, the old one fades out over the new during the second.
    const Entry& next = queue.front();
    if (blend >= 0.5f) {
        drawEntry(currentEntry, position, alpha);
        drawEntry(next, position, alpha * (1.0f - blend));
    } else {
        drawEntry(next, position, alpha);
        drawEntry(currentEntry, position, alpha * blend);
    }
}

} // namespace GUI
