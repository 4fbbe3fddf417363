#pragma once
// Moves the screen to new layers by way of the album load screen: the black
// cover closes, opens on the album ("LoadScreenAlbum"), the cross handler
// does the destination's loading while the album is shown for at least two
// seconds, and the cover closes and opens again over the new layers. The
// album's script hears "OnPushLayer" (with the cross handler's name),
// "OnBeginUpload", "OnEndUpload" and "OnPopLayer".
#include <cstdint>

#include "Core/Message.h"
#include "Core/Timer.h"
#include "Interface/CrossFadeBase.h"

class MyFader;

class VevezCrossFade : public CrossFadeBase
{
public:
    enum Phase
    {
        Darkening = 0,
        AlbumAppearing = 1,
        Uploading = 2,
        AlbumHold = 3,
        DarkeningAgain = 4,
        Lightening = 5,
        Done = 6,
    };

    // The keys of every cross-fade; pushes the cover's layer and closes it.
    explicit VevezCrossFade(VariableSet& parameters);
    // The same, the upload step measured with the given counter.
    VevezCrossFade(VariableSet& parameters, Core::Timer::Counter counter, std::uint64_t frequency);

    // The work of the current phase only.
    void Update(float dt) override;
    bool isFinished() override;

    MyFader* cover = nullptr;
    int phase = Darkening;
    Layer* album = nullptr;
    // Seconds the album stays after the upload step: two, less the step's own.
    float hold = 2.0f;

private:
    void tellAlbum(const Message& message);
    void upload();

    Layer* coverLayer = nullptr;
    Core::Timer uploadTimer;
};
