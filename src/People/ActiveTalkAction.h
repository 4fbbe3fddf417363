#pragma once
// One small action that comes with a text a person says: a walk, an
// animation or a call of the person's talk-action script function, with the
// text it says and when.
#include <string>

#include "math/IPoint.h"

struct ActiveTalkAction
{
    static constexpr int kWalk = 0;
    static constexpr int kPlayAnim = 1;
    static constexpr int kLuaParam = 2;
    // An element of another name: nothing is done but its text said.
    static constexpr int kTextOnly = 3;

    int kind = kWalk;
    // The walk's target and the arrow faced there.
    IPoint position;
    int arrow = 0;
    // The animation's name, or the script function's argument.
    std::string name;
    int animCount = 1;
    float animTimeScale = 1.0f;
    bool animReverse = false;
    // A text id said with the action; "" for none.
    std::string text;
    // Seconds after the action is queued; negative: when the last queued
    // action ends.
    float textStartTime = 0.0f;
    float destWalkTimeScale = 1.0f;
    // Read and kept for the characters.
    bool runHearts = false;
};
