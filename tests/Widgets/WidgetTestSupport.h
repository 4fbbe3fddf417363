#pragma once
// Small fixtures for widget tests: XML parsed from text, a picture with a
// chosen opaque region, a widget that records the messages it is sent, and
// a cursor handler that records what widgets told it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <rapidxml.hpp>

#include "Core/CursorHandler.h"
#include "GUI/Widget.h"
#include "Render/Texture.h"

// Owns the text the nodes point into.
class XmlFixture
{
public:
    explicit XmlFixture(const std::string& text) : buffer(text.begin(), text.end())
    {
        buffer.push_back('\0');
        doc.parse<0>(buffer.data());
    }
    const Core::XmlNode* root() const { return doc.first_node(); }

private:
    std::vector<char> buffer;
    rapidxml::xml_document<> doc;
};

// A picture of the given size whose opacity a function decides; points
// outside the picture are transparent, as for every texture.
class MaskedTexture : public Render::Texture
{
public:
    MaskedTexture(int w, int h, std::function<bool(int, int)> opaque_) : opaque(std::move(opaque_))
    {
        bitmapWidth_ = w;
        bitmapHeight_ = h;
        textureWidth_ = w;
        textureHeight_ = h;
    }
    bool IsTransparent(int x, int y) const override
    {
        if (x < 0 || y < 0 || x >= bitmapWidth_ || y >= bitmapHeight_)
            return true;
        return !opaque(x, y);
    }

private:
    std::function<bool(int, int)> opaque;
};

class RecordingWidget : public GUI::Widget
{
public:
    explicit RecordingWidget(const std::string& name_) : GUI::Widget(name_) {}
    void AcceptMessage(const Message& message) override { accepted.push_back(message); }
    Message QueryState(const Message& message) override
    {
        queried.push_back(message);
        return Message(answer);
    }
    std::vector<Message> accepted;
    std::vector<Message> queried;
    std::string answer = "true";
};

class RecordingCursor : public Core::CursorHandler
{
public:
    void SetActive() override { ++active; }
    void SetPressed() override { ++pressed; }
    int active = 0;
    int pressed = 0;
};

// Installs a recording cursor handler for one test.
class CursorScope
{
public:
    CursorScope() : saved(GUI::Widget::cursorHandler()) { GUI::Widget::setCursorHandler(&cursor); }
    ~CursorScope() { GUI::Widget::setCursorHandler(saved); }
    RecordingCursor cursor;

private:
    Core::CursorHandler* saved;
};
