#include "SaverMain.h"

#include "ConfigureBox.h"
#include "LaunchGame.h"
#include "Preview.h"
#include "Switches.h"

int SaverMain(const std::string& commandLine)
{
    // The system starts one launcher per request, so there is no earlier
    // instance to give way to.
    const SaverRequest request = ReadSwitches(commandLine);
    switch (request.action) {
    case SaverAction::Configure:
        ShowConfigureBox(request.handle);
        break;
    case SaverAction::Run:
        LaunchGame();
        break;
    case SaverAction::Preview:
        RunPreview(request.handle);
        break;
    case SaverAction::Nothing:
        break;
    }
    return 0;
}
