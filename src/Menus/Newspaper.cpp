/*
 * Takes a newspaper from the settings file through its showing: a wait, a flight in, a stay until
 * a click, and a flight out. Show and ShowNext find the paper's element and SetContent copies out
 * what is needed, since the elements live only as long as the document read for that call. Update
 * then moves the state on, and the hall, the shop and the script are told at the turns. One time
 * field serves all states: seconds left while waiting, progress from 0 to 1 while the paper moves.
 */
#include "Menus/Newspaper.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "App/LayerWidgets.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Core/XmlDocument.h"
#include "Core/XmlUtils.h"
#include "Hall/Hall.h"
#include "MM/Manager.h"
#include "Menus/SettingsKeys.h"
#include "Render/RenderDeviceInterface.h"

namespace {

const char* const kLogTitle = "Newspaper";
const char* const kDefaultPaper = "#Newspaper";
const char* const kVevezPhoto = "VevezFoto";
const char* const kPhotoClear = "#FF0000FF";

void TellShop(const char* name) { SendToLayerWidget("Shop", "Shop", Message(name)); }

// The "Offset" keys of a motion element; false when it has none.
bool ReadOffsets(const TiXmlElement* motion, SceneGraph::SplinePath<FPoint>& path)
{
    // Without keys the path is left as it was, which lets a paper without offsets of its own keep
    // the common ones. With keys the old path is replaced as a whole.
    const TiXmlElement* key = motion ? motion->FirstChildElement("Offset") : nullptr;
    if (!key)
        return false;
    path.Clear();
    for (; key; key = key->NextSiblingElement("Offset"))
        path.addKey(ReadXmlPoint(key));
    path.CalculateGradient(false);
    return true;
}

void ReadMotion(const TiXmlElement* motion, const char* what, Newspaper::Motion& into)
{
    ReadSplineKeys(motion, "Angle", into.angle);
    ReadSplineKeys(motion, "Size", into.size);
    // Cleared here because ReadOffsets() leaves the path alone when it finds no keys, and the
    // offsets of the last paper would otherwise stay.
    into.offset.Clear();
    ReadOffsets(motion, into.offset);
    // The scale is the share of the motion done per second: 0.5 makes it last 2 s, 2 makes it last
    // half a second.
    into.timeScale = Core::ElemFloatAttr(motion, "timeScale");
    // A motion that never advances would hold the story for good.
    if (!(into.timeScale > 0.0f)) {
        if (motion)
            Core::LogError(kLogTitle, std::string(Newspaper::kSettingsFile) + ": \"" + what +
                                          "\" has no timeScale above 0; it runs in 1 s");
        into.timeScale = 1.0f;
    }
}

const TiXmlElement* Papers(const Core::XmlDocument& document)
{
    const TiXmlElement* root = document.RootElement();
    return root ? root->FirstChildElement("Newspapers") : nullptr;
}

} // namespace

const char* const Newspaper::kSettingsFile = "Newspaper_Settings.xml";
int Newspaper::selectedTuning = 0;

Newspaper::Newspaper() : RenderCanvas(kPhotoWidth, kPhotoHeight)
{
    paperTexture = Core::ResourceManagerImpl::Instance().GetTexture(kDefaultPaper);
    LoadSettings();
}

void Newspaper::LoadSettings()
{
    Core::XmlDocument document;
    // A file that cannot be read gives null, and the reads below then work without an element, so
    // both motions end up with a time scale of 1.
    const TiXmlElement* papers = document.LoadFile(kSettingsFile) ? Papers(document) : nullptr;
    photoPosition = ReadXmlPoint(papers ? papers->FirstChildElement("PosFoto") : nullptr);
    ReadMotion(papers ? papers->FirstChildElement("Appear") : nullptr, "Appear", appear);
    ReadMotion(papers ? papers->FirstChildElement("Close") : nullptr, "Close", close);
    // Reading the settings during a motion therefore starts that motion again, and during the wait
    // it cuts the delay short.
    time = 0.0f;
}

void Newspaper::Show(const std::string& name, float delay)
{
    Core::XmlDocument document;
    const TiXmlElement* papers = document.LoadFile(kSettingsFile) ? Papers(document) : nullptr;
    for (const TiXmlElement* paper = papers ? papers->FirstChildElement("Newspaper") : nullptr; paper;
         paper = paper->NextSiblingElement("Newspaper"))
        if (Core::ElemStringAttr(paper, "name") == name) {
            // Reached only on a match, so an unknown name leaves the present paper and its name
            // untouched. Of two papers with one name the first is taken.
            currentName = name;
            SetContent(paper, delay);
            return;
        }
    Core::LogError("No newspaper: ", name);
}

void Newspaper::ShowNext(float delay)
{
    Core::XmlDocument document;
    const TiXmlElement* papers = document.LoadFile(kSettingsFile) ? Papers(document) : nullptr;
    const TiXmlElement* first = papers ? papers->FirstChildElement("Newspaper") : nullptr;
    if (!first) {
        Core::LogError(kLogTitle, std::string(kSettingsFile) + " has no newspapers");
        return;
    }
    // The index starts at -1, so the first call gives paper 0. With three papers the calls give 0,
    // 1, 2, and then index 3 finds none and turns back to 0. As the file is counted afresh each
    // time, a list that has become shorter also wraps.
    ++nextIndex;
    const TiXmlElement* paper = first;
    for (int i = 0; paper && i < nextIndex; ++i)
        paper = paper->NextSiblingElement("Newspaper");
    if (!paper) {
        paper = first;
        nextIndex = 0;
    }
    SetContent(paper, delay);
}

