#pragma once
// A picture drawn at random out of a list ("RandomTexture"): one is chosen
// when the widget is made and again on "Rand"; in developer mode the key 'r'
// steps through them in turn.
#include <string>
#include <vector>

#include "GUI/Widget.h"

class RandomTexture : public GUI::Widget
{
public:
    // The common widget keys, then "textures" with one "texture" ("id", and
    // the corner "x", "y") per picture. Without any picture the widget draws
    // nothing and ignores "Rand" (logged).
    RandomTexture(const std::string& name, const Core::XmlNode* element);

    void Draw() override;
    void AcceptMessage(const Message& message) override;

    struct Entry
    {
        IPoint position;
        Render::Texture* texture = nullptr; // the resource manager's
    };
    std::vector<Entry> entries;
    int current = 0;
};
