/*
 * Runs a two-stage fade as a state machine that Update advances by at most one phase per call. The
 * constructor puts the cover on the screen and starts it closing; each fade phase then waits for
 * the cover's IsFinished before going on. The cover's layer is pushed and popped as the top one,
 * so the order of the layer calls matters.
 */
#include "Interface/VevezCrossFade.h"

#include "Core/ResourceManagerImpl.h"
#include "Core/ScreenImpl.h"
#include "Interface/TransitionSetup.h"
#include "Interface/TransitionSteps.h"
#include "Platform/Time.h"
#include "Screens/MyFader.h"

namespace {

const char* const kAlbum = "LoadScreenAlbum";

} // namespace

VevezCrossFade::VevezCrossFade(VariableSet& parameters)
    : VevezCrossFade(parameters, &Platform::PerformanceCounter, Platform::PerformanceFrequency())
{
}

VevezCrossFade::VevezCrossFade(VariableSet& parameters, Core::Timer::Counter counter, std::uint64_t frequency)
    : CrossFadeBase("VevezCrossFade", parameters, true), uploadTimer(counter, frequency)
{
    TransitionSetup setup("VevezCrossFade", parameters);
    coverLayer = setup.layer("MyCross");
    cover = setup.widgetOf<MyFader>(coverLayer, "MyBlackScreen", "fader");
    album = setup.layer(kAlbum);
    // The look-ups that can throw come before this, so a missing layer or widget fails before the
    // cover is pushed.
    Core::screen.pushLayer(coverLayer);
    cover->AcceptMessage(Message("Fade_In"));
}

void VevezCrossFade::tellAlbum(const Message& message) { album->PassMessageToHandler(message); }

void VevezCrossFade::upload()
{
    // Whatever the destination needs is loaded while only the album shows;
    // that time counts towards the album's stay.
    uploadTimer.Restart();
    Transition::CallIfNamed(crossHandler);
    tellAlbum(Message("OnEndUpload"));
    Core::screen.pushLayer(coverLayer); // its cover is still open
    phase = AlbumHold;
    // An upload of 0.5 s leaves 1.5 s; one of 3 s gives -1, and the hold ends at the next Update.
    hold = 2.0f - uploadTimer.Elapsed();
}

void VevezCrossFade::Update(float dt)
{
    Core::ScreenImpl& screen = Core::screen;
    switch (phase) {
    case Darkening:
        if (!cover->IsFinished())
            return;
        phase = AlbumAppearing;
        Core::ResourceManagerImpl::Instance().UploadGroup(kAlbum);
        screen.Clear();
        screen.pushLayer(album);
        tellAlbum(Message("OnPushLayer", crossHandler));
        // The closed cover goes back on top of the album before it opens, so the album does not
        // appear at once.
        screen.pushLayer(coverLayer);
        cover->AcceptMessage(Message("Fade_Out"));
        return;
    case AlbumAppearing:
        if (!cover->IsFinished())
            return;
        screen.popLayer();
        // The upload waits for the next Update, so a frame can show the uncovered album before the
        // loading starts.
        phase = Uploading;
        tellAlbum(Message("OnBeginUpload"));
        return;
    case Uploading:
        upload();
        return;
    case AlbumHold:
        hold -= dt;
        if (hold <= 0.0f) {
            phase = DarkeningAgain;
            cover->AcceptMessage(Message("Fade_In"));
        }
        return;
    case DarkeningAgain:
        if (!cover->IsFinished())
            return;
        // The album's script is told while the album's group is still held; the release comes
        // after.
        tellAlbum(Message("OnPopLayer"));
        Core::ResourceManagerImpl::Instance().ReleaseGroup(kAlbum);
        phase = Lightening;
        Switch(coverLayer, ResetFadeScreens | OnPushLayers);
        cover->AcceptMessage(Message("Fade_Out"));
        return;
    case Lightening:
        if (!cover->IsFinished())
            return;
        screen.popLayer();
        phase = Done;
        return;
    default:
        return;
    }
}

bool VevezCrossFade::isFinished() { return EndWhen(phase == Done); }
