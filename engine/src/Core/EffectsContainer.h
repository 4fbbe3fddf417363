#pragma once
// The particle effects one widget or object plays. The owner draws them
// with itself; the one program-wide effect observer advances every effect
// while its owner keeps drawing it and deletes the finished ones, so
// effects of hidden objects stand still and self-ending ones whose owner
// stopped drawing them are thrown away.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Core/IController.h"

class ParticleEffect;
class EffectsContainer;

// One effect shared between its container and the observer.
struct EffectProxy
{
    EffectProxy(ParticleEffect* effect, EffectsContainer* owner, const std::string& name, bool endsByItself);

    void Update(float dt);
    void Draw();
    bool IsFinished() const;

    std::string name;
    bool endsByItself;
    ParticleEffect* effect;  // deleted by the observer, then null
    EffectsContainer* owner; // null once the container is gone
    bool drawn = true;
    bool drawnBefore = true;
};

using EffectProxyPtr = std::shared_ptr<EffectProxy>;

class EffectsContainer
{
public:
    EffectsContainer() = default;
    // A copy shares the proxies; the effects stay owned by the first
    // container, which alone has them removed when they finish.
    EffectsContainer(const EffectsContainer& other) = default;
    EffectsContainer& operator=(const EffectsContainer& other) = default;
    // Ends every effect still held and leaves it ownerless; the observer
    // deletes them at its next update.
    virtual ~EffectsContainer();

    // A fresh copy of the library's effect of that name, reset and named,
    // for the caller to position; null when no such effect is loaded.
    ParticleEffect* AddEffect(const std::string& name);
    // Takes an effect made elsewhere (a copy of a library effect): resets it,
    // names it, lists it here and with the observer.
    ParticleEffect* AddMadeEffect(ParticleEffect* effect, const std::string& name);
    void DrawAll();
    void FinishAll();
    void MarkAllFinished();
    bool IsEffectActive(const ParticleEffect* effect) const;
    // The effect while this container still lists it, else null. The
    // observer deletes an effect once it has finished, so a pointer kept
    // from AddEffect is read only through this, which also clears it when
    // the effect is gone.
    ParticleEffect* Held(ParticleEffect*& effect) const;

    // Stops listing the proxy (and, if this container owned it, disowns it).
    void removeProxy(EffectProxy* proxy);
    const std::list<EffectProxyPtr>& proxies() const { return effects; }

private:
    std::list<EffectProxyPtr> effects;
};

namespace Core {

class EffectObserver : public IController
{
public:
    EffectObserver();
    ~EffectObserver() override;

    void Update(float dt) override;
    bool isFinished() override { return false; }
    virtual void pauseAll();
    virtual void resumeAll();

    void add(const EffectProxyPtr& proxy);
    void DeleteKept();
    void RemoveFinished();

    const std::list<EffectProxyPtr>& proxies() const { return effects; }
    const std::vector<ParticleEffect*>& keptEffects() const { return kept; }

private:
    std::list<EffectProxyPtr> effects;
    std::vector<ParticleEffect*> kept;
};

// The one observer, made at start-up and handed to the controller manager
// by the application's run; null after it has been destroyed.
extern EffectObserver* effectObserver;

class ControllerManager;
// Hands the observer to the manager unless it runs there already (a second
// run of the application in one process must not list it twice).
void StartEffectObserver(ControllerManager& manager);

} // namespace Core
