#pragma once
// A one-line text entry ("EditBox") with a blinking caret, fed by the key
// codes its layer passes on; Enter reports "Ok"/"press".
#include <string>

#include "GUI/Widget.h"

namespace GUI {

class EditBox : public Widget
{
public:
    EditBox(const std::string& name, const Core::XmlNode* element);
    EditBox(const std::string& name, const TiXmlElement* element);
    ~EditBox() override;

    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;
    Message QueryState(const Message& message) override;

    // One key code: negative for a key going down, positive for a character.
    void keyPress(int code);

    std::string editText;
    std::string fontName;
    int limit = 20;
    float caretPhase = 0.0f;

private:
    template <class Node>
    void readKeys(const Node* element);
};

} // namespace GUI
