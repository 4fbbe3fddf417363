/*
 * Looks up a picture by id, checking first that it exists, so that a wrong id ends in one log line
 * and a null result.
 */
#include "Screens/LSPicture.h"

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/FileAccess.h"

Render::Texture* LoadScreenPicture(const std::string& id, const std::string& what)
{
    if (id.empty())
        return nullptr;
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    // A leading '#' is removed for the disk check alone; the resource manager gets the id with it.
    const std::string bare = id[0] == '#' ? id.substr(1) : id;
    if (resources.HasTexture(id) || Render::FileExistsOnDisk(bare))
        return resources.GetTexture(id);
    Core::LogError("LoadScreen_Objects.xml", what + " names the picture \"" + id + "\", which does not exist; " +
                                                 "it is not drawn");
    return nullptr;
}
