#include "SceneGraph/MovieClip.h"

#include <cmath>

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/LuaHost.h"
#include "Core/XmlDocument.h"
#include "Platform/Paths.h"
#include "Render/RenderDeviceInterface.h"
#include "SceneGraph/MoviePlayerAnimation.h"
#include "SceneGraph/MoviePlayerEffect.h"
#include "SceneGraph/MoviePlayerLuaObject.h"
#include "SceneGraph/MoviePlayerObject.h"
#include "SceneGraph/MoviePlayerPicture.h"
#include "SceneGraph/MoviePlayerResourceManager.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

namespace {

// The lookup of "Init" runs protected as well: a script may have given the
// globals a metatable that raises errors.
int callInit(lua_State* L)
{
    lua_getglobal(L, "Init");
    lua_call(L, 0, 0);
    return 0;
}

} // namespace

MovieClip::MovieClip(boost::shared_ptr<MoviePlayer::ResourceManager> resources) : resources_(std::move(resources))
{
    if (!resources_)
        resources_.reset(new MoviePlayer::ResourceManager);
    // The clip's script runs in a state of its own, apart from the program's.
    lua_ = luaL_newstate();
    if (lua_ == nullptr)
    {
        Core::LogError("Movie clip: no memory for the clip's script state");
        return;
    }
    luaL_openlibs(lua_);
    luabind::open(lua_);
    Core::RegisterEnvironmentFunctions(lua_);
    RegisterMoviePlayerLuaObject(lua_);
}

MovieClip::~MovieClip()
{
    // The state first: nothing it still holds may outlive the objects.
    if (lua_ != nullptr)
        lua_close(lua_);
    objects_.clear();
}

bool MovieClip::loadFile(const std::string& path)
{
    Core::XmlDocument document(path);
    if (!document.Load())
        return false;
    load(document.FirstChildElement());
    return true;
}

void MovieClip::clear()
{
    // A stopped clip whose bound script is yet to be run.
    stop();
    luaPending_ = true;
    hasBoundLua_ = false;
}

void MovieClip::load(const TiXmlElement* root)
{
    clear();
    running_ = true;
    if (root == nullptr || root->ValueStr() != "movie")
        return;
    resources_->read(root->FirstChildElement("Resources"));
    readInfo(root);
    readObjects(root->FirstChildElement("objects"));
    if (const char* script = root->Attribute("bindedLua"))
        runBoundLua(script);
    update(0.0f);
}

void MovieClip::readInfo(const TiXmlElement* root)
{
    float duration = 0.0f;
    if (root == nullptr || root->QueryFloatAttribute("duration", &duration) != TIXML_SUCCESS)
        return;
    if (!std::isfinite(duration) || duration < 0.0f)
    {
        // Time could never reach such an end, and progress would be no number.
        Core::LogError("Movie clip: duration " + std::to_string(duration) + " taken as 0");
        duration = 0.0f;
    }
    duration_ = duration;
    root->QueryIntAttribute("x", &originX_);
    root->QueryIntAttribute("y", &originY_);
    root->QueryIntAttribute("width", &width_);
    root->QueryIntAttribute("height", &height_);
    root->QueryIntAttribute("frameCount", &frameCount_);
    // Clamped to what a screen can use: the offsets are turned round and
    // added to every object's position when the clip is drawn.
    originX_ = math::ClampCoordinate(originX_);
    originY_ = math::ClampCoordinate(originY_);
    width_ = math::ClampCoordinate(width_);
    height_ = math::ClampCoordinate(height_);
    frameCount_ = math::ClampCoordinate(frameCount_);
}

void MovieClip::readObjects(const TiXmlElement* objects)
{
    if (objects == nullptr)
        return;
    for (const TiXmlElement* element = objects->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement())
    {
        const std::string& kind = element->ValueStr();
        std::unique_ptr<MoviePlayerObject> object;
        if (kind == "picture")
            object.reset(new MoviePlayerPicture(element, frameCount_, *resources_));
        else if (kind == "effect")
            object.reset(new MoviePlayerEffect(element, frameCount_, *resources_));
        else if (kind == "animation")
            object.reset(new MoviePlayerAnimation(element, frameCount_, *resources_));
        if (object)
            objects_.push_front(std::move(object));
    }
}

void MovieClip::runBoundLua(const std::string& path)
{
    if (path.empty())
        return;
    hasBoundLua_ = true;
    if (lua_ == nullptr)
        return;
    lua_State* L = lua_;
    const int top = lua_gettop(L);
    // Failures here are the clip author's to find: the objects' functions
    // simply never run.
    if (luaL_loadfile(L, Platform::ResolveDataPath(path).c_str()) != LUA_OK
        || lua_pcall(L, 0, LUA_MULTRET, 0) != LUA_OK)
    {
        lua_settop(L, top);
        return;
    }
    lua_settop(L, top);
    lua_pushcfunction(L, callInit);
    if (lua_pcall(L, 0, 0, 0) == LUA_OK)
        luaPending_ = false;
    lua_settop(L, top);
}

void MovieClip::update(float dt)
{
    if (paused_ || !running_)
        return;
    if (time_ == duration_)
    {
        if (!looped_)
        {
            stop();
            return;
        }
        time_ = 0.0f;
        progress_ = 0.0f;
    }
    time_ += dt;
    if (time_ > duration_)
        time_ = duration_;
    // A clip without length stays at its start.
    progress_ = duration_ > 0.0f ? time_ / duration_ : 0.0f;
    const bool scripted = hasBoundLua_ && !luaPending_;
    for (const auto& object : objects_)
    {
        object->update(progress_, dt);
        if (scripted)
            object->syncLua(lua_, progress_);
    }
}

void MovieClip::draw(int y, float scale)
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!running_ || device == nullptr)
        return;
    const bool scaled = scale != 1.0f;
    if (scaled)
    {
        device->PushMatrix();
        device->Translate(math::Vector3(width_ / 2.0f, height_ / 2.0f, 0.0f));
        device->ScaleUniform(scale);
        device->Translate(math::Vector3(-width_ / 2.0f, -height_ / 2.0f, 0.0f));
    }
    // The list holds the file's last object first; the file's first lies
    // underneath.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        (*it)->draw(-originX_, y - originY_);
    if (scaled)
        device->PopMatrix();
}

void MovieClip::restart()
{
    time_ = 0.0f;
    progress_ = 0.0f;
    for (const auto& object : objects_)
        object->reset();
}

void MovieClip::stop()
{
    running_ = false;
    time_ = 0.0f;
    progress_ = 0.0f;
    objects_.clear();
}

void MovieClip::release()
{
    // The objects hold the shared pictures and frames; the clip cannot play
    // without them, so it stops as well.
    stop();
}

void MovieClip::setOffset(const IPoint& p)
{
    originX_ = -p.x;
    originY_ = -p.y;
}

FPoint MovieClip::objectPosition(const std::string& id) const
{
    for (const auto& object : objects_)
        if (object->id() == id)
        {
            const FPoint p = object->position();
            return FPoint(p.x - originX_, p.y - originY_);
        }
    Core::LogError("Movie clip: no object \"" + id + "\"");
    return FPoint();
}
