#pragma once
// One purchase of a scene and its purchase files: the display variants a
// purchase shows (variant 0 its unbought look), the variant chosen, the pause
// before a newly bought variant starts to appear; the "Purchases" section
// that describes them, read and written back, and the list of purchases that
// are built object by object ("NewPurchases.xml"). The garden and the hall
// keep their purchases in this one record and address them by index.
#include <functional>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"

class GardenObject;
class TiXmlElement;

struct Purchase
{
    std::string name;
    // The hall purchase whose side out of doors a garden purchase is (the
    // file's "hall"); empty: the hall purchase of the same name.
    std::string hallName;
    // One entry per display variant, in file order; each lists the names of
    // the scene objects shown while that variant is chosen.
    std::vector<std::vector<std::string>> variants;
    // Further objects that fade in again when the purchase is redesigned
    // (the hall's "AlphaObjects"); the garden's files have none.
    std::vector<std::string> alphaObjects;
    // 0: not bought.
    int chosenVariant = 0;
    // Seconds before the objects of a newly bought variant begin to appear.
    float buyPause = 0.0f;
};

// Every "Purchase" child of the section, in document order, each with
// variant 0 chosen; nothing for a null section.
std::vector<Purchase> ReadPurchaseSection(const Core::XmlNode* section);

// Replaces every child of the section by one "Purchase" element per
// purchase, in order: "name", "hall" only when it is set, "buyPause" only when it is not 0, then one
// "Specimen" per variant holding an "Object" with "name" per object, then,
// for a purchase with alpha objects, one "AlphaObjects" holding an "Object"
// with "name" per entry.
void WritePurchaseSection(TiXmlElement* section, const std::vector<Purchase>& purchases);

// The "name" of every "Purchases" element of the file's root, in document
// order; nothing when the file cannot be read (logged).
std::vector<std::string> ReadNewPurchaseList(const std::string& fileName);

// Writes a scene's state back into its purchase file, the data file the game
// reads (its copy in the user folder when the data folder cannot be
// written), starting from the file as the scene read it: the scene object
// of each "Object" of the "Objects" section writes itself over that element
// (attributes and children no object writes stay as the file had them; a
// name with no object is reported and skipped), the "Purchases" section
// takes the purchases, each found again by its name (with the attributes
// and children no purchase writes), and the file is replaced atomically. A
// file that cannot be read or written is logged under logTitle.
void SavePurchaseFile(const std::string& fileName, const std::function<GardenObject*(const std::string&)>& findObject,
                      const std::vector<Purchase>& purchases, const char* logTitle, const char* source);
