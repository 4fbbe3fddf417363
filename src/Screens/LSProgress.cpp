/*
 * Drives the progress bar from the number of loaded resources. While loading, the value eases
 * towards a share of the expected count; the message "Loaded" switches to a steady run up to 1,
 * after which the bar is told to finish. OnMessage changes the state and Update acts on it,
 * passing the value to the bar on every update. Key presses close the screen saver or, in
 * developer mode, restart or finish the bar.
 */
#include "Screens/LSProgress.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "App/VevezResourceFactory.h"
#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/Message.h"
#include "Core/MessageManager.h"
#include "Core/StringUtils.h"
#include "math/MathUtils.h"

namespace {

// Whatever the edition, when the game state names no figure.
constexpr int kDefaultExpected = 6000;
// The developer's restart counts against the plain figure.
constexpr int kRestartExpected = 5000;
// While loading, the bar eases towards this share of the loaded fraction.
constexpr float kLoadingShare = 0.93f;
constexpr float kEasing = 0.2f;

constexpr int kKeyRestart = 114; // r
constexpr int kKeyFinish = 102;  // f

bool ScreenSaver() { return gameInfo && gameInfo->IsScreenSaver(); }

// The screen saver is asked about first, so its figure wins even in premium mode. A figure the
// game state lacks falls back to 6000.
int ExpectedCount()
{
    if (!gameInfo)
        return kDefaultExpected;
    const char* name = gameInfo->IsScreenSaver() ? "amountSSResources"
                       : gameInfo->PremiumMode() ? "amountResourcesPremium"
                                                 : "amountResources";
    return gameInfo->getGlobalInt(name, kDefaultExpected);
}

float ReadSpeed(const Core::XmlNode* element)
{
    const float speed = element ? Core::GetFloatAttrOr(element, "speedMax", 0.0f) : 0.0f;
    if (speed > 0.0f)
        return speed;
    // Without a speed the bar would never complete and the screen would
    // never leave its loading phase.
    Core::LogError("LoadScreen_Objects.xml", "\"Progress\" has no positive \"speedMax\"; the bar completes at 1 a second");
    return 1.0f;
}

} // namespace

int LSProgress::ApplicationCount() { return Core::application ? Core::application->getLoadedCount() : 0; }

// The sum of two separate counters, the application's and the resource factory's; without an
// installed factory the application's stands alone.
int LSProgress::LoadedCount()
{
    const VevezResourceFactory* factory = VevezResourceFactory::Installed();
    return ApplicationCount() + (factory ? factory->GetCount() : 0);
}

LSProgress::LSProgress(const Core::XmlNode* element)
    : LSObject(-500.0f), bar(element ? element->first_node("Bar") : nullptr), counted(ApplicationCount()),
      expected(ExpectedCount()), speedMax(ReadSpeed(element))
{
    // The factory's count starts from zero with this bar, so resources it counted earlier do not
    // move the new one.
    if (VevezResourceFactory* factory = VevezResourceFactory::Installed())
        factory->ResetCount();
}

void LSProgress::Update(float dt)
{
    if (state == Loading) {
        counted = LoadedCount();
        // With 3000 of 6000 loaded the target is 0.5 * 0.93 = 0.465. A count beyond the expected
        // one can push the target past 1, which is why the value is capped below.
        float target = float(counted) / float(expected) * kLoadingShare;
        if (target < 0.0f)
            target = 0.0f;
        // The value moves forward only: a target that drops below it leaves the bar standing. Each
        // step covers a fifth of the remaining gap per second, so the bar slows as it gets near.
        if (value < target)
            value += dt * kEasing * (target - value);
        value = std::min(value, 1.0f);
    } else if (state == Finishing) {
        if (value < 1.0f) {
            // Reaching 1 does not finish yet. The bar is first updated with the full value, and
            // the next update calls Finish. At a speed of 1, a bar at 0.465 needs a little over
            // half a second.
            value = std::min(1.0f, value + dt * speedMax);
        } else {
            value = 1.0f;
            state = Finished;
            bar.Finish();
        }
    }
    bar.Update(value, dt);
}

void LSProgress::Draw() { bar.Draw(); }

void LSProgress::OnMessage(const Message& message)
{
    if (message.is("Loaded")) {
        state = Finishing;
        Core::globalLog.WriteTagged("END LOAD!", "BLUE",
                                    "Count res(loaded and uploaded): " + std::to_string(counted));
    } else if (message.is("TestMode")) {
        state = Finishing;
    } else if (message.is("KeyPress")) {
        // Tested before the developer keys, so in the screen saver any key press asks for the
        // window to close and the keys below have no effect.
        if (ScreenSaver()) {
            Core::LogError("Garden key press");
            Core::messageManager.putMessage(Message("CloseWindow"));
            return;
        }
        if (!gameInfo || !gameInfo->getBool("DevMode"))
            return;
        const int key = Core::StringToInt(message.getData());
        if (key == kKeyRestart) {
            // The bar, the value, both counts and the state go back together; a value left at 1
            // would stay there, since loading does not lower it.
            bar.Restart();
            value = 0.0f;
            counted = ApplicationCount();
            expected = gameInfo->getGlobalInt("amountResources", kRestartExpected);
            state = Loading;
        } else if (key == kKeyFinish) {
            state = Finishing;
        }
    }
}
