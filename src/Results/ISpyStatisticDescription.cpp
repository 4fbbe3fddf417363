// The results screen's description: "Statistics.xml" read into the shading,
// the effects by key, the fly-ins and the buttons.
#include "Results/ISpyStatistic.h"

#include <cstring>

#include <rapidxml.hpp>
#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/Utf8.h"
#include "GUI/ButtonXml.h"
#include "GUI/TText.h"
#include "Interface/HandButtonSimple.h"
#include "Render/Font.h"
#include "Render/Texture.h"
#include "Results/Icon.h"
#include "Results/Line.h"
#include "Results/Money.h"
#include "Results/STrophy.h"
#include "Results/StatElementReader.h"
#include "Results/TextAppear.h"
#include "Results/Tips.h"
#include "Results/Total.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kDescriptionFile = "Statistics.xml";
const char* const kCaptionFont = "Stat_Text";
// The caption of a "Text" without a text id.
const char* const kNoCaption = "???";

// A null parent gives null, so a missing section can be passed on to the loads of the money and
// coin fly-ins without a test at each call.
const Core::XmlNode* ChildOf(const Core::XmlNode* parent, const char* childName)
{
    return parent ? parent->first_node(childName) : nullptr;
}

// The next sibling of the same name, for either reader.
const Core::XmlNode* NextOfName(const Core::XmlNode* node) { return node->next_sibling(node->name()); }
const TiXmlElement* NextOfName(const TiXmlElement* node) { return node->NextSiblingElement(node->Value()); }

} // namespace

// Whether or not the map takes the effect, ownership ends here: the map holds it, or it is
// destroyed by the time this returns. A caller must therefore not keep a pointer to an effect it
// has handed over, but ask for it again by key.
void ISpyStatistic::StoreEffect(const std::string& key, std::unique_ptr<StatEffect> effect)
{
    // The first effect of a key stays; a later one goes at once.
    effects.emplace(key, std::move(effect));
}

// Everything is read from one document in a single pass. The root is tested before the first
// member changes, which is what keeps the old screen whole when the file can't be read. A missing
// section, in contrast, is only logged: by then the old effects are gone, and the shading, time
// fly-in and buttons are still loaded.
void ISpyStatistic::LoadDescription()
{
    const DescriptionFile document(kDescriptionFile, "Results", "the results screen stays as it was");
    const Core::XmlNode* root = document.root();
    if (!root)
        return;

    rects.Load(root->first_node("Rects"), std::string(kDescriptionFile) + ", Rects");
    // Must come before ReadSection. StoreEffect keeps the first effect of a key, so without this
    // the effects of the previous load would win over the new ones. Pointers obtained earlier from
    // the map are invalid from here on.
    effects.clear();

    // The section is picked at load time, so the level kind has to be known before this call; a
    // later change shows only after another load.
    const std::string sectionName = SectionName();
    const Core::XmlNode* section = root->first_node(sectionName.c_str());
    {
        StatElementReader reader(section, sectionName.c_str());
        buttonDelay = reader.RequiredFloat("timeButton");
    }
    if (section)
        ReadSection(section);
    else
        Core::LogError(kDescriptionFile, "has no \"" + sectionName + "\"; the results show no effects");

    // The time fly-in is described once at the root for both sections, while the money and coin
    // fly-ins belong to the chosen section.
    timeFly.Load(root->first_node("TrainTime"));
    moneyFly.Load(ChildOf(section, "TrainMoney"));
    coinFly.Load(ChildOf(section, "TrainCoin"));

    // ReadButtons only appends, so the list is emptied first, or each "show" would add the same
    // buttons again. A file without a "Button" leaves the list empty.
    buttons.Clear();
    if (const Core::XmlNode* first = root->first_node("Button"))
        ReadButtons(buttons, first);
}

// Kinds are read in a fixed order, and that order settles clashes between them: an "Icon" and a
// "Money" of the same name leave only the icon, because icons are stored first. The order of
// elements in the file does not decide what is drawn on top; the keys do.
void ISpyStatistic::ReadSection(const Core::XmlNode* section)
{
    // Effects named by their own "name"; the log line of a missing one
    // comes from the reader.
    auto named = [](const Core::XmlNode* element) {
        StatElementReader reader(element);
        return reader.RequiredString("name");
    };
    for (const Core::XmlNode* e = section->first_node("Icon"); e; e = e->next_sibling("Icon")) {
        auto icon = std::make_unique<Icon>();
        icon->Init(e);
        StoreEffect(named(e), std::move(icon));
    }
    // The key is fixed, so of several "Total" elements the first one is kept, though each is
    // initialised. The same goes for "SScore" below.
    for (const Core::XmlNode* e = section->first_node("Total"); e; e = e->next_sibling("Total")) {
        auto total = std::make_unique<Total>();
        total->Init(e);
        StoreEffect("total", std::move(total));
    }
    for (const Core::XmlNode* e = section->first_node("SScore"); e; e = e->next_sibling("SScore")) {
        auto score = std::make_unique<STrophy>();
        score->Init(e);
        StoreEffect("sscore", std::move(score));
    }
    // The map key and the effect's own name come from the same attribute. The name matters beyond
    // lookup, since Money treats "hint" differently from the others.
    for (const Core::XmlNode* e = section->first_node("Money"); e; e = e->next_sibling("Money")) {
        auto amount = std::make_unique<Money>();
        amount->Init(e);
        StoreEffect(named(e), std::move(amount));
    }
    for (const Core::XmlNode* e = section->first_node("Line"); e; e = e->next_sibling("Line")) {
        auto line = std::make_unique<Line>();
        line->Init(e);
        StoreEffect(named(e), std::move(line));
    }
    for (const Core::XmlNode* e = section->first_node("Text"); e; e = e->next_sibling("Text"))
        ReadCaption(e);
    // Its own reader names a missing "Tips" element.
    auto tips = std::make_unique<Tips>();
    // Init is called with null when the element is absent, and the effect is stored all the same.
    tips->Init(section->first_node("Tips"));
    StoreEffect("tip", std::move(tips));
}

