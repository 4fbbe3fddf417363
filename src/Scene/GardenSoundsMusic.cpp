// The entries of a scene's sound schedule: their keys and how each plays.
#include <cctype>

#include "App/GameInfo.h"
#include "Core/StringUtils.h"
#include "MM/Manager.h"
#include "Scene/GardenSounds.h"

namespace {

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

MM::Manager& sound()
{
    return MM::Manager::Instance();
}

bool BuildingSoundsHeard()
{
    return gameInfo && gameInfo->getLocalBool("PlayBuildSound", false);
}

} // namespace

void GardenSounds::Music::ApplyLine(const std::string& line)
{
    // The key runs from the first word character to the first "=" after it,
    // so a blank before "=" makes another key; the value runs to the last
    // word character of the line, which drops blanks and line ends.
    std::size_t keyStart = 0;
    while (keyStart < line.size() && !IsWordChar(line[keyStart]))
        ++keyStart;
    const std::size_t equals = line.find('=', keyStart);
    if (keyStart == line.size() || equals == std::string::npos)
        return;
    const std::string key = line.substr(keyStart, equals - keyStart);
    std::size_t valueEnd = line.size();
    while (valueEnd > equals + 1 && !IsWordChar(line[valueEnd - 1]))
        --valueEnd;
    const std::string value = line.substr(equals + 1, valueEnd - equals - 1);

    ValueList* list = nullptr;
    if (key == "volume")
        list = &volume;
    else if (key == "pan")
        list = &pan;
    else if (key == "pause")
        list = &pause;
    else if (key == "delay")
        list = &delay;
    else if (key == "playTime")
        list = &playTime;
    if (list) {
        const ValueList items = ReadValueList(value);
        list->insert(list->end(), items.begin(), items.end());
    } else if (key == "loop") {
        loop = Core::TextToBool(value);
    } else if (key == "fade") {
        fade = Core::StrToFloat(value);
    } else if (key == "purchase") {
        purchase = value;
    } else if (key == "BuildingSound") {
        building = Core::TextToBool(value);
    }
}

void GardenSounds::Music::SetActive(int mode, float factor)
{
    if (building && mode == 1 && !BuildingSoundsHeard())
        return;
    volumeFactor = factor;
    active = mode;
    if (mode == 1) {
        // A looping voice started before would loop on unheard of once its
        // entry starts another.
        if (loop && playing)
            fadeOut();
        timer = PickValue(delay);
        playing = false;
    } else if (mode == 0 && loop && playing) {
        playing = false;
        fadeOut();
    }
}

void GardenSounds::Music::MarkBuilding()
{
    if (loop && playing)
        fadeOut();
    volumeFactor = 1.0f;
    active = 1;
    timer = 0.0f;
    playing = false;
}

void GardenSounds::Music::fadeOut()
{
    sound().FadeSample(voice, fade, 0.0f);
}

void GardenSounds::Music::playOnce()
{
    voice = sound().PlaySample(name, false);
    sound().SetSampleVolume(voice, PickValue(volume) * volumeFactor);
    sound().SetSamplePan(voice, PickValue(pan));
}

void GardenSounds::Music::startLoop(const ValueList& hold)
{
    playing = true;
    timer = PickValue(hold);
    voice = sound().Play(name, true, 0.0f, false, 1.0f);
    sound().SetSamplePan(voice, PickValue(pan));
    sound().FadeSample(voice, fade, PickValue(volume) * volumeFactor);
}

void GardenSounds::Music::Update(float dt)
{
    if (building && active) {
        timer -= dt;
        if (timer >= 0.0f)
            return;
        if (!loop) {
            timer = PickValue(pause);
            playOnce();
        } else if (!playing) {
            startLoop(playTime);
        } else {
            playing = false;
            timer = PickValue(pause);
            fadeOut();
        }
        return;
    }
    if (active == 0)
        return;
    if (!loop) {
        timer -= dt;
        if (timer < 0.0f) {
            timer = PickValue(pause);
            playOnce();
        }
    } else if (!playing) {
        // Sounds until the entry is stopped; its timer is not counted.
        startLoop(pause);
    }
}
