#pragma once
// The animated face of a customer: a skeletal model read from its file,
// placed on the customer's card and animated by moods. The desk owns the
// faces; the places use them one at a time.
#include <set>
#include <string>

#include "Core/XmlUtils.h"
#include "Results/SkeletonAnimator.h"
#include "math/IPoint.h"

class CustomerFace
{
public:
    // From a "Face" element and the root element of its parsed skeleton file.
    CustomerFace(const Core::XmlNode* element, const Core::XmlNode* skeletonRoot);
    CustomerFace(const CustomerFace&) = delete;
    CustomerFace& operator=(const CustomerFace&) = delete;

    // Picks one of the model's variants of the mood: "Neitr" by the hearts
    // kept ("_Happy" or "_Sad" or none), "Click" as "_1" or "_2", any other
    // mood N as N, N2 or N3. A neutral variant waits until the current
    // animation has ended; any other starts at once unless it already plays.
    // A mood the model has no variant of is skipped, with one log line.
    void SetMood(const std::string& name, int hearts);
    // Advances the animation; an ended one falls back to a neutral variant
    // for the hearts.
    void Update(float dt, int hearts);
    // At (40, y) of the card, at the face's scale.
    void Draw();

    // ---- state, in declaration order
    IPoint origin{40, 0}; // the face sits at x = 40 of the card
    float scale = 0.0f;
    float y = 0.0f;
    std::string path;
    SkeletonAnimator skeleton;

private:
    // Moods already reported as missing from the model.
    std::set<std::string> missingMoods;
};
