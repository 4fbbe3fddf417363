/*
 * Ties the frame step of a controller to the layer set and the Lua script. The objects advance
 * first and the script runs after them, so it has the last word in each step.
 */
#include "SceneGraph/LayeredAnimationPlayer.h"

#include "Core/ScriptCall.h"
#include "SceneGraph/LayerSet.h"
#include "SceneGraph/LayeredAnimation.h"

void CallAnimationFunction(const std::string& function, const std::string& label)
{
    ScriptCallTitled("LUA Error calling [" + label + "]", function);
}

void CallAnimationFunction(const std::string& function, const std::string& label, float dt)
{
    ScriptCallTitled("LUA Error calling [" + label + "]", function, dt);
}

LayeredAnimationPlayer::LayeredAnimationPlayer(LayerSet* layerSet_, LayeredAnimation* owner_)
    : IController("LayeredAnimationPlayer"), layerSet(layerSet_), owner(owner_)
{
    Reset();
}

LayeredAnimationPlayer::~LayeredAnimationPlayer()
{
    // After detach() the owner is null, so a widget that is gone is not touched. The comparison
    // spares a widget that already holds another player.
    if (owner && owner->player == this)
        owner->player = nullptr;
}

void LayeredAnimationPlayer::Update(float dt)
{
    if (stopped || !layerSet)
        return;
    layerSet->Update(dt);
    CallAnimationFunction("AnimationDo", label, dt);
}

void LayeredAnimationPlayer::Reset() { CallAnimationFunction("AnimationReset", label); }

void LayeredAnimationPlayer::detach()
{
    stopped = true;
    layerSet = nullptr;
    owner = nullptr;
}
