#pragma once
// The ambient sound schedule of a scene: sounds read from a small text
// file, each played again and again at random intervals with a random
// volume and pan, or looping, and each optionally tied to a purchase so
// that it sounds only once that purchase stands in the scene. Building
// sounds play in periods once the player has heard building begin.
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

class GardenSounds
{
public:
    // One item of a value list: a range, or a single number as (n, n).
    struct Range
    {
        float min = 0.0f;
        float max = 0.0f;
    };
    using ValueList = std::vector<Range>;

    // One section of the file: a sample and how it is played.
    class Music
    {
    public:
        // Mode 1 starts the entry with the volume factor, 0 stops it; a
        // building entry starts only once the player's "PlayBuildSound" is
        // set.
        void SetActive(int mode, float factor);
        // Starts a building entry on the next update, whatever the flag.
        void MarkBuilding();
        void Update(float dt);
        // Applies one "key=value" line of the entry's section.
        void ApplyLine(const std::string& line);

        float volumeFactor = 1.0f;
        std::string name;
        std::string purchase;
        ValueList volume;
        ValueList pan;
        ValueList pause;
        ValueList delay;
        ValueList playTime;
        float fade = 1.0f;
        float timer = 0.0f;
        bool loop = false;
        // A looping voice is sounding.
        bool playing = false;
        bool building = false;
        // 0 idle, 1 running.
        int active = 0;
        int voice = 0;

    private:
        void playOnce();
        // A looping voice faded in, held for the picked time.
        void startLoop(const ValueList& hold);
        void fadeOut();
    };
    using MusicPtr = boost::shared_ptr<Music>;

    GardenSounds() = default;
    // Load of the path.
    explicit GardenSounds(const std::string& path);
    // Looping voices fade out; one-shot voices finish.
    ~GardenSounds();
    GardenSounds(const GardenSounds&) = delete;
    GardenSounds& operator=(const GardenSounds&) = delete;

    // Empties the schedule (its looping voices fade out) and reads the file
    // at the data path; an empty schedule when it cannot be opened.
    void Load(const std::string& path);
    void Update(float dt);
    // Every entry whose purchase the garden reports bought; every entry
    // while there is no garden.
    void StartBought();
    // Every entry without a purchase.
    void StartUnbound();
    // The first entry of the purchase.
    void StartForPurchase(const std::string& purchase);
    // Every entry of the purchase, at the volume factor.
    void StartForPurchaseWithVolume(const std::string& purchase, float factor);
    // The volume factor of every entry of the purchase, neither starting
    // nor stopping it.
    void SetForPurchase(const std::string& purchase, float factor);
    // The first entry of the purchase.
    void StopForPurchase(const std::string& purchase);
    void StopAll();
    // Sets the player's "PlayBuildSound" and starts every building entry.
    void PlayBuildSound();

    // One item at random; its min when it is a single number, else a value
    // in [min, max); 0 for an empty list.
    static float PickValue(const ValueList& list);
    // The list a value text gives: items split at ",", "a/b" a range.
    static ValueList ReadValueList(const std::string& value);

    std::vector<MusicPtr> entries;

private:
    void fadeOutLoops();
};
