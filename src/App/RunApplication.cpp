#include "App/RunApplication.h"

#include <memory>

#include "App/GameInfo.h"
#include "App/MyApplication.h"
#include "App/SplashCount.h"
#include "App/UserDataPath.h"
#include "App/UserSaveFile.h"
#include "Core/Cursor.h"
#include "Core/LocaleSettings.h"
#include "Core/Log.h"
#include "Core/PlayerNotices.h"
#include "Core/ShownPath.h"
#include "Core/RunningInstance.h"
#include "Platform/CrashHandler.h"
#include "Platform/GLContext.h"
#include "Platform/MessageBox.h"
#include "Platform/Window.h"
#include "Render/FileAccess.h"

const char* const kGameMutexName = "Vevez-3ED026B7-84BC-4799-97D1-B50FA53F8393";
const char* const kGameWindowClass = "VevezWindowClass";
const char* const kGameWindowTitle = "Harrowmere";

namespace {

const char* const kSavedStateFile = "GameInfo.xml";
const char* const kLogFile = "log.htm";
const char* const kParticlesMode = "particles";
const char* const kFreemiumLogo = "..\\fsdata\\logo.png";
const unsigned kRequiredGLVersion = (3u << 16) | 3u;
// Shell folder ids: the per-user roaming data and the data of all users.
const int kUserAppData = 26;
const int kCommonAppData = 35;
// A game saved as finished with this many purchases is played on.
const int kUnfinishedPurchaseCount = 19;

std::string JoinArguments(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += ' ';
        line += argument;
    }
    return line;
}

bool IsScreensaverSwitch(const std::vector<std::string>& arguments)
{
    return !arguments.empty() && (arguments[0] == "-screensaver" || arguments[0] == "/screensaver");
}

// What went wrong before the log was open, written once it is.
struct EarlyFaults
{
    bool dataFolderEntered = true;
    SaveFileVersion shipped;
};

void ReportEarlyFaults(const GameStart& start, const EarlyFaults& faults)
{
    const GameSettings& s = start.settings;
    if (!s.parseError.empty())
        Core::LogError("Settings", s.parseError);
    for (const std::string& name : s.missing)
        Core::LogError("Settings", s.source + " has no attribute \"" + name + "\": its default is used");
    if (!faults.dataFolderEntered)
        Core::LogError("Settings", "Cannot enter the data folder \"" + s.path + "\"");
    if (!faults.shipped.loaded)
        Core::LogError("GameInfo", std::string("The shipped ") + kSavedStateFile +
                                       " is missing or not well-formed: the user's copy is kept as it is");
    else if (!faults.shipped.hasInfo)
        Core::LogError("GameInfo", std::string("The shipped ") + kSavedStateFile +
                                       " has no \"GameInfo\" element: the user's copy is kept as it is");
}

} // namespace

