/*
 * Switches the layers in its constructor, then fades the movie widget to clear white over a second
 * and pops the top layer; isFinished reports the end through EndWhen.
 */
#include "Interface/MultCrossFade.h"

#include "Core/ScreenImpl.h"
#include "GUI/Widget.h"
#include "Interface/TransitionSetup.h"

MultCrossFade::MultCrossFade(VariableSet& parameters) : CrossFadeBase("MultCrossFade", parameters, false)
{
    TransitionSetup setup("MultCrossFade", parameters);
    movieLayer = setup.layer("MoviePlayer");
    movie = setup.widgetOf<GUI::Widget>(movieLayer, "MoviePlayerWidget", "widget");
    Switch(movieLayer, ResetFadeScreens | CrossHandler);
}

void MultCrossFade::Update(float dt)
{
    // Without this return, later updates would each pop one more layer.
    if (done)
        return;
    progress += dt;
    if (progress >= 1.0f) {
        done = true;
        Core::screen.popLayer();
    } else {
        movie->setColor(LerpColor(Color(255, 255, 255, 255), Color(255, 255, 255, 0), progress));
    }
}

bool MultCrossFade::isFinished() { return EndWhen(done); }
