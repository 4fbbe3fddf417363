/*
 * Sits in front of another input listener: while watching() holds, a key, a click, a wheel turn or
 * a large enough mouse move calls end(), and the event still goes on to the screen. ended_ lets
 * only the first call through, so later input cannot ask for the exit again. A button release is
 * just passed on.
 */
#include "App/ScreensaverWake.h"

#include "App/GameInfo.h"
#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/MessageManager.h"

bool ScreensaverWake::watching()
{
    return gameInfo && gameInfo->IsScreenSaver() && Core::application && !Core::application->isLoading();
}

// Uses gameInfo and the application unchecked, so callers test watching() first.
void ScreensaverWake::end(const char* why)
{
    if (ended_)
        return;
    ended_ = true;
    Core::globalLog.Write(std::string("Screensaver ended by ") + why);
    if (gameInfo->getBool("ScreensaverFromGame"))
        Core::messageManager.putMessage(Message("ExitScreenSaverPreview"));
    else
        Core::application->RequestStop(); // the loop ends after this turn, and the window with it
}

void ScreensaverWake::MouseMove(const IPoint& pos)
{
    if (watching()) {
        // The first place is where the mouse rested when the screensaver
        // began; the window reports it without anyone moving it.
        if (!seenMouse_) {
            seenMouse_ = true;
            restingAt_ = pos;
        } else {
            // Measured from the first place seen, not the previous one, so slow drift adds up:
            // (16, 0) gives 256 and is not enough, (12, 11) gives 265 and ends it.
            const IPoint d = pos - restingAt_;
            if (d.x * d.x + d.y * d.y > kRealMoveSquared)
                end("a move of the mouse");
        }
    }
    screen_.MouseMove(pos);
}

void ScreensaverWake::MouseDown(const IPoint& pos)
{
    if (watching())
        end("a click");
    screen_.MouseDown(pos);
}

void ScreensaverWake::MouseUp(const IPoint& pos) { screen_.MouseUp(pos); }

void ScreensaverWake::MouseDoubleClick(const IPoint& pos)
{
    if (watching())
        end("a click");
    screen_.MouseDoubleClick(pos);
}

void ScreensaverWake::MouseWheel(int step)
{
    if (watching())
        end("the mouse wheel");
    screen_.MouseWheel(step);
}

void ScreensaverWake::KeyPress(int code)
{
    if (watching())
        end("a key");
    screen_.KeyPress(code);
}
