#pragma once
// A scene picture chosen by a project number: "#" + texture id + project,
// usually one drawing per viewing direction, where directions 5 to 7 reuse
// the drawings of 3 to 1 mirrored. When bought it shows at once once its
// pause has run out. Nothing is passed on to its children.
#include <functional>
#include <string>

#include <boost/variant/get.hpp>

#include "Scene/GardenObject.h"

class LP_StaticTexture : public GardenObject
{
public:
    LP_StaticTexture(const Core::XmlNode* element, const std::string& name);
    ~LP_StaticTexture() override;

    void Draw() override;
    void Update(float dt) override;
    void UpdateBuying(float dt) override;
    // The position and the picture's size, 100 x 100 without a picture.
    IRect GetRect() const override;
    // "SetTexture", "SetProject", "SetBuyingFromStore"; others are ignored.
    void AcceptMessage(const Message& message) override;
    // "GetProject".
    Message Query(const Message& message) override;
    // A pause above 0 is this purchase's own countdown.
    void StartBuying(bool buying, float pause) override;
    void SaveSettings(TiXmlElement* element) const override;

    int project = 0;
    // Advanced by every update; the ball flies by it.
    float clock = 0.0f;
    // Drawn flipped left to right.
    bool mirrored = false;

protected:
    // The picture of the id, or none for "NoTex".
    void LookUpPicture(const std::string& id);
    // Runs draw with the picture's frame set up: moved to the position and
    // mirrored when asked; the picture itself is drawn first.
    void DrawInPictureFrame(const std::function<void()>& after = nullptr) const;
    // "SetBuyingFromStore": bought when the centre lies within 80 of the
    // shop's drop point.
    void TakeStoreBuying(const Message& message);
    // "GetProject".
    Message ProjectAnswer(const Message& query) const;
};

// The log entry of a message that lacks a variable its handler needs.
void ReportMissingVariable(const Message& message, const std::string& name, const std::string& owner);

// A variable of the message of the value's kind; false, logged, when it
// has none of that name or it holds another kind of value.
template <class T>
bool ReadMessageVariable(const Message& message, const std::string& name, T& value, const std::string& owner)
{
    const auto& values = message.getVariables().values();
    auto it = values.find(name);
    const T* found = it == values.end() ? nullptr : boost::get<T>(&it->second);
    if (!found) {
        ReportMissingVariable(message, name, owner);
        return false;
    }
    value = *found;
    return true;
}

// A direction as a picture number and mirror flag: 5 to 7 give 3 to 1,
// mirrored.
void DirectionToProject(int arrow, int& project, bool& mirrored);
