#pragma once
// Base of the objects of a movie-player clip: an interpolator of the
// object's own kind drives its properties over the clip's progress, its
// triggers show, hide, start and stop it, and an optional script function
// offsets it every update. Static objects do not change between updates of
// the same progress; dynamic ones (animations, effects) also run on frame time.
#include <memory>
#include <string>

#include "SceneGraph/MoviePlayerLuaObject.h"
#include "SceneGraph/ObjectInterpolator.h"
#include "math/FPoint.h"

class TiXmlElement;
struct lua_State;

class MoviePlayerObject
{
public:
    virtual void reset();
    virtual ~MoviePlayerObject();
    MoviePlayerObject(const MoviePlayerObject&) = delete;
    MoviePlayerObject& operator=(const MoviePlayerObject&) = delete;

    // Fires the triggers passed on the way to progress, then runs the
    // content on frame time.
    void update(float progress, float dt);
    // Calls the object's script function with its script object; a failing
    // function is not called again until reset.
    void syncLua(lua_State* L, float progress);
    // Draws the content under the object's colour, alpha and transform,
    // shifted by the clip's offset.
    void draw(int offsetX, int offsetY);
    // "show" and "hide" here, everything else to handleCommand.
    bool onTrigger(const Trigger& trigger);

    const std::string& id() const { return id_; }
    const std::string& luaFunction() const { return luaFunction_; }
    bool isVisible() const { return visible_; }
    bool luaFailed() const { return luaFailed_; }
    const MoviePlayerLuaObject& scriptObject() const { return *luaObject_; }
    const ObjectInterpolator& interpolator() const { return *interpolator_; }
    ObjectInterpolator& interpolator() { return *interpolator_; }
    // The position curves at the current time plus the script offsets.
    FPoint position() const;

protected:
    // Reads the id and the script function of the element; the kind makes
    // the interpolator.
    explicit MoviePlayerObject(const TiXmlElement* element);

    virtual void drawContent() = 0;
    virtual void advance(float dt) = 0;
    virtual bool handleCommand(const Trigger&) { return false; }

    std::unique_ptr<ObjectInterpolator> interpolator_;
    bool visible_ = true;
    bool luaFailed_ = false;
    std::string id_;
    std::string luaFunction_;
    // Shared with the script, which may keep it longer than the object lives.
    boost::shared_ptr<MoviePlayerLuaObject> luaObject_;
};

// An object whose content has no time of its own.
class MoviePlayerStaticObject : public MoviePlayerObject
{
protected:
    using MoviePlayerObject::MoviePlayerObject;
    void advance(float) override {}
};

// An object whose content runs on frame time and can be started and stopped.
class MoviePlayerDynamicObject : public MoviePlayerObject
{
protected:
    using MoviePlayerObject::MoviePlayerObject;
    void advance(float dt) override { advanceContent(dt); }
    // "start" and "stop"; other commands to handleOtherCommand.
    bool handleCommand(const Trigger& trigger) override;

    virtual void advanceContent(float dt) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool handleOtherCommand(const Trigger&) { return false; }
};
