#pragma once
// A picture in a fixed border ("ExtrasScreenSaverBorder") on an extras page,
// dimmed by a grey veil until the mouse rests on it; then the veil clears
// within a fifth of a second and the pictures follow one another once a
// second, cross-fading. When the mouse leaves, the first picture comes back
// and the veil with it.
#include <memory>
#include <string>
#include <vector>

#include "GUI/CrossFadePicture.h"
#include "GUI/Widget.h"

class SmoothTextureIconWidget : public GUI::Widget
{
public:
    // The widget keys, then "BorderPos" ("x", "y": where the border stands
    // in the widget) and "Pictures" with one "Picture" ("textureId") per
    // picture, in order. Without any picture (logged) only the border shows.
    SmoothTextureIconWidget(const std::string& name, const Core::XmlNode* element);
    SmoothTextureIconWidget(const std::string& name, const TiXmlElement* element);
    ~SmoothTextureIconWidget() override;

    // Hovered while the mouse is over an opaque pixel of the first picture.
    void MouseMove(IPoint point) override;
    void Update(float dt) override;
    void Draw() override;
    // "KeyPress" 114 ('r') in developer mode reads "BonuseWidget_GUI.xml"
    // again over the loaded layers.
    void AcceptMessage(const Message& message) override;

    std::vector<Render::Texture*> pictures; // the resource manager's
    std::unique_ptr<GUI::CrossFadePicture> crossFade;
    Render::Texture* border = nullptr;
    IPoint borderPos;
    int index = 0;
    bool hovered = false;
    float highlight = 0.0f; // 0 fully dimmed, 1 clear
    float timer = 0.0f;

private:
    void addPicture(const std::string& textureId);
    void finishLoading(const std::string& where);
    // The veil: plain grey rectangles where the cross-fade shows its
    // pictures, each as opaque as its picture is.
    void drawVeil() const;
};
