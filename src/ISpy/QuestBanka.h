#pragma once
// The hint jar of the hidden-object screen: it holds a butterfly for every
// hint the player has; a click on it spends a hint, and one butterfly shows
// the way to a needed item while the lid flies off and back. The hint item
// of the board's interface carries it and calls its operations.
#include <memory>
#include <vector>

#include "ISpy/QuestBankaLid.h"
#include "ISpy/QuestButterfly.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class QuestBanka
{
public:
    enum State { JarReset = 0, JarSettle = 1, JarReady = 2, JarPulse = 3, JarWaitLid = 4 };

    // A butterfly for every stored hint ("HintsCount", 3 by default), roaming.
    QuestBanka();
    ~QuestBanka();
    QuestBanka(const QuestBanka&) = delete;
    QuestBanka& operator=(const QuestBanka&) = delete;

    void Init();
    void Reset();
    // As many new roaming butterflies as the player has hints; the lid back
    // on, the jar's state kept.
    void RebuildButterflies();
    void Update(float dt);
    // In the hint item's frame.
    void Draw();
    // Screen points: the jar's place on the screen is fixed.
    void MouseMove(const IPoint& point);
    // Whether a hint was given.
    bool Click(const IPoint& point);
    bool IsUnderMouse() const { return underMouse; }

    int state = JarReady;
    float time = 0.0f;
    float duration = 1.0f;
    Render::Texture* shadow = nullptr;
    Render::Texture* back = nullptr;
    Render::Texture* front = nullptr;
    Render::Texture* glint = nullptr;
    QuestBankaLid lid;
    std::vector<std::unique_ptr<QuestButterfly>> butterflies;
    bool underMouse = false;

private:
    void addButterflies();
};

// The hint item's frame less this is the jar's frame.
extern const IPoint jarOrigin;
// Set by a found show-hint item, served by the jar's next update.
extern bool addButterflyRequest;
extern bool openLidRequest;
