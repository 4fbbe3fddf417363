#pragma once
// What a clip's script sees of one object (the Lua class "Object"): offsets
// that the script adds to the object's position, zoom and angle on this
// update, and the object's id.
#include <string>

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

// Registers "Object" with "x", "y", "xZoom", "yZoom", "angle" (read-write)
// and "id" (read-only) and no constructor: scripts only receive such objects.
void RegisterMoviePlayerLuaObject(lua_State* L);
