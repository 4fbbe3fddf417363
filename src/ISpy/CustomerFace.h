#pragma once
// The animated face of a customer: a skeletal model read from its file,
// placed on the customer's card. The desk owns the faces; the places use
// them one at a time.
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

    // The moods ("Neitr", "Click", "Happy", "Active"), the face's update and
    // its drawing come with the face animation and the drawing of a place.

    // ---- state, in declaration order
    IPoint origin{40, 0}; // the face sits at x = 40 of the card
    float scale = 0.0f;
    float y = 0.0f;
    std::string path;
    SkeletonAnimator skeleton;
};
