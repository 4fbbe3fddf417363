#pragma once
// The effect container of an item kind that plays the one effect its level
// element names ("eff_name" of its "attributes"): the effect's pictures go
// to the device when the item is made and are given back when it goes, and
// each start is a fresh copy at a point of the item's picture.
#include <string>

#include "Core/EffectsContainer.h"
#include "Core/XmlUtils.h"
#include "math/FPoint.h"

class ParticleEffect;

class ItemEffectContainer
{
public:
    // An empty name plays nothing and preloads nothing; a name that no
    // loaded effect has is logged once, with the picture's objectId, and
    // plays nothing either.
    explicit ItemEffectContainer(const Core::XmlNode* picture);
    ~ItemEffectContainer();
    ItemEffectContainer(const ItemEffectContainer&) = delete;
    ItemEffectContainer& operator=(const ItemEffectContainer&) = delete;

    // A new copy of the effect restarted at the point; null when the name
    // is empty or names no loaded effect.
    ParticleEffect* Start(const FPoint& position);

    // Whether a start can play: the name is that of a loaded effect.
    bool Playable() const { return known; }

    const std::string name;
    EffectsContainer effects;

private:
    bool known = false;
};
