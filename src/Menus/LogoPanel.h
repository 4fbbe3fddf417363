#pragma once
// A small decorative scene for a screen that wants one: the plain
// pictures, swaying leaves and glints of "LogoPanel.xml", which drop in
// from above with a little bounce and slide up out of view again. Not a
// widget: its screen updates and draws it every frame and hands it the
// mouse moves.
#include <memory>
#include <string>
#include <vector>

#include "Core/Message.h"
#include "SceneGraph/SplinePath.h"
#include "math/IPoint.h"

class LogoSimple;

class LogoPanel
{
public:
    // Out of view, then Load.
    LogoPanel();
    ~LogoPanel();
    LogoPanel(const LogoPanel&) = delete;
    LogoPanel& operator=(const LogoPanel&) = delete;

    // The objects of "LogoPanel.xml" in place of the ones held: "object"
    // elements of "type" "Simple", "Leave" or "Blick", in file order;
    // another type is skipped. A file that cannot be read is logged and
    // leaves no objects.
    void Load();
    // The drop takes 1 s, the slide out 0.5 s; the objects move only while
    // some of the panel shows.
    void Update(float dt);
    void Draw();
    // Passed on only while the panel is fully in.
    void MouseMove(IPoint point);
    // "in" or "out" at once.
    void SetState(const std::string& state);
    // "in" drops it in, "out" slides it away.
    void ChangeState(const std::string& state);
    // "ClearObjects", "ChangeState" (in when moving out, else out),
    // "OnStartMoveIn" and "OnEndMoveIn" (to every object).
    void AcceptMessage(const Message& message);

    float GetProgress() const { return progress; }
    bool IsMovingOut() const { return movingOut; }
    // Where the panel is drawn from: above the screen while it drops in or
    // slides out, 0 once in.
    float VerticalOffset() const;
    const std::vector<std::unique_ptr<LogoSimple>>& Objects() const { return objects; }

private:
    void moveIn();

    // 0 out of view, 1 fully in.
    float progress = 0.0f;
    bool movingOut = true;
    std::vector<std::unique_ptr<LogoSimple>> objects;
    // From 800 above, past 20 below, to its place.
    SceneGraph::SplinePath<float> appearCurve;
};
