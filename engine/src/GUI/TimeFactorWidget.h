#pragma once
// A developer aid: Ctrl + mouse wheel makes the game slower or faster, and
// the new factor is shown as "Speed: <factor> x" for 1.5 s of real time,
// then faded out over 0.1 s.
#include <string>

#include "GUI/TText.h"
#include "GUI/Widget.h"

namespace GUI {

class TimeFactorWidget : public Widget
{
public:
    enum State { Hidden = 0, Shown = 1, Fading = 2 };

    TimeFactorWidget(const std::string& name, const Core::XmlNode* element);
    ~TimeFactorWidget() override;

    void MouseWheel(int delta) override;
    void Draw() override;
    void Update(float dt) override;

    float showTime = 1.5f;
    float fadeTime = 0.1f;
    float timer = 0.0f;
    std::string textMarkup;
    IPoint textPosition;
    int state = Hidden;
    TText text;
};

} // namespace GUI
