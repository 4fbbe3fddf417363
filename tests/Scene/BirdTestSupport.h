#pragma once
// Birds for the tests: their pictures filed under the names they look up,
// a "Bird" element of a given type, and a small scene of bird point sets
// with a flock over them.
#include <string>
#include <vector>

#include "SceneTestSupport.h"

#include "Scene/Bird.h"
#include "Scene/BirdFlock.h"
#include "Scene/GardenLeaves.h"
#include "Scene/PointSet.h"

// Every picture of bird number 1: 20 x 20, the stand picture opaque only in
// its right half.
inline void FileBirdPictures()
{
    for (const char* id : {"BirdRight1", "BirdRightRight1", "BirdBody1", "BirdHead1", "BirdHeadLeft1",
                           "BirdShadow", "BirdMessage"})
        FileMask(id, 20, 20);
    FileMask("BirdStand1", 20, 20, [](int px, int) { return px >= 10; });
}

// In the order a bird saves itself.
inline std::string BirdElement(int type, const std::string& number = "1")
{
    return "<Bird Number=\"" + number + "\" type=\"" + std::to_string(type) +
           "\" timeScale=\"12\" size=\"1\" effName=\"Puff\"><posCenter x=\"0\" y=\"0\" />"
           "<posStandShadow x=\"0\" y=\"2\" /><posWing x=\"1\" y=\"2\" /><posWing2 x=\"0.5\" y=\"0\" />"
           "<posHead x=\"3\" y=\"12\" /><posHeadLeft x=\"2\" y=\"12\" /><posHeadRight x=\"4\" y=\"12\" />"
           "</Bird>";
}

// A set of one list 0 of segments along y = 300 (each from a to b).
inline PointSet MakeSet(const std::string& name, std::vector<std::pair<float, float>> segments, bool free = true)
{
    std::string xml = "<Points name='" + name + "' Number='1'>";
    for (const auto& s : segments)
        xml += "<Point0 name='" + name + "Place' x='" + std::to_string(s.first) + "' y='300' z='5' x2='" +
               std::to_string(s.second) + "' y2='300' z2='5'/>";
    XmlText text(xml + "</Points>");
    PointSet set;
    set.Load(text.root());
    set.SetFree(free);
    return set;
}

class BirdScene : public testing::Test
{
protected:
    void SetUp() override { FileBirdPictures(); }

    // A flock of birds of the types over the scene's sets, every bird active.
    void load(const std::vector<int>& types, const std::vector<std::string>& perches = {"Bench"})
    {
        std::string xml = "<Birds>";
        for (int type : types)
            xml += BirdElement(type);
        for (const std::string& perch : perches)
            xml += "<PointsForSat name='" + perch + "'/>";
        XmlText text(xml + "</Birds>");
        flock.Load(text.root(), &sets, &branches);
        for (Bird& bird : flock.birds)
            bird.SetActive(true);
    }
    // A bird sitting still at the place, far from leaving.
    static void perch(Bird& bird, float x, float y)
    {
        bird.state = Bird::kPerched;
        bird.x = x;
        bird.y = y;
        bird.yBound = 5.0f;
        bird.landingPoint = bird.hopStart = math::Vector3(x, y, 5);
        bird.pathPosition = -5.0f;
        bird.sitTimer = 100.0f;
    }
    // Frames of dt until the bird is in the state; false when it never is.
    static bool runUntil(Bird& bird, int state, float seconds, float dt = 0.05f)
    {
        for (float t = 0; t < seconds; t += dt) {
            bird.Update(dt);
            if (bird.state == state)
                return true;
        }
        return false;
    }

    std::vector<PointSet> sets;
    std::vector<GardenLeaves*> branches;
    BirdFlock flock;
    EffectScope effects;
};
