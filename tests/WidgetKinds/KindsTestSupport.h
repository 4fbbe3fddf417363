#pragma once
// Fixtures for the engine's widget kinds: XML from text, pictures with a
// chosen opaque region, the queued reports, and a screen whose one layer
// gets input through the engine's input state, as window events deliver it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/Layer.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScreenImpl.h"
#include "GUI/Widget.h"
#include "Render/Texture.h"
#include "Support/HeadlessDevice.h"

// A test drawn by the real device, which is the current one only while it
// runs: the other widget tests run without a device.
class KindsDeviceTest : public DeviceTest
{
public:
    static void SetUpTestSuite()
    {
        Render::RenderDeviceInterface* before = Render::device;
        DeviceTest::SetUpTestSuite();
        Render::device = before;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(dev && dev->gl().isReady());
        saved = Render::device;
        Render::device = dev.get();
    }
    void TearDown() override
    {
        DeviceTest::TearDown();
        Render::device = saved;
    }

private:
    Render::RenderDeviceInterface* saved = nullptr;
};

class XmlText
{
public:
    explicit XmlText(const std::string& text) : buffer(text.begin(), text.end())
    {
        buffer.push_back('\0');
        doc.parse<0>(buffer.data());
    }
    const Core::XmlNode* root() const { return doc.first_node(); }

private:
    std::vector<char> buffer;
    rapidxml::xml_document<> doc;
};

// A picture of the given size, opaque where the function says.
class ShapeTexture : public Render::Texture
{
public:
    ShapeTexture(int w, int h, std::function<bool(int, int)> opaque_ = [](int, int) { return true; })
        : opaque(std::move(opaque_))
    {
        bitmapWidth_ = textureWidth_ = w;
        bitmapHeight_ = textureHeight_ = h;
    }
    bool IsTransparent(int x, int y) const override
    {
        if (x < 0 || y < 0 || x >= bitmapWidth_ || y >= bitmapHeight_)
            return true;
        return !opaque(x, y);
    }

    // The picture kept in a larger device texture, as power-of-two padding does.
    void padTo(int tw, int th)
    {
        textureWidth_ = tw;
        textureHeight_ = th;
    }

private:
    std::function<bool(int, int)> opaque;
};

// A w x h picture, opaque where the function says, filed under the id so
// that layer keys find it; the registry keeps it, and later calls with the
// same id give the picture filed first.
inline ShapeTexture* FileShape(const std::string& id, int w, int h, std::function<bool(int, int)> opaque,
                               const std::string& group = "WidgetKindsTest")
{
    auto& textures = Core::ResourceManagerImpl::Instance().textureMap();
    if (textures.Contains(id))
        return static_cast<ShapeTexture*>(textures.Get(id));
    auto* t = new ShapeTexture(w, h, std::move(opaque));
    textures.Add(id, t, id, group);
    return t;
}

// An opaque picture of w x h (in a texture of tw x th when given) filed under
// the id, as FileShape files it.
inline ShapeTexture* FilePicture(const std::string& id, int w, int h, int tw = 0, int th = 0)
{
    const bool known = Core::ResourceManagerImpl::Instance().textureMap().Contains(id);
    ShapeTexture* t = FileShape(id, w, h, [](int, int) { return true; });
    if (!known && tw > 0 && th > 0)
        t->padTo(tw, th);
    return t;
}

// "publisher/data" of every queued message, the queue emptied.
inline std::vector<std::string> TakeReports()
{
    std::vector<std::string> out;
    while (Core::messageManager.hasMessages()) {
        const Message m = Core::messageManager.popMessage();
        out.push_back(m.getPublisher() + "/" + m.getData());
    }
    return out;
}

// One layer on a screen that listens to the input state; points are in
// virtual-screen units (origin bottom left).
class LiveLayer
{
public:
    // A new, empty layer of that name, registered.
    explicit LiveLayer(const std::string& name) : LiveLayer(new Layer(name), true) {}
    // A layer the registry already holds (none: nothing is shown).
    explicit LiveLayer(Layer* registered) : LiveLayer(registered, false) {}
    ~LiveLayer()
    {
        Core::inputState.setListener(nullptr);
        screen.Clear();
        Core::messageManager.ClearAll();
    }
    LiveLayer(const LiveLayer&) = delete;
    LiveLayer& operator=(const LiveLayer&) = delete;

    // Takes ownership.
    template <class W>
    W* add(W* widget)
    {
        layer->addWidget(widget);
        return widget;
    }
    void move(int x, int y) { Core::inputState.OnMouse(x, 767 - y); }
    void down(int x, int y)
    {
        move(x, y);
        Core::inputState.OnLeftButtonDown();
    }
    void up(int x, int y)
    {
        move(x, y);
        Core::inputState.OnLeftButtonUp();
    }
    void click(int x, int y)
    {
        down(x, y);
        up(x, y);
    }
    // As a window delivers it: the second press of a double click comes as
    // the double click itself, and its release follows.
    void doubleClick(int x, int y)
    {
        click(x, y);
        move(x, y);
        Core::inputState.OnDoubleClick();
        Core::inputState.OnLeftButtonUp();
    }
    void type(int code) { Core::inputState.OnKeyPress(code); }

    Core::ScreenImpl screen;
    Layer* layer;

private:
    LiveLayer(Layer* shown, bool adopt) : layer(shown)
    {
        if (adopt)
            Core::guiManager.addLayer(layer);
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
        Core::inputState.setListener(&screen);
        if (layer)
            screen.pushLayer(layer);
        Core::messageManager.ClearAll();
    }
};