bool PrepareGameStart(const std::vector<std::string>& arguments, GameStart& start)
{
    GameSettings& s = start.settings;
    EarlyFaults faults;

    gameInfo->SetModeFromCommandLine(JoinArguments(arguments));

    if (!LoadGameSettings(s)) {
        Platform::ShowMessageBox(kGameWindowTitle, std::string("The game cannot start: ") + kSettingsFile +
                                                       " is missing or empty in the game's folder.");
        return false;
    }
    SplashCount = s.numOfSplashes;
    if (!s.muiPrefix.empty())
        Core::localeSettings.setFolder(s.muiPrefix + "/");
    // Still in the folder the game started in: the links file lies there.
    gameInfo->LoadLinks();

    if (!s.path.empty())
        faults.dataFolderEntered = Render::SetCurrentFolder(s.path);

    faults.shipped = ReadSaveFileVersion(kSavedStateFile);

    gameInfo->SetGlobalString("publisher", s.publisher);

    UserDataPath = GetUserDataPath(s.publisher == "wkz" ? kUserAppData : kCommonAppData, s.premium);
    Render::CreateDirectoryPath(UserDataPath);
    Core::SetPlayerFolder(UserDataPath);
    Platform::SetCrashDumpFolder(UserDataPath);

    const std::string logFile = UserDataPath + kLogFile;
    Core::globalLog.WriteHeader(logFile, s.clearLog);
    Platform::SetCrashLogFile(logFile);
    ReportEarlyFaults(start, faults);

    // Without a usable shipped copy there is no version to compare with,
    // and nothing better to put in place of what the user has. After the
    // log's header: a user's copy that cannot be read is logged here.
    if (faults.shipped.loaded && faults.shipped.hasInfo)
        RefreshUserSaveFile(kSavedStateFile, faults.shipped.version, UserDataPath + kSavedStateFile);

    Core::localeSettings.setLanguageName(s.locale);

    gameInfo->SetPremium(s.premium);
    gameInfo->LoadFromFile();
    // Loading replaces every global value with the saved ones: the install's
    // publisher, not the one of the last save (none on a first start), holds.
    gameInfo->SetGlobalString("publisher", s.publisher);

    gameInfo->setBool("load_atlas", s.loadAtlas && gameInfo->GetMode() != kParticlesMode);

    gameInfo->SetGlobalString("SitePath", s.sitePath);
    gameInfo->setBool("GoToSite", s.goToSite);
    gameInfo->setBool("no_collection_caption", s.noCollectionCaption);
    gameInfo->setBool("need_banner", s.needBanner);
    gameInfo->setBool("need_free_coin", s.needFreeCoin);
    gameInfo->setBool("need_letter", s.needLetter);

    start.fullScreen = gameInfo->isFullScreen();
    Core::localeSettings.setValue(s.codepage);
    Core::localeSettings.setFlag(s.ignoreSpaces);

    if (gameInfo->GetNumberOfPurchase() == kUnfinishedPurchaseCount && gameInfo->getLocalBool("GameFinished", false))
        gameInfo->setLocalBool("GameFinished", false);

    if (gameInfo->GetMode() == kParticlesMode)
        s.saveGfxFileInfo = true;

    gameInfo->SetTextSpeed(s.textSpeed);

    if (IsScreensaverSwitch(arguments)) {
        start.fullScreen = true;
        gameInfo->SetScreenSaverMode(true);
        SplashCount = 0;
        // A box would stop the screensaver until someone clicks it; the log
        // holds what it would say.
        Core::PlayerNotices::Instance().SetQuiet(true);
    }
    // A folder that takes no save is told at once, not after a session.
    gameInfo->CheckSaveFolder();

    gameInfo->SetShowMoreGames(s.mvgMainmenu);
    gameInfo->setBool("advertisement", s.advertisement);
    gameInfo->SetGlobalString("mvg_type", s.mvgType);
    gameInfo->setBool("showFreemium", s.publisher == "hollenfeld" && Render::FileExists(kFreemiumLogo));
    gameInfo->setInt("logoX", s.logoX);
    gameInfo->setInt("logoY", s.logoY);
    return true;
}

bool CheckDirectXVersion()
{
    if (Platform::InstalledGLVersion() >= kRequiredGLVersion)
        return true;
    Core::LogError("OpenGL Version:", "Required OpenGL 3.3 or later");
    return false;
}

int RunApplication(const std::vector<std::string>& arguments)
{
    if (Core::ActivateRunningInstance(kGameMutexName, kGameWindowClass, kGameWindowTitle))
        return 0;
    // A later start brings this one's window to the front.
    Core::SetRunningInstanceRaiseCallback([] { Platform::Window::requestRaise(); });

    GameStart start;
    if (!PrepareGameStart(arguments, start))
        return 1;
    if (!CheckDirectXVersion()) {
        Platform::ShowMessageBox(kGameWindowTitle, "The game cannot start: Required OpenGL 3.3 or later");
        return 1;
    }
    Core::cursorHotSpot = IPoint(-15, 11);

    const GameSettings& s = start.settings;
    auto app = std::make_unique<MyApplication>(nullptr, 1, start.fullScreen);
    app->registryKey = s.premium ? "Software\\Velmora Entertainment\\Harrowmere CE"
                                 : "Software\\Velmora Entertainment\\Harrowmere";
    app->applicationName = s.appName;
    app->windowClassName = kGameWindowClass;
    app->virtualWidth = 1024;
    app->virtualHeight = 768;
    app->forceNativeResolution = s.forceNativeResolution;
    app->saveFileInfo = s.saveGfxFileInfo;
    // The game's limit is set before the start, whose scripts may set their
    // own (SetMaxFps): set after it, it would undo theirs whenever they run
    // inside the start rather than on a loading thread. The loading phase
    // has its own loop and no limit either way.
    app->maxFps = 1000;
    app->Start(s.loadStream);
    app->drawDevInfo = true;

    app->Run();

    app->OnExit();
    app.reset();
    return 0;
}
