/*
 * Checks how IGameInfo routes a prefixed name to one of its sets, using a small subclass whose
 * local store is a public map, so that writes can be seen without the getter. A value goes in
 * through setString, is looked for directly in the set it should have reached, and is then read
 * back through getString. Constants, the XML round trip of the globals and the lifetime of the
 * instance pointer are tested on objects of their own.
 */
#include <gtest/gtest.h>

#include <map>
#include <tinyxml.h>

#include "Core/IGameInfo.h"

namespace {

// Keeps the "local" texts the way the game keeps its active player's store.
class FakeGameInfo : public IGameInfo
{
public:
    std::string GetLocalText(const std::string& name, const std::string& def) override
    {
        auto it = local.find(name);
        return it != local.end() ? it->second : def;
    }
    void SetLocalText(const std::string& name, const std::string& value) override { local[name] = value; }

    std::map<std::string, std::string> local;
};

TEST(IGameInfo, ScopedNamesReachTheirSets)
{
    FakeGameInfo info;
    info.setString("global:g", "G");
    info.setString("local:l", "L");
    info.setString("temp:t", "T");
    info.setString("plain", "P");

    EXPECT_EQ(info.getGlobalString("g", ""), "G");
    EXPECT_EQ(info.local.at("l"), "L");
    EXPECT_EQ(info.temporaries().getString("t", ""), "T");
    EXPECT_EQ(info.temporaries().getString("plain", ""), "P");

    struct Case {
        const char* name;
        const char* expected;
    };
    // The misses matter as much as the hits: "g" fails because a bare name is looked up among the
    // temporaries, and "Global:g" because the prefix is case-sensitive.
    const Case cases[] = {
        {"global:g", "G"},  {"local:l", "L"},     {"temp:t", "T"},   {"t", "T"},
        {"plain", "P"},     {"temp:plain", "P"},  {"global:t", "-"}, {"g", "-"},
        {"const:c", "-"},   {"Global:g", "-"},    {"x global:g", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(info.getString(c.name, "-"), c.expected);
    }
}

TEST(IGameInfo, ConstantsAreReadButNeverStored)
{
    FakeGameInfo info;
    info.setString("const:c", "ignored");
    // The write is dropped, not redirected to another set, so the read below falls back to its
    // default.
    EXPECT_FALSE(info.constants().exists("c"));
    EXPECT_TRUE(info.temporaries().empty());
    EXPECT_EQ(info.getString("const:c", "def"), "def");

    // The set itself stays writable; it is the prefixed route that refuses.
    info.constants().setString("c", "filled by the game");
    EXPECT_EQ(info.getString("const:c", "def"), "filled by the game");
}

TEST(IGameInfo, GlobalsSaveAndLoadReplacingWhatWasHeld)
{
    FakeGameInfo saved;
    saved.setGlobalBool("b", true);
    saved.setGlobalInt("i", 3);
    saved.setGlobalFloat("f", 0.5f);
    saved.setGlobalString("s", "x");
    TiXmlElement element("Globals");
    saved.SaveGlobals(&element);

    FakeGameInfo loaded;
    // This name is not in the saved element, so it survives if loading merges instead of
    // replacing.
    loaded.setGlobalInt("stale", 1);
    loaded.LoadGlobals(&element);
    EXPECT_FALSE(loaded.hasGlobal("stale"));
    EXPECT_TRUE(loaded.getGlobalBool("b", false));
    EXPECT_EQ(loaded.getGlobalInt("i", 0), 3);
    EXPECT_FLOAT_EQ(loaded.getGlobalFloat("f", 0), 0.5f);
    EXPECT_EQ(loaded.getGlobalString("s", ""), "x");
}

TEST(IGameInfo, InstanceIsTheLiveGameState)
{
    {
        FakeGameInfo info;
        EXPECT_EQ(IGameInfo::instance(), &info);
    }
    EXPECT_EQ(IGameInfo::instance(), nullptr);
}

} // namespace
