#pragma once
// The game's resource factory: the engine's own, but it counts every upload
// it performs, so the load screen can show how far loading has come. The
// preload thread raises the count while the main thread reads it.
#include <atomic>

#include "Render/ResourceFactory.h"

class VevezResourceFactory : public ResourceFactory
{
public:
    VevezResourceFactory() = default;
    ~VevezResourceFactory() override;

    // Each counts one upload, then does what the engine's factory does.
    void UploadStreamingAnimation(Render::StreamingAnimation* animation) override;
    void LoadAndUpload(Render::Texture* texture) override;
    void UploadAnimation(Render::Animation* animation) override;

    int GetCount() const { return count.load(); }
    void ResetCount() { count = 0; }

    // The installed program-wide factory when it is the game's; null while
    // the engine's own serves.
    static VevezResourceFactory* Installed();

private:
    std::atomic<int> count{0};
};
