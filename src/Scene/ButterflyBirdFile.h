#pragma once
// The file of the butterflies' and birds' point sets and of the bird flock
// ("Butterfly_Bird.xml"): reading it into a scene's two lists of sets and
// its flock, and writing them back.
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Scene/PointSet.h"

class BirdFlock;
class GardenLeaves;

namespace Scene {

extern const char* const kButterflyBirdFile;

// From the document's root element, whatever its name: the "Points" of its
// first "Butterfly" and first "Birds", each list sorted by "Number", then
// the flock from the same "Birds"; each list is replaced.
void ReadPointSets(const Core::XmlNode* root, std::vector<PointSet>& butterflies, std::vector<PointSet>& birds,
                   BirdFlock& flock, std::vector<GardenLeaves*>* branches);
// The file read whole; false (logged) when it cannot be read, and then
// nothing is changed.
bool LoadPointSets(const std::string& path, std::vector<PointSet>& butterflies, std::vector<PointSet>& birds,
                   BirdFlock& flock, std::vector<GardenLeaves*>* branches);

// The document as text: root "Menu", "Butterfly" with its sets, "Birds"
// with its sets and then the flock.
std::string PointSetsText(const std::vector<PointSet>& butterflies, const std::vector<PointSet>& birds,
                          const BirdFlock& flock);
// Saves the sets into the file the game reads (its copy in the user folder
// when the data folder cannot be written), never half a file. Where the file
// exists, only its sets change (the "Points" of its first "Butterfly" and
// first "Birds", each found again by its name and number, so a set that is
// not edited stays as written): its birds, perches and whatever else it
// holds stay, birds the scene leaves out among them, and the flock given is
// not used. A new file is the whole PointSetsText. False (logged) when the
// file there cannot be read or the save fails.
bool SavePointSets(const std::string& path, const std::vector<PointSet>& butterflies,
                   const std::vector<PointSet>& birds, const BirdFlock& flock);

} // namespace Scene
