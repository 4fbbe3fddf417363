/*
 * Keeps the pointer to the registered game state and routes scoped variable names to their stores.
 * Both string accessors cut the prefix from a copy of the name and choose the store by it; the
 * local scope goes through the game's virtual methods. After a write, the full scoped name and the
 * value are handed to the resource manager.
 */
#include "Core/IGameInfo.h"

#include "Core/ResourceManagerImpl.h"

namespace {

IGameInfo* registered = nullptr;

bool cutPrefix(std::string& text, const char* prefix)
{
    const std::string p(prefix);
    if (text.compare(0, p.size(), p) != 0)
        return false;
    text.erase(0, p.size());
    return true;
}

} // namespace

// The newest instance wins; an older one destroyed later leaves its registration alone.
IGameInfo::IGameInfo() { registered = this; }

IGameInfo::~IGameInfo()
{
    // A stale pointer would outlive the game state it names.
    if (registered == this)
        registered = nullptr;
}

IGameInfo* IGameInfo::instance() { return registered; }

std::string IGameInfo::getString(const std::string& scopedName, const std::string& def)
{
    std::string name = scopedName;
    if (cutPrefix(name, "global:"))
        return globals_.getString(name, def);
    if (cutPrefix(name, "local:"))
        return GetLocalText(name, def);
    if (cutPrefix(name, "temp:"))
        return temporaries_.getString(name, def);
    if (cutPrefix(name, "const:"))
        return constants_.getString(name, def);
    // Without a known prefix the whole name is the key: "foo:x" reads the temporary "foo:x".
    return temporaries_.getString(scopedName, def);
}

void IGameInfo::setString(const std::string& scopedName, const std::string& value)
{
    std::string name = scopedName;
    if (cutPrefix(name, "global:"))
        globals_.setString(name, value);
    else if (cutPrefix(name, "local:"))
        SetLocalText(name, value);
    else if (cutPrefix(name, "temp:"))
        temporaries_.setString(name, value);
    else if (cutPrefix(name, "const:"))
        ; // constants are the game's to fill
    else
        temporaries_.setString(scopedName, value);
    // Texts showing this variable (named with its prefix) refresh.
    Core::ResourceManagerImpl::Instance().SetTextVariable(&scopedName, &value);
}
