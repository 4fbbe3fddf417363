#pragma once
// What the screen tests share: one hidden window with the render device and
// the Lua state for the whole program, a probe widget type and a handler
// that write what happens to them into one event list, and a fixture that
// leaves the screen, the registry and the queues empty around each test.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Core/CursorHandler.h"
#include "Core/Layer.h"
#include "Core/MessageFunc.h"
#include "GUI/Widget.h"
#include "Support/CountingCursor.h"

// Everything the probes, handlers and the script function "record" saw, in order.
std::vector<std::string>& Events();

// A widget that records its drawing, updates and messages under its name.
class ProbeWidget : public GUI::Widget
{
public:
    using GUI::Widget::Widget;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;
    int draws = 0;
    int updates = 0;
};

// A layer handler that records "<layer>:<publisher>/<data>".
class RecordingHandler : public MessageFunc
{
public:
    explicit RecordingHandler(std::string layerName) : layerName_(std::move(layerName)) {}
    void operator()(const Message& message) override;

private:
    std::string layerName_;
};

// A probe of the given rectangle, not owned by anybody yet.
ProbeWidget* MakeProbe(const std::string& name, int x, int y, int width, int height);
// A registered layer named name with a recording handler.
Layer* MakeLayer(const std::string& name);

class ScreenTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A file in the test's own temporary folder.
    std::string writeFile(const std::string& name, const std::string& text);
    std::string tempDir;
};
