/*
 * Reads letters from the settings file into plain fields that the letter's reader draws from. Load
 * takes the values shared by all letters from the root, then looks for the named entry and hands
 * it to readContent, which clears the previous letter before filling in the new one. The static
 * functions open the file on their own and need no loaded letter. Buttons are built with the hall
 * as their target, and a closing message is kept only if its type is on the fixed list.
 */
#include "Tasks/LetterContent.h"

#include <set>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/XmlDocument.h"
#include "Core/XmlUtils.h"
#include "Hall/Hall.h"
#include "Interface/HandButtonSimple.h"
#include "Render/FileAccess.h"

namespace {

const char* const kLogTitle = "Letter";

// The hall hears a letter's close message as a name of its own. Only the
// story's messages may come from a letter: anything else a data file names
// there (saving, clearing the purchases, developer keys) is logged, not sent.
const std::set<std::string> kStoryMessages = {
    "PhoneCall",       "StartNewspaper",    "StartNewspaper2",
    "StartNewspaperTom", "ToLittlePeople_StartTutorial", "ToLittlePeople_EndTutorial",
    "SkipPhrase",      "SkipDialog",        "AllFinishDialog",
    "LP_EndMultMode",  "TalkWithDog",       "StartPlayDog",
    "CowMoo",          "PhoneAppear",       "ShowBall",
    "HideBall",
};

IPoint PointOf(const TiXmlElement* parent, const char* child)
{
    // A missing parent or child ends as a null element, which is handed on to the attribute
    // reader; callers need not test for it.
    const TiXmlElement* element = parent ? parent->FirstChildElement(child) : nullptr;
    return IPoint(Core::ElemIntAttr(element, "x"), Core::ElemIntAttr(element, "y"));
}

// A picture the resources hold (described, or a file of that path); none
// for an empty id or one that names nothing.
Render::Texture* KnownTexture(const std::string& id)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    // The check comes before GetTexture so that an optional picture the data does not have comes
    // back as null, and callers can choose a fallback.
    if (id.empty() || (!resources.HasTexture(id) && !Render::FileExists(id)))
        return nullptr;
    return resources.GetTexture(id, true);
}

} // namespace

const char* const LetterContent::kFileName = "LetterSettings.xml";

LetterContent::LetterContent() = default;

LetterContent::~LetterContent() = default;

std::shared_ptr<HandButtonSimple> LetterContent::MakeButton(const TiXmlElement* element, IPoint centre)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    // The element itself must not be null. The pictures of the three button states are attributes
    // of its \"state\" child.
    const TiXmlElement* state = element->FirstChildElement("state");
    return std::make_shared<HandButtonSimple>(Core::ElemStringAttr(element, "name"), hallInstance, centre,
                                              resources.GetTexture(Core::ElemStringAttr(state, "normal")),
                                              resources.GetTexture(Core::ElemStringAttr(state, "active")),
                                              resources.GetTexture(Core::ElemStringAttr(state, "pressed")));
}

std::shared_ptr<HandButtonSimple> LetterContent::LoadCloseButton(IPoint centre)
{
    Core::XmlDocument document;
    const TiXmlElement* root = document.LoadFile(kFileName) ? document.RootElement() : nullptr;
    const TiXmlElement* element = root ? root->FirstChildElement("Button") : nullptr;
    if (!element) {
        Core::LogError(kLogTitle, std::string(kFileName) + " has no \"Button\": the letter has no close button");
        return nullptr;
    }
    return MakeButton(element, centre);
}

std::string LetterContent::NextLetterName(const std::string& current)
{
    Core::XmlDocument document;
    const TiXmlElement* root = document.LoadFile(kFileName) ? document.RootElement() : nullptr;
    const TiXmlElement* contents = root ? root->FirstChildElement("Contents") : nullptr;
    const TiXmlElement* first = contents ? contents->FirstChildElement("Content") : nullptr;
    if (!first) {
        Core::LogError(kLogTitle, std::string(kFileName) + " has no letters");
        return std::string();
    }
    for (const TiXmlElement* content = first; content; content = content->NextSiblingElement("Content"))
        if (Core::ElemStringAttr(content, "name") == current) {
            // The list is treated as a ring: with letters A, B and C, A is followed by B and C by
            // A. A name that is not found falls out of the loop and also gives A. With a single
            // letter, the letter follows itself.
            const TiXmlElement* next = content->NextSiblingElement("Content");
            return Core::ElemStringAttr(next ? next : first, "name");
        }
    return Core::ElemStringAttr(first, "name");
}

// Resets what belongs to one letter. The coins picture, the close button's place and the mouse
// offset come from outside the letter's entry and are kept, as is the name, which Load still needs
// for its log line.
void LetterContent::empty()
{
    sender.clear();
    border = paper = photo = nullptr;
    coinsPosition = FPoint(170.0f, 40.0f);
    texts.clear();
    button.reset();
    hasCloseMessage = false;
    closeMessage = Message();
}

