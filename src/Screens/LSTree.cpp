/*
 * Draws a trunk and then its branches over it, each branch on the phase that Update advances. The
 * wind is only read, at drawing time, through a plain pointer that must stay valid as long as the
 * tree is drawn; null counts as no wind.
 */
#include "Screens/LSTree.h"

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/LSWind.h"
#include "Screens/RequiredAttributes.h"
#include "math/MathUtils.h"

LSTreeBranch::LSTreeBranch(const Core::XmlNode* element) : LSSway(element, "a tree's \"Branch\"")
{
    const Core::XmlNode* place = element ? element->first_node("Pos") : nullptr;
    RequiredAttributes required(place, "LoadScreen_Objects.xml", "a tree's \"Branch\"'s \"Pos\"");
    const int x = required.Int("x");
    position = IPoint(x, required.Int("y"));
}

LSTree::LSTree(const Core::XmlNode* element, LSWind* wind_) : LSSprite(element), wind(wind_)
{
    // The order in the file is the drawing order: a later branch covers an earlier one.
    for (const Core::XmlNode* node = element ? element->first_node("Branch") : nullptr; node;
         node = node->next_sibling("Branch"))
        branches.emplace_back(node);
}

void LSTree::Update(float dt)
{
    for (LSTreeBranch& branch : branches)
        branch.Advance(dt);
}

void LSTree::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (texture) {
        device->PushMatrix();
        device->Translate(math::Vector3(pos.x, pos.y, 0.0f));
        texture->Bind(0, 0);
        texture->DrawAt(IPoint(0, 0));
        device->PopMatrix();
    }
    // The gust leans the branches by a hair, ahead of it by the tree's place.
    const float strength = wind ? wind->GetStrength((2.0f * pos.y + pos.x) / 1500.0f) : 0.0f;
    // Calm (0) gives a shift of -0.001 and full strength gives 0.
    const float shift = Lerp(-0.001f, 0.0f, strength);
    for (const LSTreeBranch& branch : branches)
        branch.Draw(0.0f, shift);
}
