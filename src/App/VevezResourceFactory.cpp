/*
 * Counts uploads and leaves the uploading itself to the engine's factory.
 */
#include "App/VevezResourceFactory.h"

VevezResourceFactory::~VevezResourceFactory() = default;

void VevezResourceFactory::UploadStreamingAnimation(Render::StreamingAnimation* animation)
{
    // Raised before the upload, so the count includes one still in progress.
    ++count;
    ResourceFactory::UploadStreamingAnimation(animation);
}

void VevezResourceFactory::LoadAndUpload(Render::Texture* texture)
{
    ++count;
    ResourceFactory::LoadAndUpload(texture);
}

void VevezResourceFactory::UploadAnimation(Render::Animation* animation)
{
    ++count;
    ResourceFactory::UploadAnimation(animation);
}

VevezResourceFactory* VevezResourceFactory::Installed()
{
    // A cast of the pointer gives null for another factory type instead of throwing.
    return dynamic_cast<VevezResourceFactory*>(&TheResourceFactory());
}
