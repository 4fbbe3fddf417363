#pragma once
// The burst of the results screen: two pop-up copies of the money prefix,
// 0.1 seconds apart, each throwing off four random digits that spin along
// scattered copies of one path; a flight sound when the pause is over and
// the counter's sound "eff_time" later. Its timers are set by Load.
#include <memory>
#include <vector>

#include "Core/XmlUtils.h"
#include "Results/StatFlyPiece.h"
#include "math/FPoint.h"

class StatTimeFly
{
public:
    StatTimeFly() = default;

    // "pause", "timeScale", "eff_time" (in scaled time) and the path points
    // "SplineX", "SplineY".
    void Load(const Core::XmlNode* element);
    // The pieces afresh, drawing their digits, scatter and spins.
    void Start();
    void Update(float dt);
    // In screen coordinates: the owner draws with the identity transform.
    void Draw();
    // One long update: every piece passes its end, every sound still due plays.
    void Skip();
    void Clear();

    std::vector<FPoint> xPoints, yPoints; // (time, value) in file order
    float timeScale = 0.0f;
    float soundTimer = 0.0f; // from -pause x timeScale; the flight sound past 0
    float scaledPause = 0.0f;
    std::vector<std::unique_ptr<StatFlyPiece>> pieces; // in drawing order
    float counterTimer = 0.0f; // from -(scaledPause + "eff_time"); the counter sound past 0

private:
    // A curve through the path points, each value moved by its own draw
    // within +-scatter (none for 0).
    static void FillCurve(GUI::KeySpline& curve, const std::vector<FPoint>& points, float scatter);
};
