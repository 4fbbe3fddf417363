#include "App/ReportAssertion.h"

#include <exception>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"

const char* const kAssertionFailed = "Assertion failed";

void ReportAssertion(const std::string& message, const std::string& kind, const char* file, int line)
{
    if (std::uncaught_exceptions() > 0)
        return;
    Core::globalLog.WriteColored(message + ": " + kind + "\n\n" + file + ", line " + Core::IntToString(line), "Red");
    // Before the game state exists (or in a tool without one) the log alone
    // keeps the report.
    if (gameInfo)
        gameInfo->setLocalInt("NumOfAssert", gameInfo->getLocalInt("NumOfAssert", 0) + 1);
}
