// The rows of the music page: a track's play button, time, progress bar
// and its playing through the sound manager's one music track.
#include <cstdio>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Extras/ExtrasSound.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/RequiredAttributes.h"
#include "math/Vector3.h"

namespace {

constexpr const char* kLogTitle = "ExtrasSound";
constexpr float kRowSpacing = 50.0f;
constexpr const char* kNameMarkup = "width=300 font=Lithos_Pro24 align=left valign=center";
constexpr const char* kLengthMarkup = "width=200 font=Lithos_Pro24 align=right valign=center";
constexpr const char* kPlayingNameMarkup = "width=300 font=Lithos_Pro24_active align=left valign=center";
constexpr const char* kPlayingLengthMarkup = "width=200 font=Lithos_Pro24_active align=right valign=center";

Render::Texture* texture(const char* id) { return Core::ResourceManagerImpl::Instance().GetTexture(id); }

void playTrack(const std::string& id) { MM::Manager::Instance().PlayTrack(id, false, 1.0f); }

} // namespace

// Fractions are cut off, not rounded, so 59.9 gives "0:59"; there is no hours part, so 3600 gives
// "60:00". The negated test also catches NaN.
std::string ExtrasSound::TimeText(float seconds)
{
    if (!(seconds > 0.0f))
        return "0:00";
    const int minutes = int(seconds / 60.0f);
    const int rest = int(seconds) % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, rest);
    return text;
}

// picture is built from noPlay, which works because members are initialised in their declared
// order and picture comes last.
ExtrasSound::PlayButton::PlayButton()
    : play(texture("#Play")), stop(texture("#Stop")), noPlay(texture("#NoPlay")), picture(noPlay)
{
}

void ExtrasSound::PlayButton::SetState(int state)
{
    if (state == 1) {
        picture.SetTexture(play);
    } else {
        picture.SetTexture(noPlay);
        if (state == 2)
            picture.SetTexture(stop);
    }
}

// Splits the fill into two caps of 1 % and a middle of 98 % of its width: a 300 pixel picture
// gives 3, 294 and 3. With no width the rectangles stay unset, which avoids dividing by zero.
ExtrasSound::ProgressBar::ProgressBar()
    : normal(texture("#ProgressNormal")), active(texture("#ProgressActive")), playing(texture("#ProgressPlaying"))
{
    if (!playing)
        return;
    const float w = float(playing->bitmapWidth());
    height = float(playing->bitmapHeight());
    edge = 0.01f * w;
    middle = 0.98f * w;
    if (w <= 0.0f)
        return;
    leftUv = FRect(0.0f, edge / w, 0.0f, 1.0f);
    middleUv = FRect(edge / w, (edge + middle) / w, 0.0f, 1.0f);
    rightUv = FRect((edge + middle) / w, 1.0f, 0.0f, 1.0f);
    FRect unused;
    for (FRect* uv : {&leftUv, &middleUv, &rightUv})
        playing->ScaleUvRect(unused, *uv);
}

void ExtrasSound::ProgressBar::Draw()
{
    DrawPageTexture(normal, IPoint(0, 0));
    if (fraction == 0.0f || !playing)
        return;
    DrawPageTexture(active, IPoint(0, 0));
    playing->Bind(0, 0);
    // For a 300 pixel picture at a fraction of 0.5, end is 3 + 147 = 150: the middle is stretched
    // over 3 to 150 and the right cap covers 150 to 153. At 1 the cap ends at 300.
    const float end = edge + middle * fraction;
    Render::DrawRectFUV(0.0f, 0.0f, edge, height, leftUv);
    Render::DrawRectFUV(edge, 0.0f, end - edge, height, middleUv);
    Render::DrawRectFUV(end, 0.0f, edge, height, rightUv);
}

