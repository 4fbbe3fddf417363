/*
 * Ties one named effect's pictures to the life of its item. The constructor looks the name up once
 * and keeps the answer in known, on which both Start and the destructor depend. The pictures are
 * uploaded once through a preload copy and released once at the end.
 */
#include "ISpy/ItemEffectContainer.h"

#include "Core/Log.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

std::string EffectName(const Core::XmlNode* picture)
{
    return Core::GetStringAttr(picture ? picture->first_node("attributes") : nullptr, "eff_name");
}

} // namespace

ItemEffectContainer::ItemEffectContainer(const Core::XmlNode* picture) : name(EffectName(picture))
{
    if (name.empty())
        return;
    known = EffectLibrary::Instance().find(name) != nullptr;
    if (!known) {
        const std::string objectId = Core::GetStringAttr(picture, "objectId");
        Core::LogError("ISpyField",
                       "the effect \"" + name + "\" of the picture \"" + objectId + "\" is not loaded: it plays nothing");
        return;
    }
    // A silent copy, so the first real start does not wait for its pictures.
    if (ParticleEffect* preload = effects.AddEffect(name))
        preload->upload();
    effects.MarkAllFinished();
}

ItemEffectContainer::~ItemEffectContainer()
{
    // Without a known effect nothing was uploaded, so there is nothing to give back.
    if (!known)
        return;
    // No copy from the constructor is kept, so a new one is added just to reach release().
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
