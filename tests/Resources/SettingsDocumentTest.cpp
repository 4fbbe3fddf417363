// A settings file read and parsed with one log line for each way it fails.
#include <gtest/gtest.h>

#include <string>

#include "Core/GlobalLogCapture.h"
#include "Core/TempFolder.h"
#include "Render/SettingsDocument.h"

namespace {

// Each case writes its text to a file, or writes none, and then checks the root and the log
// together: a root exists exactly when no error line is expected.
TEST(SettingsDocument, GivesTheRootOrLogsWhatIsWrongAndWhatTheReaderDoesInstead)
{
    struct Case
    {
        const char* name;
        const char* text; // null: no file
        const char* line; // empty: nothing logged
    };
    const Case cases[] = {
        {"good", "<Root><Child/></Root>", ""},
        {"missing", nullptr, "cannot be read; it stays empty"},
        {"not well-formed", "<Root><Child></Root>", "line 1, column"},
        {"no root", "   ", "has no root element; it stays empty"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps an error of one case from satisfying the next.
        GlobalLogCapture log;
        const std::string file = folder.file(std::string(c.name) + ".xml");
        if (c.text)
            WriteAll(file, c.text);
        // The second argument is the reader's own ending for the log line, so the missing and
        // rootless cases expect to find it there.
        const Render::SettingsDocument document(file, "it stays empty");
        EXPECT_EQ(document.root() != nullptr, std::string(c.line).empty());
        if (document.root()) {
            EXPECT_NE(document.root()->first_node("Child"), nullptr);
        }
        if (std::string(c.line).empty()) {
            // Only an error entry fails a good file; other log text is allowed.
            EXPECT_EQ(log.logged().find("ERROR"), std::string::npos) << log.logged();
        } else {
            EXPECT_NE(log.logged().find(c.line), std::string::npos) << log.logged();
        }
    }
}

} // namespace
