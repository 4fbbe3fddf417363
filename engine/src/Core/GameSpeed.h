#pragma once
// The factor by which the main loop scales every frame's time: nine steps
// from a tenth to a hundred times, stepped by the developer controls.
#include <string>
#include <vector>

namespace Core {

class GameSpeed
{
public:
    float Factor() const { return factors_[step_]; }
    void Slower();
    void Faster();
    // The factor as "%0.1f": "0.1", "1.0", "100.0".
    std::string ToString() const;
    void Reset() { step_ = defaultStep; }

    int step() const { return step_; }
    const std::vector<float>& factors() const { return factors_; }

    static constexpr int defaultStep = 4;

private:
    int step_ = defaultStep;
    std::vector<float> factors_{0.1f, 0.2f, 0.3f, 0.5f, 1.0f, 3.0f, 10.0f, 30.0f, 100.0f};
};

extern GameSpeed gameSpeed;

} // namespace Core
