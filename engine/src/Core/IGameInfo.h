#pragma once
// The engine's view of the game state: global (saved), temporary and constant
// variables, plus the active player's local texts that only the game can
// reach. Texts read their "#name#" parameters through it by scoped name.
#include <string>

#include "Core/DataSet.h"

class TiXmlElement;

class IGameInfo
{
public:
    // Registers this instance as the program's one game state.
    IGameInfo();
    IGameInfo(const IGameInfo&) = delete;
    IGameInfo& operator=(const IGameInfo&) = delete;

    // The active player's local texts, kept by the game.
    virtual std::string GetLocalText(const std::string& name, const std::string& def) = 0;
    virtual void SetLocalText(const std::string& name, const std::string& value) = 0;
    virtual ~IGameInfo();

    // The registered instance, or null when none exists.
    static IGameInfo* instance();

    int getGlobalInt(const std::string& name, int def) const { return globals_.getInt(name, def); }
    float getGlobalFloat(const std::string& name, float def) const { return globals_.getFloat(name, def); }
    bool getGlobalBool(const std::string& name, bool def) const { return globals_.getBool(name, def); }
    std::string getGlobalString(const std::string& name, const std::string& def) const
    {
        return globals_.getString(name, def);
    }
    void setGlobalInt(const std::string& name, int value) { globals_.setInt(name, value); }
    void setGlobalFloat(const std::string& name, float value) { globals_.setFloat(name, value); }
    void setGlobalBool(const std::string& name, bool value) { globals_.setBool(name, value); }
    void setGlobalString(const std::string& name, const std::string& value) { globals_.setString(name, value); }
    bool hasGlobal(const std::string& name) const { return globals_.exists(name); }

    // A scoped name: "global:", "local:", "temp:", "const:" or none (temporary).
    std::string getString(const std::string& scopedName, const std::string& def);
    // "const:" stores nothing; every scope refreshes the texts showing the name.
    void setString(const std::string& scopedName, const std::string& value);

    void LoadGlobals(const TiXmlElement* element) { globals_.ReadXml(element); }
    void SaveGlobals(TiXmlElement* element) const { globals_.WriteXml(element); }

    DataSet& globals() { return globals_; }
    DataSet& temporaries() { return temporaries_; }
    DataSet& constants() { return constants_; }

private:
    DataSet globals_;
    DataSet temporaries_;
    DataSet constants_;
};

namespace Core {
using ::IGameInfo;
}
