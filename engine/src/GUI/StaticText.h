#pragma once
// A piece of rich text ("Text") drawn at the widget position: either an
// entry of the text tables (shared) or a text of its own (owned).
#include <string>

#include "GUI/TextStyle.h"
#include "GUI/Widget.h"

namespace GUI {

class StaticText : public Widget
{
public:
    StaticText(const std::string& name, const Core::XmlNode* element);
    ~StaticText() override;

    // The text never takes a press.
    bool MouseDown(IPoint) override { return false; }
    void Draw() override;
    void AcceptMessage(const Message& message) override;

    TText* shownText = nullptr;
    bool ownsText = false;
    TextStyle savedStyle;

private:
    void dropOwned();
};

} // namespace GUI
