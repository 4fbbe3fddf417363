#include "ISpy/ItemEffectContainer.h"

#include "Core/Log.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/ParticleEffect.h"

ItemEffectContainer::ItemEffectContainer(const std::string& effectName, const std::string& objectId)
    : name(effectName)
{
    if (name.empty())
        return;
    known = EffectLibrary::Instance().find(name) != nullptr;
    if (!known) {
        Core::LogError("ISpyField", "the effect \"" + name + "\" of the picture \"" + objectId +
                                        "\" is not loaded: it plays nothing");
        return;
    }
    // A silent copy, so the first real start does not wait for its pictures.
    if (ParticleEffect* preload = effects.AddEffect(name))
        preload->upload();
    effects.MarkAllFinished();
}

ItemEffectContainer::~ItemEffectContainer()
{
    if (!known)
        return;
    if (ParticleEffect* last = effects.AddEffect(name))
        last->release();
}

ParticleEffect* ItemEffectContainer::Start(const FPoint& position)
{
    if (!known)
        return nullptr;
    ParticleEffect* effect = effects.AddEffect(name);
    if (!effect)
        return nullptr;
    effect->setPosition(position);
    effect->Reset();
    return effect;
}