// Splits a caption into one TextAppear per character, so that the letters can appear one after
// another. Each is stored under the caption's name plus its index: "title" with the text "Win"
// gives "title0", "title1" and "title2". Captions need distinct names, or letters of the later one
// are dropped where the keys meet.
void ISpyStatistic::ReadCaption(const Core::XmlNode* element)
{
    StatElementReader reader(element);
    const std::string stem = reader.RequiredString("name");
    const std::string textId = reader.RequiredString("textId");
    const float pause = reader.RequiredFloat("pause");
    const float addPause = reader.RequiredFloat("addPause");
    const float timeScale = reader.RequiredFloat("timeScale");
    const IPoint at = reader.RequiredPoint("Pos");

    // A missing id gives the text tables' empty text (they log it), so no letters.
    const std::string caption =
        textId.empty() ? std::string(kNoCaption) : Core::ResourceManagerImpl::Instance().GetText(textId)->getText();

    // Each letter stands where the letters before it end.
    std::string prefix;
    // Counts characters, while pos counts bytes. For a two-byte letter followed by "a", pos goes
    // 0, 2, 3 and index 0, 1, 2, so delays and keys have no gaps.
    int index = 0;
    for (std::size_t pos = 0; pos < caption.size(); ++index) {
        const std::size_t start = pos;
        Core::Utf8NextChar(caption, pos);
        const std::string letter = caption.substr(start, pos - start);
        TextAppearParams params;
        params.text = letter;
        params.font = kCaptionFont;
        // With a pause of 0.5 and an addPause of 0.1, the third letter has index 2 and waits 0.7.
        params.pause = pause + float(index) * addPause;
        // Measured in the font the letter is drawn with; another font here would open gaps or make
        // letters overlap.
        params.x = at.x + Render::GetStringWidthInFont(prefix, kCaptionFont);
        params.y = at.y;
        params.timeScale = timeScale;
        StoreEffect(stem + std::to_string(index), std::make_unique<TextAppear>(params));
        prefix += letter;
    }
}

// One body serves both XML readers through the overloads of NextOfName and of the GUI::xml
// helpers. An incomplete element still yields a button: it is logged, its pictures are null or its
// corner is (0, 0), and reading goes on.
template <class Node>
void ISpyStatistic::ReadButtonsOf(HandButtonList& list, const Node* element)
{
    namespace xml = GUI::xml;
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    for (const Node* b = element; b; b = NextOfName(b)) {
        const std::string buttonName = xml::str(b, "name");
        const Node* pictures = xml::child(b, "state");
        const Node* place = xml::child(b, "position");
        if (!pictures || !place)
            Core::LogError(kDescriptionFile, "button \"" + buttonName + "\" lacks " +
                                                 (pictures ? "" : "\"state\" ") + (place ? "" : "\"position\" ") +
                                                 "; its pictures or its corner are missing");
        Render::Texture* normal = pictures ? resources.GetTexture(xml::str(pictures, "normal")) : nullptr;
        Render::Texture* active = pictures ? resources.GetTexture(xml::str(pictures, "active")) : nullptr;
        Render::Texture* pressed = pictures ? resources.GetTexture(xml::str(pictures, "pressed")) : nullptr;
        IPoint corner = place ? IPoint(xml::integer(place, "x"), xml::integer(place, "y")) : IPoint(0, 0);
        // The position names the normal picture's corner; the button keeps its centre.
        if (normal) {
            // A picture of 81 by 40 at (100, 50) gives the centre (140, 70), as the halves are
            // whole numbers. Without a normal picture there is no size to go by, and the position
            // is used unchanged.
            const IRect picture = normal->GetBitmapRect();
            corner.x += picture.width / 2;
            corner.y += picture.height / 2;
        }
        list.Add(std::make_shared<HandButtonSimple>(buttonName, this, corner, normal, active, pressed));
    }
}

// The template's body is visible only in this source file, so these two overloads are what other
// code calls.
void ISpyStatistic::ReadButtons(HandButtonList& list, const Core::XmlNode* element) { ReadButtonsOf(list, element); }

void ISpyStatistic::ReadButtons(HandButtonList& list, const TiXmlElement* element) { ReadButtonsOf(list, element); }