bool LetterContent::Load(const std::string& letterName, int money)
{
    Core::XmlDocument document;
    const TiXmlElement* root = document.LoadFile(kFileName) ? document.RootElement() : nullptr;
    const TiXmlElement* closeButton = root ? root->FirstChildElement("Button") : nullptr;
    // These are read before the search, so they are refreshed even when the letter turns out not
    // to exist.
    closeButtonPosition = PointOf(closeButton, "position");
    mouseOffset = PointOf(closeButton, "offsetForMouse");
    coins = Core::ResourceManagerImpl::Instance().GetTexture("LetterCoins", true);

    const TiXmlElement* contents = root ? root->FirstChildElement("Contents") : nullptr;
    for (const TiXmlElement* content = contents ? contents->FirstChildElement("Content") : nullptr; content;
         content = content->NextSiblingElement("Content")) {
        if (Core::ElemStringAttr(content, "name") == letterName) {
            readContent(content, money);
            return true;
        }
    }
    // letterName may refer to this very name, as it does when LetterReader loads its current
    // letter again. That works because empty() leaves the name alone.
    name = letterName;
    empty();
    Core::LogError(kLogTitle, std::string(kFileName) + " has no letter \"" + letterName + "\": it opens empty");
    return false;
}

void LetterContent::readContent(const TiXmlElement* content, int money)
{
    empty();
    // The name is set early because the log lines below and in readCloseMessage quote it.
    name = Core::ElemStringAttr(content, "name");
    sender = Core::ElemStringAttr(content, "sender");
    photo = KnownTexture(Core::ElemStringAttr(content, "texFoto"));
    const std::string paperId = Core::ElemStringAttr(content, "texPaper");
    paper = KnownTexture(paperId);
    // The border has no attribute of its own: its id is the paper's with \"Border\" added, so
    // paper \"Blue\" looks for \"BlueBorder\".
    border = KnownTexture(paperId + "Border");
    if (!border)
        Core::LogError(kLogTitle, "letter \"" + name + "\": no picture \"" + paperId + "Border\"; no border");
    // Optional: without it the coins stay at the 170, 40 that empty() has just restored.
    if (const TiXmlElement* at = content->FirstChildElement("PosCoins"))
        coinsPosition = FPoint(IPoint(Core::ElemIntAttr(at, "x"), Core::ElemIntAttr(at, "y")));

    for (const TiXmlElement* t = content->FirstChildElement("Text"); t; t = t->NextSiblingElement("Text")) {
        LetterPageText entry;
        // The words are copied, so the money set below goes into this letter's text and not into
        // the one the resources hold. An id without a text still adds an entry, with its place and
        // scale but no words.
        if (TText* words = Core::ResourceManagerImpl::Instance().GetText(Core::ElemStringAttr(t, "text")))
            entry.text = *words;
        if (money != 0) {
            // A copy of a text that was laid out holds no parameters of its
            // own: laid out again, it takes the money.
            entry.text.setText(entry.text.getSource());
            entry.text.setParam("MONEY", Core::IntToString(money));
        }
        entry.position = IPoint(Core::ElemIntAttr(t, "x"), Core::ElemIntAttr(t, "y"));
        entry.scaleY = Core::ElemFloatAttrOr(t, "scale_y", 1.0f);
        entry.scaleX = Core::ElemFloatAttrOr(t, "scale_x", 1.0f);
        texts.push_back(std::move(entry));
    }
    // The letter's own button is optional; without one, GetButton returns the null that empty()
    // left.
    if (const TiXmlElement* own = content->FirstChildElement("Button"))
        button = MakeButton(own, PointOf(own, "position"));
    if (const TiXmlElement* onClose = content->FirstChildElement("MessageOnClose"))
        readCloseMessage(onClose);
}

void LetterContent::readCloseMessage(const TiXmlElement* element)
{
    const std::string type = Core::ElemStringAttr(element, "messageType");
    if (!kStoryMessages.count(type)) {
        Core::LogError(kLogTitle, "letter \"" + name + "\": \"" + type +
                                      "\" is no story message; it is not sent when the letter closes");
        // Leaving here keeps hasCloseMessage false, as empty() set it, so the closing goes on
        // without this message.
        return;
    }
    hasCloseMessage = true;
    closeMessage = Message(type);
    // The type names the message itself; \"to\" and \"message\" travel along as its variables for
    // the receiver to read.
    closeMessage.getVariables().setString("to", Core::ElemStringAttr(element, "to"));
    closeMessage.getVariables().setString("message", Core::ElemStringAttr(element, "message"));
}
