#include "SceneGraph/LayeredAnimationPlayer.h"

#include <luabind/luabind.hpp>

#include "Core/LuaHost.h"
#include "SceneGraph/LayerSet.h"
#include "SceneGraph/LayeredAnimation.h"

namespace {

void reportFailure(lua_State* L, const std::string& label, int top)
{
    Core::ReportLuaError(L, "LUA Error calling [" + label + "]");
    // A failed call leaves its error value behind; repeated failures every
    // frame must not fill the stack.
    lua_settop(L, top);
}

template <class... Args>
void callFunction(const std::string& function, const std::string& label, const Args&... args)
{
    Core::ScriptLockGuard guard(Core::ScriptLock());
    lua_State* L = Core::CurrentLuaState;
    if (!L)
        return;
    const int top = lua_gettop(L);
    try {
        luabind::call_function<void>(L, function.c_str(), args...);
    } catch (const luabind::error&) {
        reportFailure(L, label, top);
    } catch (const luabind::cast_failed&) {
        reportFailure(L, label, top);
    }
}

} // namespace

void CallAnimationFunction(const std::string& function, const std::string& label)
{
    callFunction(function, label);
}

void CallAnimationFunction(const std::string& function, const std::string& label, float dt)
{
    callFunction(function, label, dt);
}

LayeredAnimationPlayer::LayeredAnimationPlayer(LayerSet* layerSet_, LayeredAnimation* owner_)
    : IController("LayeredAnimationPlayer"), layerSet(layerSet_), owner(owner_)
{
    Reset();
}

LayeredAnimationPlayer::~LayeredAnimationPlayer()
{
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
