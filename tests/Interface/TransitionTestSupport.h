#pragma once
// Fixtures for the screen transitions: the program's screen, registry and
// script state with the game cursor, a controller manager driven frame by
// frame in the main loop's order, and one record of what happened, in order:
// the layers' handlers ("A:Layer/Init") and the script functions the
// transitions call ("ResetFadeScreens", "Cross", "Pushed", "Ended").
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Core/ControllerManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/Layer.h"
#include "Core/MessageFunc.h"
#include "Core/VariableSet.h"
#include "GUI/Widget.h"
#include "Menus/MyCursor.h"
#include "Screens/MyFader.h"
#include "Support/ScopedGameInfo.h"

// Notes every message its layer's handler is given.
class NoteHandler : public MessageFunc
{
public:
    explicit NoteHandler(std::string layer_) : layer(std::move(layer_)) {}
    void operator()(const Message& message) override;

private:
    std::string layer;
};

class TransitionTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A registered layer with a noting handler; the registry owns it.
    static Layer* AddLayer(const std::string& name);

    // Every key a transition reads: the layers "A", "B", "C" and the
    // noting script functions "Cross", "Pushed" and "Ended".
    static VariableSet everything()
    {
        VariableSet p;
        p.setString("Layer1", "A");
        p.setString("Layer2", "B");
        p.setString("Layer3", "C");
        p.setString("CrossHandler", "Cross");
        p.setString("OnPushLayers", "Pushed");
        p.setString("EndHandler", "Ended");
        return p;
    }

    // Handed to the manager, which takes it in at the next frame.
    template <class T>
    T* start(VariableSet& parameters)
    {
        T* controller = new T(parameters);
        manager.addController(controller);
        return controller;
    }
    // One frame as the main loop runs it: controllers added are taken in
    // (each gets Update(0)), then the screen, the controllers and the cursor.
    void frame(float dt = 0.1f);
    // Frames until no controller runs (at most `limit`); how many it took.
    int runOut(float dt = 0.1f, int limit = 200);
    bool running() const { return !manager.controllers().empty() || manager.hasAdded(); }

    // The names on the screen, bottom first.
    static std::vector<std::string> stack();
    // The record so far, emptied.
    static std::vector<std::string> take();

    ScopedGameInfo game;
    GlobalLogCapture log;
    MyCursor cursor;
    Core::ControllerManager manager;
    // "MyCross" holds the cover "MyBlackScreen"; "MoviePlayer" holds a plain
    // widget "MoviePlayerWidget"; "A", "B", "C", "LoadScreenAlbum" and
    // "MyTransperentLayer" are empty.
    MyFader* cover = nullptr;
    GUI::Widget* movie = nullptr;
};
