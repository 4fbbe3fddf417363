#pragma once
// The bone test tool's timeline of one bone animation's texture steps: a
// 400-unit axis for the animation's length with a square per step. A step
// is dragged along it with the left button and removed with the right (a
// timeline keeps its last step); a left click on the bare axis opens the
// menu of the bone's pictures, whose choice adds a step there.
#include <memory>
#include <string>
#include <vector>

#include "Core/Message.h"
#include "Results/TextureStepMenu.h"
#include "math/IPoint.h"
#include "math/IRect.h"

class TiXmlElement;

struct TextureStepMark
{
    float time = 0.0f; // seconds from the animation's start
    std::string name;  // a picture of the bone
};

class TextureStepTimeline
{
public:
    static constexpr int kWidth = 400;

    // The steps of the element's "texture" child ("step": "name", "time");
    // without one, a single step of the default picture at 0.
    TextureStepTimeline(const TiXmlElement* element, std::vector<std::string> textureNames, IPoint position,
                        const std::string& defaultName, float duration);
    ~TextureStepTimeline();
    TextureStepTimeline(const TextureStepTimeline&) = delete;
    TextureStepTimeline& operator=(const TextureStepTimeline&) = delete;

    // A time of a timeline of no length stands at 0.
    int TimeToX(float t) const;
    float XToTime(int x) const;
    // The square of a step, relative to the position.
    IRect StepRect(const TextureStepMark& step) const;

    void Draw();
    // Points are in the owner's coordinates. Answers whether the click
    // was taken (a step grabbed or removed, a menu choice made).
    bool MouseDown(IPoint point);
    void MouseMove(IPoint point);
    void MouseUp(IPoint point);
    // Whether anything may have changed since it was last asked.
    bool TakeChanged();
    // "Add Point": a step of the message's data at the menu's "pos".
    void AcceptMessage(const Message& message);
    // A new "texture" element of the steps.
    std::unique_ptr<TiXmlElement> Save() const;

    bool MenuOpen() const { return menu != nullptr; }

    // ---- state, in declaration order
    IPoint position;
    std::vector<std::string> textureNames;
    IPoint lastMouse;
    std::unique_ptr<TextureStepMenu> menu;
    std::vector<TextureStepMark> steps;
    int dragged = -1;
    float duration = 0.0f;
    bool changed = false;
};