void Newspaper::SetContent(const TiXmlElement* element, float delay)
{
    // Has to come first: it reads the common offsets that the paper's own may replace below, and
    // sets the time to 0, which would wipe out the delay.
    LoadSettings();
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    const char* photo = element->Attribute("texFoto");
    // Three cases: no attribute means no photo, the special name means the hall drawn into the
    // canvas, and any other name is a texture. The texture pointer is null in the first two.
    vevezPhoto = photo && std::string(photo) == kVevezPhoto;
    noPhoto = !photo;
    photoTexture = photo && !vevezPhoto ? resources.GetTexture(photo) : nullptr;
    // This paper's own offsets hold for this showing; the next one reads the
    // common paths again.
    ReadOffsets(element->FirstChildElement("Appear"), appear.offset);
    ReadOffsets(element->FirstChildElement("Close"), close.offset);
    paperTexture = resources.GetTexture(Core::ElemStringAttrOr(element, "newsPaperFon", kDefaultPaper));
    texts.clear();
    for (const TiXmlElement* t = element->FirstChildElement("Texts"); t; t = t->NextSiblingElement("Texts")) {
        // An entry is added even when the text is not found; it keeps its position with a default
        // text. Positions lose their fraction, so 12.7 becomes 12.
        Text entry;
        if (TText* words = resources.GetText(Core::ElemStringAttr(t, "text")))
            entry.text = *words;
        const FPoint at = ReadXmlPoint(t->FirstChildElement("Pos"));
        entry.position = IPoint(int(at.x), int(at.y));
        texts.push_back(std::move(entry));
    }
    // Whatever state the previous paper was in, the new one starts with the wait.
    state = Waiting;
    time = delay;
    RenderVevezPhoto();
}

void Newspaper::RenderVevezPhoto()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    BeginDraw(Color(kPhotoClear));
    device->PushMatrix();
    // At 0.390625 a picture of 1024 x 768 comes to 400 x 300, exactly the canvas.
    device->ScaleUniform(photoScale);
    // Without a hall the canvas is still cleared, so no older picture stays in it.
    if (Hall* hall = FindHallWidget())
        hall->DrawPurchasePicture();
    device->ScaleUniform(1.0f / photoScale);
    device->PopMatrix();
    EndDraw();
}

void Newspaper::Update(float dt)
{
    if (state == Hidden)
        return;
    // A redraw is noted in one update and done at the start of the next. While the paper is hidden
    // neither happens; SetContent draws the photo anew anyway.
    if (redraw) {
        RenderVevezPhoto();
        redraw = false;
    }
    if (NeedsRedraw() || !IsValid())
        redraw = true;
    switch (state) {
    case Waiting:
        time -= dt;
        // Even a delay of 0 waits for the first update with a dt above 0, because the test is for
        // less than 0.
        if (time < 0.0f) {
            time = 0.0f;
            state = Appearing;
            if (Hall* hall = FindHallWidget())
                hall->SetNewspaperMode(true);
            MM::Manager::Instance().PlaySample("news_paper_appear", false);
        }
        break;
    case Appearing:
        time += dt * appear.timeScale;
        if (time > 1.0f) {
            time = 0.0f;
            state = Shown;
            // Sets the resting pose outright, so the paper lies straight, full size and opaque
            // whatever the last keys of its paths say.
            angle = 0.0f;
            size = 1.0f;
            alpha = 1.0f;
            offset = FPoint(0.0f, 0.0f);
        }
        break;
    case Closing:
        time += dt * close.timeScale;
        if (time > 1.0f) {
            time = 0.0f;
            state = Hidden;
            // Sent only when the flight out is over, whereas "UnFadeGarden" goes out at the click
            // that starts it.
            TellShop("EndHistory");
        }
        break;
    default:
        break;
    }
}

bool Newspaper::MouseDown(IPoint)
{
    // Clicks during the wait or a flight change nothing, so a paper cannot be closed twice.
    if (state != Shown)
        return false;
    time = 0.0f;
    // The state changes before the others are told, so anything they ask of the paper already
    // finds it closing.
    state = Closing;
    if (Hall* hall = FindHallWidget())
        hall->ClearLetterShown();
    TellShop("UnFadeGarden");
    ScriptCall("NewsPaperClose", currentName);
    return false;
}

void Newspaper::DevKeyPress(const Message& message)
{
    if (!gameInfo || !gameInfo->getBool("DevMode"))
        return;
    // The order must match the numbers of SelectedTuning(), as the index picks straight from this
    // array.
    float* const values[] = {&gray, &light, &tuningAlpha};
    const int key = Core::StrToInt(message.getData());
    switch (key) {
    case 80:
    case 112:
        LoadSettings();
        break;
    case -38:
        // Adding 2 modulo 3 is one step back without going below zero: 0 becomes 2, then 1, then
        // 0.
        selectedTuning = (selectedTuning + 2) % 3;
        break;
    case -40:
        selectedTuning = (selectedTuning + 1) % 3;
        break;
    // Each press moves the chosen value by 0.05 and keeps it within 0 to 1; from 0.02 a step down
    // ends at 0, not at -0.03.
    case -37:
        *values[selectedTuning] = std::max(0.0f, *values[selectedTuning] - 0.05f);
        RenderVevezPhoto();
        break;
    case -39:
        *values[selectedTuning] = std::min(1.0f, *values[selectedTuning] + 0.05f);
        RenderVevezPhoto();
        break;
    default:
        break;
    }
}
