/*
 * Passes each call on to the buttons in the order they were added. The loops walk the vector
 * itself, so a button must not cause the list to grow or be cleared during a call.
 */
#include "Interface/HandButtonList.h"

HandButtonList::~HandButtonList() = default;

void HandButtonList::Add(ButtonPtr button) { buttons.push_back(std::move(button)); }

void HandButtonList::Clear() { buttons.clear(); }

HandButtonList::ButtonPtr HandButtonList::Find(const std::string& name) const
{
    for (const ButtonPtr& b : buttons)
        if (b->GetName() == name)
            return b;
    return ButtonPtr();
}

void HandButtonList::Update(float dt)
{
    for (const ButtonPtr& b : buttons)
        b->Update(dt);
}

void HandButtonList::MouseMove(const IPoint& point, bool* taken)
{
    for (const ButtonPtr& b : buttons)
        b->MouseMove(point, taken);
}

bool HandButtonList::MouseDown(const IPoint& point)
{
    // Stops at the first taker, so of two overlapping hovered buttons the one added earlier gets
    // the press.
    for (const ButtonPtr& b : buttons)
        if (b->MouseDown(point))
            return true;
    return false;
}

void HandButtonList::MouseUp(const IPoint& point)
{
    // Goes to every button, unlike the press, so one that was pressed and then left by the mouse
    // is released too.
    for (const ButtonPtr& b : buttons)
        b->MouseUp(point);
}

void HandButtonList::Layout(const IPoint& offset, float scale)
{
    for (const ButtonPtr& b : buttons)
        b->Layout(offset, scale);
}

void HandButtonList::SetPosition(const std::string& name, IPoint centre)
{
    if (ButtonPtr b = Find(name))
        b->SetPosition(centre);
}

void HandButtonList::Show()
{
    // Far outside any screen the buttons could be laid out on.
    MouseMove(IPoint(-100000, -100000), nullptr);
}
