#pragma once
// A hand button with a glint: while the shop names it as the button to
// glint, a light band sweeps diagonally over its picture once in every
// second of the garden's clock; it fades in over a second and out over half.
#include <memory>
#include <string>

#include <tinyxml.h>

#include "Core/XmlUtils.h"
#include "Interface/HandButtonSimple.h"

// The name of the glint button that glints now; empty: none. The shop sets it.
extern std::string GlintTarget;
// Seconds; the garden writes its running time here every frame.
extern float GlintClock;

class HandButtonWithBlick : public HandButtonSimple
{
public:
    HandButtonWithBlick(const std::string& name, const void* owner, IPoint centre, Render::Texture* normal,
                        Render::Texture* active, Render::Texture* pressed);

    // From an element with "name", a child "texture" with the ids "normal",
    // "active" and "pressed", and a child "position" with the centre's "x"
    // and "y"; both readers take the same keys. No owner.
    static std::shared_ptr<HandButtonWithBlick> Load(const TiXmlElement* element);
    static std::shared_ptr<HandButtonWithBlick> Load(const Core::XmlNode* element);

    void Update(float dt) override;
    // The glint shows whatever the blink state.
    void Layout(const IPoint& offset, float scale) override;

    // 0..1.
    float GetGlint() const { return glint; }

private:
    template <class Node>
    static std::shared_ptr<HandButtonWithBlick> load(const Node* element);

    float glint = 0.0f;
};
