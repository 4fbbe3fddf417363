#pragma once
// What a clip's script sees of one object (the Lua class "Object"): offsets
// that the script adds to the object's position, zoom and angle on this
// update, and the object's id.
#include <string>

#include <boost/shared_ptr.hpp>

struct lua_State;

struct MoviePlayerLuaObject
{
    float x = 0.0f;
    float y = 0.0f;
    float xZoom = 1.0f;
    float yZoom = 1.0f;
    float angle = 0.0f; // degrees
    std::string id;

    // Back to neutral offsets, keeping the given id.
    void reset(const std::string& objectId)
    {
        x = y = 0.0f;
        xZoom = yZoom = 1.0f;
        angle = 0.0f;
        id = objectId;
    }
};

// Calls the script's global function of that name with the object (by
// reference, so the script's assignments reach it) and the progress. The
// script gets a share of the object: one it keeps in a global stays valid
// after the clip has deleted the object. The whole call runs protected, the
// name's lookup included: false on any error, a missing function included,
// and the stack is left as it was.
bool CallObjectFunction(lua_State* L, const std::string& function,
                        const boost::shared_ptr<MoviePlayerLuaObject>& object, float progress);

// Registers "Object" with "x", "y", "xZoom", "yZoom", "angle" (read-write)
// and "id" (read-only) and no constructor: scripts only receive such objects.
void RegisterMoviePlayerLuaObject(lua_State* L);
