/*
 * Plays a lawn's purchase as leaves that land one after another. StartBuying sets the pause and
 * scatters the leaves; UpdateBuying waits out the pause, moves the leaves, drops the landed ones
 * and raises lawnAlpha to match. DrawAppearing shows both, and the purchase ends when no leaf is
 * left.
 */
#include "Scene/GardenGazone.h"

#include <tinyxml.h>

#include <algorithm>

#include "Render/Texture.h"
#include "Scene/ObjectPicture.h"
#include "math/Random.h"

namespace {

// Leaves tried per pixel of the picture.
const float kLeavesPerPixel = 0.013f;
// The pause value that keeps the object's own buyPause.
const float kKeepPause = -1000.0f;

} // namespace

GardenGazone::GardenGazone(const Core::XmlNode* element, const std::string& name_)
    : GardenStaticTexture(element, name_)
{
}

GardenGazone::~GardenGazone() = default;

void GardenGazone::ScatterLeaves()
{
    leaves.clear();
    if (texture) {
        const IRect size = texture->GetBitmapRect();
        // A picture of 100 by 100 gives 130 tries. Tries that hit a transparent pixel are dropped
        // and not repeated, so a picture with many holes gets fewer leaves.
        const int tries = static_cast<int>(size.width * size.height * kLeavesPerPixel);
        for (int i = 0; i < tries; ++i) {
            const int rx = RandomBetween(0, size.width);
            const int ry = RandomBetween(0, size.height);
            if (!texture->IsTransparent(rx, ry))
                leaves.emplace_back(static_cast<float>(rx), static_cast<float>(ry));
        }
    }
    leafCount = static_cast<int>(leaves.size());
}

void GardenGazone::StartBuying(bool on, float pause)
{
    if (pause != kKeepPause)
        buyPause = pause;
    buyCountdown = buyPause;
    buyProgress = 0.0f;
    buying = on;
    lawnAlpha = 0.0f;
    ScatterLeaves();
}

void GardenGazone::UpdateBuying(float dt)
{
    if (buyCountdown > 0.0f) {
        // The frame that uses up the pause moves no leaf; they start with the next update.
        buyCountdown -= dt;
        return;
    }
    for (GazoneLeaf& leaf : leaves)
        leaf.Update(dt);
    // The landed leaves leave in one pass, the others keeping their order;
    // the alpha is the one the last removal would give.
    const auto landed = std::remove_if(leaves.begin(), leaves.end(),
                                       [](const GazoneLeaf& leaf) { return leaf.HasLanded(); });
    if (landed != leaves.end()) {
        leaves.erase(landed, leaves.end());
        // Reached only after a leaf was removed, so leafCount is at least 1 here. With 200 leaves
        // made and 50 still flying the alpha is 0.75.
        lawnAlpha = 1.0f - static_cast<float>(leaves.size()) / static_cast<float>(leafCount);
    }
    // Also true when no leaf was made at all, which ends the purchase on the first update after
    // the pause.
    if (leaves.empty()) {
        buyCountdown = 0.0f;
        buying = false;
    }
}

void GardenGazone::DrawAppearing()
{
    Scene::DrawPictureAtAlpha(*this, lawnAlpha);
    Scene::DrawInFrame(*this, [this] {
        for (const GazoneLeaf& leaf : leaves)
            leaf.Draw();
    });
}

void GardenGazone::DrawAura(float t)
{
    Scene::DrawGlowAndAura(*this, 0.7f, t);
}

void GardenGazone::SaveSettings(TiXmlElement* element) const
{
    GardenObject::SaveSettings(element);
    element->SetAttribute("type", "Gazone");
    element->SetAttribute("texID", textureId);
    Scene::SaveAura(*this, element, false, 0.0f);
}
