/*
 * Drives a screen change from Update through one-way flags: coverBlack once the cover has closed,
 * switched once the base has replaced the stack, and done once the cover has opened, after which
 * isFinished runs the end handler.
 */
#include "Interface/CrossFade.h"

#include "Core/ScreenImpl.h"
#include "Interface/TransitionSetup.h"
#include "Menus/MyCursor.h"
#include "Screens/MyFader.h"

CrossFade::CrossFade(VariableSet& parameters) : CrossFadeBase("CrossFade", parameters, true)
{
    TransitionSetup setup("CrossFade", parameters);
    coverLayer = setup.layer("MyCross");
    cover = setup.widgetOf<MyFader>(coverLayer, "MyBlackScreen", "fader");
    Core::screen.pushLayer(coverLayer);
    cover->AcceptMessage(Message("Fade_In"));
    if (myCursor)
        myCursor->SetFadeMode(1);
}

void CrossFade::Update(float dt)
{
    // Besides the main loop's own: the cursor fades at double pace.
    if (myCursor)
        myCursor->Update(dt);
    if (!switched) {
        if (!cover->IsFinished())
            return;
        if (!coverBlack) {
            // Closed: the cover turns solid black for at least this frame.
            coverBlack = true;
            cover->setColor(Color(0, 0, 0, 255));
            return;
        }
        // Set before the switch, so later updates skip this block and wait for the cover to open.
        switched = true;
        Switch(coverLayer, AllSteps);
        cover->AcceptMessage(Message("Fade_Out"));
    }
    if (!done && cover->IsFinished()) {
        if (myCursor)
            myCursor->SetFadeMode(0);
        done = true;
        // Switch pushed the cover last, so popping the top layer uncovers the new ones.
        Core::screen.popLayer();
    }
}

bool CrossFade::isFinished() { return EndWhen(done); }
