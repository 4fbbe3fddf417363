// The level widget's construction and destruction, its settings file and
// its messages.
#include "ISpy/ISpyWidget.h"

#include "App/GameInfo.h"
#include "App/ReportAssertion.h"
#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "ISpy/ISpyXmlFile.h"
#include "Scene/GardenSounds.h"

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
        spline.addKey(Core::StrToFloat(x));
    }
    spline.CalculateGradient(false);
}

// "AddISpyMoney": its int "money" to the level's money panel; without one
// the message is logged and pays nothing.
void AddMoney(ISpyField& board, const Message& message)
{
    const auto& values = message.getVariables().values();
    const auto money = values.find("money");
    if (money == values.end() || money->second.type() != typeid(int)) {
        Core::LogError(kLogTitle, "\"AddISpyMoney\" without an int \"money\": nothing is paid");
        return;
    }
    board.GetMoneyCounter().Add(boost::get<int>(money->second));
}

} // namespace

ISpyWidget::ISpyWidget(const std::string& name_)
    : GUI::Widget(name_), taskQueue(this), tutorial(this, &tutorialSteps)
{
    CurrentISpyWidget = this;
    CurrentISpyTutorial = &tutorial;
    tutorial.LoadTutorials("Tutorial_HO.xml");
    const int screenWidth = Core::application ? Core::application->virtualWidth : 1024;
    ISpyFieldShiftX = (screenWidth - 1024) / 2;
    ISpyCollectorLevel = 0;
    LevelState = LevelState::Idle;
    ISpyDefaultCount = 20;
    customersText = Core::ResourceManagerImpl::Instance().GetText("ISpyCustomers");
}

ISpyWidget::ISpyWidget(const std::string& name_, const Core::XmlNode*) : ISpyWidget(name_) {}

ISpyWidget::~ISpyWidget()
{
    // A board still running (boardClock not 0) counts as a level left
    // unfinished (FastFinishLevel) here, once the level end exists.
    field.ClearLevel();
    boardInterface.Clear();
    if (CurrentISpyWidget == this) {
        CurrentISpyWidget = nullptr;
        CurrentISpyTutorial = nullptr;
    }
}

void ISpyWidget::AcceptMessage(const Message& message)
{
    if (message.is("UpdateIterLevels"))
        UpdateIterLevels(gameInfo->getGardenIter());
    else if (message.is("SetNextLevelName"))
        SetNextLevelName();
    else if (message.is("AddISpyMoney"))
        AddMoney(field, message);
    else if (message.is("KillMoney"))
        field.GetMoneyCounter().Clear();
    else if (message.is("FirstStartLayer"))
        LoadSettings();
    else if (message.is("LoadLevel"))
        loadLevel(message.getData());
    // The rest of the widget's vocabulary comes with the level's life cycle
    // (a level's start shows the interface and sends it "InitButterflies";
    // "ClickOnHint" counts the click), and in developer mode a "KeyPress"
    // runs the developer keys after the board and the interface had it.
    field.AcceptMessage(message);
    boardInterface.AcceptMessage(message.getPublisher());
}

void ISpyWidget::loadLevel(const std::string& id)
{
    // In test mode the level comes through "StartTestMode" instead, once
    // the test mode's loads exist.
    auto level = levels.find(id);
    if (level == levels.end())
        level = levels.begin();
    if (level == levels.end()) {
        Core::LogError(kLogTitle, "\"LoadLevel\" of \"" + id + "\": the level list is empty, nothing is loaded");
        return;
    }
    levelId = level->first;
    // Until the level is prepared first ("preinit level" takes the tuning
    // of the player's level), the tuning is taken here, so the board's
    // choice and the customers' hearts and pay have their values.
    if (gameInfo)
        gameInfo->UpdateISpyParameters();
    // With the level's life cycle the start also plays the level's sounds,
    // shows the interface and prepares the results screen here.
    field.Init(&level->second);
    LevelState = LevelState::Playing;
}

Message ISpyWidget::QueryState(const Message& message)
{
    if (message.is("GetHintPosition") || message.is("Is Need"))
        return field.QueryState(message);
    return Message();
}

// Until the level's life cycle conducts the frame (the interface, the
// tutorial, the dialogs and the widget's effects between the board's
// steps, gated by the level's state), the widget is the board's frame.
void ISpyWidget::Draw()
{
    field.DrawItems();
    field.DrawShadowsAndFlash();
    field.DrawDesk();
    if (ISpyCollectorLevel != 1)
        field.DrawCoins();
    field.DrawTop();
    if (fieldActive == 0 || helpAlpha > 0.0f)
        field.DrawFaded(helpAlpha);
    field.DrawMagnet();
    field.DrawEditor();
}

void ISpyWidget::Update(float dt) { field.Update(dt); }

bool ISpyWidget::MouseDown(IPoint point) { return field.MouseDown(point); }

void ISpyWidget::MouseUp(IPoint point) { field.MouseUp(point); }

void ISpyWidget::MouseMove(IPoint point) { field.MouseMove(point); }

void ISpyWidget::MouseWheel(int delta) { field.MouseWheel(delta); }

void ISpyWidget::LoadSettings()
{
    ISpyTestMode = gameInfo->getBool("TEST_ISPY_MODE");
    locked = false;
    servedCustomers = 0;
    levels.clear();
    // The level list reads the default count before the settings file sets
    // it: 20 at the first load, the file's from the second on.
    LoadLevels();

    ISpyXmlFile file(kSettingsFile);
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

    boardInterface.Clear();
    if (const Core::XmlNode* layout = root->first_node("Interface"))
        boardInterface.LoadLayers(layout, this);
    else
        Core::LogError(kLogTitle, std::string(kSettingsFile) +
                                      " has no \"Interface\": the board has no panels and no hint jar");

    field.LoadSettings(root);
    ReadSpline(root, "ScaleSpline", ISpyScaleSpline);
    ReadSpline(root, "FlyScaleSpline", ISpyFlyScaleSpline);

    helloTutorialPending = false;
    termoTutorialPending = false;
}
