#pragma once
// One scripted scene of the movie player, read from a clip file: objects
// whose properties follow key curves over the clip's progress, triggers that
// command them at given frames, and an optional script of the clip's own
// (run in a Lua state of its own) that offsets the objects every update.
#include <list>
#include <memory>
#include <string>

#include <boost/shared_ptr.hpp>

#include "math/FPoint.h"
#include "math/IPoint.h"

class TiXmlElement;
struct lua_State;
class MoviePlayerObject;

namespace MoviePlayer {
class ResourceManager;
}

class MovieClip
{
public:
    explicit MovieClip(boost::shared_ptr<MoviePlayer::ResourceManager> resources);
    ~MovieClip();
    MovieClip(const MovieClip&) = delete;
    MovieClip& operator=(const MovieClip&) = delete;

    // Loads a clip file; false (and the clip unchanged) when it cannot be
    // read or parsed. load(path) is the movie player's name for it.
    bool loadFile(const std::string& path);
    bool load(const std::string& path) { return loadFile(path); }
    // Clears the clip and reads it from a "movie" root element.
    void load(const TiXmlElement* root);
    // The steps of a load, each on its own: the attributes of "movie" (none
    // of them without a numeric "duration"), the objects of an "objects"
    // element (each put in front of those present), and the bound script
    // with its "Init".
    void readInfo(const TiXmlElement* root);
    void readObjects(const TiXmlElement* objects);
    void runBoundLua(const std::string& path);

    // Advances time and objects unless paused or not running.
    void update(float dt);
    // Draws the objects offset by y, scaled about the clip's centre.
    void draw(int y, float scale);
    // Time 0 and every object rewound, triggers armed again.
    void restart();
    // Not running, time 0, objects deleted; only a new load plays again.
    void stop();
    // Lets go of everything the clip holds of the shared resources (its
    // objects), so that the player can free them.
    void release();

    // The clip's point (0, 0) is drawn at p.
    void setOffset(const IPoint& p);
    void setLooped(bool looped) { looped_ = looped; }
    bool isLooped() const { return looped_; }
    // The movie player's names for the looped flag: a clip that runs on
    // does not end its scene.
    void setRunFlag(bool on) { setLooped(on); }
    bool getRunFlag() const { return isLooped(); }
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }

    float duration() const { return duration_; }
    float time() const { return time_; }
    float progress() const { return progress_; }
    bool isRunning() const { return running_; }
    int originX() const { return originX_; }
    int originY() const { return originY_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int frameCount() const { return frameCount_; }
    bool hasBoundLua() const { return hasBoundLua_; }
    bool luaPending() const { return luaPending_; }
    lua_State* luaState() const { return lua_; }

    // Where the first object of that id stands, with its script offset and
    // the clip's offset; (0, 0) when no object has the id.
    FPoint objectPosition(const std::string& id) const;
    FPoint getObjectPosition(const std::string& id) const { return objectPosition(id); }

    // In list order: the last object of the file first.
    const std::list<std::unique_ptr<MoviePlayerObject>>& objects() const { return objects_; }

private:
    void clear();

    bool running_ = false;
    boost::shared_ptr<MoviePlayer::ResourceManager> resources_;
    std::list<std::unique_ptr<MoviePlayerObject>> objects_;
    float duration_ = 0.0f;
    float time_ = 0.0f;
    float progress_ = 0.0f;
    int originX_ = 0;
    int originY_ = 0;
    int width_ = 800;
    int height_ = 600;
    int frameCount_ = 0;
    bool paused_ = true;
    lua_State* lua_ = nullptr;
    bool luaPending_ = true;
    bool hasBoundLua_ = false;
    bool looped_ = false;
};
