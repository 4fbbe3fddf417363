#pragma once
// The load screen's progress: a bar that fills with the number of resources
// loaded so far against the number the game state expects, eased towards
// 93 % of that share so that it never jumps and stays short of its end until
// the scripts report the end of loading; then it completes at its own speed.
// Its state also tells the screen when loading is over.
#include "Screens/LSObject.h"
#include "Screens/LSProgressBar.h"

class LSProgress : public LSObject
{
public:
    enum State { Loading = 0, Finishing = 1, Finished = 2 };

    // The element "Progress": "speedMax" and the bar's element "Bar".
    explicit LSProgress(const Core::XmlNode* element);

    void Update(float dt) override;
    void Draw() override;
    // "Loaded" and "TestMode" complete the bar; "KeyPress" carries the
    // developer keys (and closes the screensaver).
    void OnMessage(const Message& message) override;

    bool IsFinished() const { return state == Finished; }
    void Finish() { state = Finishing; }

    // The resources loaded so far: the application's count and the game
    // resource factory's uploads, 0 for whichever is not there.
    static int ApplicationCount();
    static int LoadedCount();

    LSProgressBar bar;
    float value = 0.0f;
    int counted = 0;
    int expected = 0;
    float speedMax = 0.0f;
    State state = Loading;
};
