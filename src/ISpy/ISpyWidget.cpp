// The level widget's construction and destruction, its settings file and
// its queries.
#include "ISpy/ISpyWidget.h"

#include "App/GameInfo.h"
#include "App/ReportAssertion.h"
#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Scene/DescriptionFile.h"
#include "Scene/GardenSounds.h"

// Keeps the program-wide values of the hidden-object screen and covers its widget's setup,
// teardown and settings load. The constructor publishes the widget and its tutorial through the
// two global pointers and resets the level globals; the destructor empties the board and takes
// back only the pointers. LoadSettings fills the level list first, then hands one parsed settings
// file to the interface, the board and the two splines, so a missing or unreadable file leaves
// those three as they were.
ISpyWidget* CurrentISpyWidget = nullptr;
TaskTutorial* CurrentISpyTutorial = nullptr;
int LevelState = LevelState::Idle;
int ISpyCollectorLevel = 0;
bool ISpyTestMode = false;
int ISpyDefaultCount = 20;
SceneGraph::SplinePath<float> ISpyScaleSpline;
SceneGraph::SplinePath<float> ISpyFlyScaleSpline;
int ISpyFieldShiftX = 0;
bool ISpyEditorMode = false;
bool ISpyJarTookClick = false;

namespace {

const char* const kLogTitle = "ISpyWidget";
const char* const kSourceFile = ".\\src\\ISpyWidget";
const char* const kSettingsFile = "ISpySettings.xml";

// The "x" of every "Point" child, in order, as the keys of the spline.
void ReadSpline(const Core::XmlNode* root, const char* name, SceneGraph::SplinePath<float>& spline)
{
    // Cleared before the lookup, so a reload replaces the keys instead of adding to them, and a
    // missing element leaves no curve of an earlier load behind.
    spline.Clear();
    const Core::XmlNode* element = root->first_node(name);
    if (!element) {
        Core::LogError(kLogTitle, std::string(kSettingsFile) + " has no \"" + name + "\": the curve stays empty");
        return;
    }
    for (const Core::XmlNode* point = element->first_node("Point"); point; point = point->next_sibling("Point")) {
        std::string x;
        if (!Core::ReadXmlAttribute(point, "x", x))
            Core::LogError(kLogTitle, std::string(kSettingsFile) + ": a \"Point\" of \"" + name +
                                          "\" has no \"x\" and counts as 0");
        // A point without "x" still adds its key, so the points after it keep their index on the
        // curve.
        spline.addKey(Core::StrToFloat(x));
    }
    spline.CalculateGradient(false);
}

} // namespace

// Members are built in declaration order, and tutorialSteps stands before tutorial in the class,
// so it already exists when the tutorial is given its address. Keep that order.
ISpyWidget::ISpyWidget(const std::string& name_)
    : GUI::Widget(name_), taskQueue(this), tutorial(this, &tutorialSteps)
{
    CurrentISpyWidget = this;
    CurrentISpyTutorial = &tutorial;
    tutorial.LoadTutorials("Tutorial_HO.xml");
    const int screenWidth = Core::application ? Core::application->virtualWidth : 1024;
    // Half of the width beyond 1024: a virtual width of 1366 gives (1366 - 1024) / 2 = 171, and
    // without an application the shift is 0.
    ISpyFieldShiftX = (screenWidth - 1024) / 2;
    ISpyCollectorLevel = 0;
    LevelState = LevelState::Idle;
    ISpyDefaultCount = 20;
    customersText = Core::ResourceManagerImpl::Instance().GetText("ISpyCustomers");
}

ISpyWidget::ISpyWidget(const std::string& name_, const Core::XmlNode*) : ISpyWidget(name_) {}

ISpyWidget::~ISpyWidget()
{
    // Closing the screen during a level counts as leaving it unfinished.
    if (field.boardClock != 0.0f)
        FastFinishLevel();
    // Comes after FastFinishLevel, which has to run while the board still holds its level.
    field.ClearLevel();
    boardInterface.Clear();
    // Were another widget built before this one goes, its constructor would have taken over both
    // pointers, and they must then stay. They are reset last because the board's items and
    // customers reach the widget through them.
    if (CurrentISpyWidget == this) {
        CurrentISpyWidget = nullptr;
        CurrentISpyTutorial = nullptr;
    }
}

Message ISpyWidget::QueryState(const Message& message)
{
    if (message.is("GetHintPosition") || message.is("Is Need"))
        return field.QueryState(message);
    if (message.is("UnreadableLevelFile"))
        return Message("UnreadableLevelFile", unreadableLevelFile);
    // An unknown query gets an empty message; the base class is not asked.
    return Message();
}

void ISpyWidget::LoadSettings()
{
    ISpyTestMode = gameInfo->getBool("TEST_ISPY_MODE");
    locked = false;
    servedCustomers = 0;
    levels.clear();
    // The level list reads the default count before the settings file sets
    // it: 20 at the first load, the file's from the second on.
    LoadLevels();

    DescriptionFile file(kSettingsFile);
    if (file.missing()) {
        ReportAssertion("File ISpySettings.xml not found", kAssertionFailed, kSourceFile, __LINE__);
        return;
    }
    const Core::XmlNode* root = file.root();
    if (!root) {
        Core::LogError(kLogTitle, file.problem() + ": no settings read");
        return;
    }

    const Core::XmlNode* defaultCount = root->first_node("DefaultCount");
    std::string count;
    if (defaultCount && Core::ReadXmlAttribute(defaultCount, "value", count))
        ISpyDefaultCount = Core::StrToInt(count);
    else
        Core::LogError(kLogTitle, std::string(kSettingsFile) + " has no \"DefaultCount\" with a \"value\": levels "
                                      "without \"count\" keep " + Core::IntToString(ISpyDefaultCount) + " customers");

    // Emptied even when the file has no "Interface", so a reload neither doubles the panels nor
    // keeps old ones.
    boardInterface.Clear();
    if (const Core::XmlNode* layout = root->first_node("Interface"))
        boardInterface.LoadLayers(layout, this);
    else
        Core::LogError(kLogTitle, std::string(kSettingsFile) +
                                      " has no \"Interface\": the board has no panels and no hint jar");

    field.LoadSettings(root);
    ReadSpline(root, "ScaleSpline", ISpyScaleSpline);
    ReadSpline(root, "FlyScaleSpline", ISpyFlyScaleSpline);

    // Both early returns above skip these two flags, while locked and servedCustomers are reset on
    // every load.
    helloTutorialPending = false;
    termoTutorialPending = false;
}
