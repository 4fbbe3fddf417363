#pragma once
// One piece of the title logo's roof: after its delay it shows and flies
// along its path, which it runs at one unit per second, until its appear
// time is over; then it stands in its place.
#include "SceneGraph/SplinePath.h"
#include "Screens/LogoRoof.h"
#include "math/FPoint.h"

class LogoSettingsReader;

class LogoRoof::Part
{
public:
    // "texId", "bound", "x", "y", "delay", "appearTime" and the "key"
    // children of the path.
    explicit Part(LogoSettingsReader& element);
    virtual ~Part() = default;
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

    // False while the delay still runs.
    virtual bool Update(float dt);
    virtual void Draw();
    // In its place at once, shown, its flight over.
    virtual void Finish();

    Render::Texture* texture = nullptr;
    int bound = 0;
    FPoint position;
    FPoint offset; // the flight's current point
    SceneGraph::SplinePath<FPoint> path;
    float delay = 0.0f;
    float appearTime = 0.0f;
    float time = 0.0f;
};
