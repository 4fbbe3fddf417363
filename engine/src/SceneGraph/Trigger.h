#pragma once
// A command that a clip object receives when the clip passes a given frame.
#include <string>

class MoviePlayerObject;

struct Trigger
{
    MoviePlayerObject* owner = nullptr; // not owned
    std::string command;
};
