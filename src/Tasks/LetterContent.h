#pragma once
// What one letter of "LetterSettings.xml" says and shows: its paper, photo
// and border, its texts with the money that came with it, the coins, its own
// button and the message it leaves for the hall once read; with the place of
// the letter's close button and where the open letter's buttons stand.
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "Core/Message.h"
#include "GUI/TText.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

class HandButtonSimple;
namespace Render {
class Texture;
}

struct LetterPageText
{
    TText text;
    IPoint position;
    float scaleY = 1.0f;
    float scaleX = 1.0f;
};

class LetterContent
{
public:
    static const char* const kFileName;

    LetterContent();
    ~LetterContent();

    // The root's "Button" places, then the letter of that name. Without such
    // a letter (or without the file) the letter is empty: no pictures, texts,
    // button or close message, with a log line; it keeps the name.
    bool Load(const std::string& letterName, int money);
    std::shared_ptr<HandButtonSimple> GetButton() const { return button; }

    // A button of the letter from an element with "name", "position" and
    // "state"; its reports go to the hall.
    static std::shared_ptr<HandButtonSimple> MakeButton(const TiXmlElement* element, IPoint centre);
    // The root "Button" of the file, the letters' close button, at the
    // centre given; null (logged) without one.
    static std::shared_ptr<HandButtonSimple> LoadCloseButton(IPoint centre);
    // The letter after the one of that name in the file; the first when
    // that one is the last or is not there; empty (logged) without letters.
    static std::string NextLetterName(const std::string& current);

    std::string name;
    std::string sender;
    Render::Texture* border = nullptr;
    Render::Texture* paper = nullptr;
    Render::Texture* photo = nullptr;
    Render::Texture* coins = nullptr;
    FPoint coinsPosition{170.0f, 40.0f};
    std::shared_ptr<HandButtonSimple> button;
    float coinsScale = 0.7f;
    std::vector<LetterPageText> texts;
    IPoint closeButtonPosition;
    IPoint mouseOffset;
    bool hasCloseMessage = false;
    Message closeMessage;

private:
    void readContent(const TiXmlElement* content, int money);
    void readCloseMessage(const TiXmlElement* element);
    void empty();
};
