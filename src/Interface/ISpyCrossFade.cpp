/*
 * Runs the transition in two stages. The constructor sends the intro "Appear"; Update waits until
 * it is shown, switches the layers and sends "Disappear", then pops the intro's layer when it
 * reports finished. The done flag carries that end to isFinished.
 */
#include "Interface/ISpyCrossFade.h"

#include "Core/ScreenImpl.h"
#include "ISpy/ISpyLoadScreen.h"
#include "Interface/TransitionSetup.h"
#include "Menus/MyCursor.h"

ISpyCrossFade::ISpyCrossFade(VariableSet& parameters) : CrossFadeBase("ISpyCrossFade", parameters, true)
{
    TransitionSetup setup("ISpyCrossFade", parameters);
    introLayer = setup.layer("ISpyLoadScreen");
    intro = setup.widgetOf<ISpyLoadScreen>(introLayer, "ISpyLoadScreen", "level intro screen");
    Core::screen.pushLayer(introLayer);
    intro->AcceptMessage(Message("Appear"));
    if (myCursor)
        myCursor->SetFadeMode(1);
}

void ISpyCrossFade::Update(float dt)
{
    // Besides the main loop's own: the cursor fades at double pace.
    if (myCursor)
        myCursor->Update(dt);
    if (intro->IsShown()) {
        // The intro's disappearing ends its shown state: this runs once.
        Switch(introLayer, CrossHandler | OnPushLayers);
        intro->AcceptMessage(Message("Disappear"));
    }
    // Without the done check a later frame would pop a second layer, one belonging to the new
    // stack.
    if (!done && intro->IsFinished()) {
        if (myCursor)
            myCursor->SetFadeMode(0);
        done = true;
        Core::screen.popLayer();
    }
}

bool ISpyCrossFade::isFinished() { return EndWhen(done); }