ExtrasSound::Track::Track(const Core::XmlNode* element, int row)
    : position(20.0f, -kRowSpacing * float(row)), playButton(std::make_unique<PlayButton>()),
      progress(std::make_unique<ProgressBar>())
{
    {
        RequiredAttributes required(element, kLogTitle, "a \"Track\"");
        info.name = required.String("name");
        info.id = required.String("id");
        info.length = required.Float("length");
    }
    if (!(info.length > 0.0f))
        Core::LogError(kLogTitle, "the track \"" + info.id + "\" has a \"length\" of 0 or less: it plays once");
    remaining = info.length;
    // setFonts builds the time text from lengthString, so that must be filled first.
    lengthString = TimeText(info.length);
    setFonts(false);
}

ExtrasSound::Track::~Track()
{
    if (currentTrack == this)
        currentTrack = nullptr;
}

void ExtrasSound::Track::setFonts(bool playing)
{
    // The font is part of the markup, so a change of font means building both texts anew.
    nameText = TText(info.name, playing ? kPlayingNameMarkup : kNameMarkup, nullptr);
    lengthText = TText(lengthString, playing ? kPlayingLengthMarkup : kLengthMarkup, nullptr);
}

void ExtrasSound::Track::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(position.x, position.y, 0.0f));
    device->Translate(math::Vector3(0.0f, 10.0f, 0.0f));
    playButton->picture.Draw(IPoint(0, 0));
    nameText.Draw(30.0f, 10.0f);
    lengthText.Draw(400.0f, 10.0f);
    // Translations add up: this takes back the 10 from above, leaving the bar 20 to the right of
    // the row's position and level with it.
    device->Translate(math::Vector3(20.0f, -10.0f, 0.0f));
    progress->Draw();
    device->PopMatrix();
}

void ExtrasSound::Track::Update(float dt)
{
    playButton->picture.Update(dt);
    // A track of no length plays once: restarting it would start it anew
    // on every frame.
    if (state != 2 || !(info.length > 0.0f))
        return;
    remaining -= dt;
    if (remaining <= 0.0f) {
        Restart();
        return;
    }
    lengthString = TimeText(remaining);
    lengthText.setText(lengthString);
    // With a length of 200 and 150 remaining, the fraction is 0.25.
    progress->fraction = (info.length - remaining) / info.length;
}

void ExtrasSound::Track::Restart()
{
    remaining = info.length;
    playTrack(info.id);
}

void ExtrasSound::Track::MouseMove(const IPoint mouse)
{
    // Both bounds are exclusive, so a height of 51 covers 50 whole pixels and rows 50 apart
    // neither overlap nor leave a gap: row 0 takes y from 1 to 50, row 1 from -49 to 0.
    hover = position.x < float(mouse.x) && float(mouse.x) < position.x + width && position.y < float(mouse.y) &&
            float(mouse.y) < position.y + height;
    if (state != 2) {
        state = hover ? 1 : 0;
        playButton->SetState(state);
    }
}

bool ExtrasSound::Track::MouseDown()
{
    if (!hover)
        return false;
    if (state != 2) {
        StartPlay();
        return true;
    }
    // Stop first: StopPlay ends the sound manager's one music track, which after the next call
    // would be the garden's.
    StopPlay();
    ResumeGardenMusic();
    return false;
}

// The old row is stopped before the new music starts, since its StopPlay calls StopTrack.
// remaining needs no reset: the constructor and StopPlay both leave it at the full length.
void ExtrasSound::Track::StartPlay()
{
    if (currentTrack)
        currentTrack->StopPlay();
    currentTrack = this;
    state = 2;
    setFonts(true);
    playTrack(info.id);
    playButton->SetState(2);
}

void ExtrasSound::Track::StopPlay()
{
    // Guards the shared music: an idle row must not stop a track that another row or the garden is
    // playing.
    if (state != 2)
        return;
    MM::Manager::Instance().StopTrack();
    if (currentTrack == this)
        currentTrack = nullptr;
    // This is 0 even with the mouse still over the row; the next MouseMove there makes it 1. hover
    // is kept, so a second click plays the row again.
    state = 0;
    playButton->SetState(0);
    progress->fraction = 0.0f;
    remaining = info.length;
    lengthString = TimeText(info.length);
    setFonts(false);
}
