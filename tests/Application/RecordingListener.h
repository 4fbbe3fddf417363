/*
 * Turns each input callback into one short text, such as "down 10,20" or "key -65", and appends it
 * to a public log in order of arrival. Tests compare and clear that log directly, so changing a
 * text here breaks their expectations.
 */
#pragma once
// Stands in for the screen: records what the input state passes on.
#include <string>
#include <vector>

#include "Core/InputState.h"

class RecordingListener : public Core::InputListener
{
public:
    void MouseMove(const IPoint& p) override { log.push_back("move " + text(p)); }
    void MouseDown(const IPoint& p) override { log.push_back("down " + text(p)); }
    void MouseUp(const IPoint& p) override { log.push_back("up " + text(p)); }
    void MouseDoubleClick(const IPoint& p) override { log.push_back("dbl " + text(p)); }
    void MouseWheel(int step) override { log.push_back("wheel " + std::to_string(step)); }
    void KeyPress(int code) override { log.push_back("key " + std::to_string(code)); }

    std::vector<std::string> log;

private:
    static std::string text(const IPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
};
