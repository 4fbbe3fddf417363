/*
 * Runs particle effects that are shared between the container that draws them and the one observer
 * that updates and deletes them. Both sides list the same proxy, and the proxy's effect pointer
 * turns null once the observer has deleted the effect or set it aside for deletion. Drawing sets a
 * flag on the proxy; the observer's next update reads and clears it, which is how it learns that
 * an owner has stopped drawing. The owner pointer leads back from the proxy to the container, so
 * whichever side goes first has to cut that link.
 */
#include "Core/EffectsContainer.h"

#include "SceneGraph/EffectLibrary.h"

#include <algorithm>

#include "Core/Application.h"
#include "Core/ControllerManager.h"
#include "SceneGraph/ParticleEffect.h"

EffectProxy::EffectProxy(ParticleEffect* effect_, EffectsContainer* owner_, const std::string& name_,
                         bool endsByItself_)
    : name(name_), endsByItself(endsByItself_), effect(effect_), owner(owner_)
{
}

// The order matters: the flag is saved in drawnBefore before it is cleared, so afterwards
// drawnBefore tells whether a draw came since the previous update. Without a draw the effect gets
// no time and stands still.
void EffectProxy::Update(float dt)
{
    drawnBefore = drawn;
    if (drawn && effect)
        effect->Update(dt);
    drawn = false;
}

void EffectProxy::Draw()
{
    if (effect)
        effect->Draw();
    drawn = true;
}

bool EffectProxy::IsFinished() const
{
    if (!effect)
        return true;
    // Both flags start true, so a new self-ending effect outlives its first update undrawn: that
    // one leaves drawnBefore true, and only a second update without a draw makes both false.
    // Endless effects are not dropped for being undrawn.
    return effect->isFinished() || (endsByItself && !drawn && !drawnBefore);
}

EffectsContainer::~EffectsContainer()
{
    for (const EffectProxyPtr& proxy : effects) {
        // Copies share proxies, so only the owning container clears the link. Left set, it would
        // make the observer call removeProxy on a destroyed container.
        if (proxy->owner == this)
            proxy->owner = nullptr;
        if (proxy->effect)
            proxy->effect->setFinished();
    }
}

ParticleEffect* EffectsContainer::AddEffect(const std::string& name)
{
    // The library's lookup logs a missing name.
    if (ParticleEffect* original = EffectLibrary::Instance().findEffect(name))
        return AddMadeEffect(new ParticleEffect(*original), name);
    return nullptr;
}

// Takes ownership of the effect in every case: without an observer it is deleted here, so after a
// null result the caller must not use its pointer.
ParticleEffect* EffectsContainer::AddMadeEffect(ParticleEffect* effect, const std::string& name)
{
    if (!effect)
        return nullptr;
    effect->Reset();
    effect->name = name;
    auto proxy = std::make_shared<EffectProxy>(effect, this, name, !effect->hasEndlessSystem());
    if (Core::effectObserver) {
        Core::effectObserver->add(proxy);
    } else {
        // Nobody would ever delete it: without the observer the effect is
        // not started.
        delete effect;
        return nullptr;
    }
    effects.push_back(proxy);
    return effect;
}

void EffectsContainer::DrawAll()
{
    for (const EffectProxyPtr& proxy : effects)
        proxy->Draw();
}

void EffectsContainer::FinishAll()
{
    for (const EffectProxyPtr& proxy : effects)
        if (proxy->effect)
            proxy->effect->Finish();
}

void EffectsContainer::MarkAllFinished()
{
    for (const EffectProxyPtr& proxy : effects)
        if (proxy->effect)
            proxy->effect->setFinished();
}

// Compares addresses before it calls the effect, so a pointer whose effect the observer has
// already deleted is not followed.
bool EffectsContainer::IsEffectActive(const ParticleEffect* effect) const
{
    if (!effect)
        return false;
    for (const EffectProxyPtr& proxy : effects)
        if (proxy->effect == effect)
            return !effect->isFinished();
    return false;
}

ParticleEffect* EffectsContainer::Held(ParticleEffect*& effect) const
{
    if (!effect)
        return nullptr;
    for (const EffectProxyPtr& proxy : effects)
        if (proxy->effect == effect)
            return effect;
    effect = nullptr;
    return nullptr;
}

void EffectsContainer::removeProxy(EffectProxy* proxy)
{
    // Let go, the proxy no longer names this container as its owner: the
    // observer, which deletes the effect later, must not reach back into a
    // container that may be gone by then.
    if (proxy && proxy->owner == this)
        proxy->owner = nullptr;
    effects.remove_if([proxy](const EffectProxyPtr& p) { return p.get() == proxy; });
}

namespace Core {

void StartEffectObserver(ControllerManager& manager)
{
    if (!effectObserver)
        return;
    // An observer found in either of the manager's two lists is not added again.
    const auto listed = [](const std::list<IController*>& list) {
        return std::find(list.begin(), list.end(), effectObserver) != list.end();
    };
    if (!listed(manager.controllers()) && !listed(manager.addedControllers()))
        manager.addController(effectObserver);
}

EffectObserver::EffectObserver() : IController("EffectObserver") {}

EffectObserver::~EffectObserver()
{
    DeleteKept();
    for (const EffectProxyPtr& proxy : effects) {
        // The effect is deleted before the container lets go of the proxy; that works because
        // removeProxy compares proxy pointers and does not touch the effect.
        delete proxy->effect;
        proxy->effect = nullptr;
        // A container that outlives the observer must not reach a deleted effect.
        if (proxy->owner)
            proxy->owner->removeProxy(proxy.get());
    }
    effects.clear();
    if (effectObserver == this)
        effectObserver = nullptr;
}

void EffectObserver::add(const EffectProxyPtr& proxy)
{
    if (proxy)
        effects.push_back(proxy);
}

// Flags are shifted for all proxies first, because RemoveFinished judges by them. Effects set
// aside during loading are deleted by the first update after it ends; with no application, loading
// counts as over.
void EffectObserver::Update(float dt)
{
    for (const EffectProxyPtr& proxy : effects)
        proxy->Update(dt);
    RemoveFinished();
    if (!kept.empty() && !(application && application->isLoading()))
        DeleteKept();
}

void EffectObserver::RemoveFinished()
{
    const bool loading = application && application->isLoading();
    for (auto it = effects.begin(); it != effects.end();) {
        const EffectProxyPtr& proxy = *it;
        if (!proxy->IsFinished()) {
            ++it;
            continue;
        }
        // The observer's own list entry keeps the proxy alive while the container drops its
        // reference, so this must come before the erase below.
        if (proxy->owner)
            proxy->owner->removeProxy(proxy.get());
        if (proxy->effect) {
            // Deleting waits until the start-up load is over.
            if (loading)
                kept.push_back(proxy->effect);
            else
                delete proxy->effect;
        }
        // A copied container may still list this proxy, since only the owner dropped it. The null
        // makes its drawing and finishing loops skip the effect.
        proxy->effect = nullptr;
        it = effects.erase(it);
    }
}

void EffectObserver::DeleteKept()
{
    for (ParticleEffect* effect : kept)
        delete effect;
    kept.clear();
}

// Effects waiting in kept are not paused; they have already left this list.
void EffectObserver::pauseAll()
{
    for (const EffectProxyPtr& proxy : effects)
        if (proxy->effect)
            proxy->effect->pause();
}

void EffectObserver::resumeAll()
{
    for (const EffectProxyPtr& proxy : effects)
        if (proxy->effect)
            proxy->effect->unpause();
}

} // namespace Core
