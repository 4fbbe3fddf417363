#pragma once
// A coin stream of the results screen: when its pause is over, 10 to 20
// spinning coins of the animation "chip_coin" fly along one key-curve path
// into a money counter, with a sound as they set off and the counter's
// sound after "eff_time". Skipping lands them all and has the money
// counters show their full values (StatMoneySkipFlag).
#include <memory>
#include <vector>

#include "Core/XmlUtils.h"
#include "GUI/KeySpline.h"
#include "Results/StatFlyCoin.h"

namespace Render {
class Animation;
}

class StatCoinFly
{
public:
    StatCoinFly() = default;

    // The stream's element ("pause", "timeScale", "eff_time", the curves
    // "SplineX", "SplineY", "SplineSize", "SplineAlpha"); without one the
    // stream is disabled and neither updates nor draws.
    void Load(const Core::XmlNode* element);
    // amount / 20 coins, at least 10 and at most 20; none for 0.
    void Start(int amount);
    void Update(float dt);
    // In screen coordinates: the owner draws with the identity transform.
    void Draw();
    // Three long updates, then the money counters are told to end.
    void Skip();
    void Clear();

    GUI::KeySpline xCurve, yCurve; // the path over a coin's progress
    GUI::KeySpline sizeCurve;
    GUI::KeySpline alphaCurve;
    float timer = 0.0f; // from -pause; the coins move from 0 on
    float timeScale = 0.0f;
    float pause = 0.0f;
    bool disabled = false;
    std::shared_ptr<Render::Animation> coinAnimation; // one clone drawn for every coin
    std::vector<std::unique_ptr<StatFlyCoin>> coins;
    float counterTimer = 0.0f; // from -(pause + "eff_time"); the counter sound at 0
};
