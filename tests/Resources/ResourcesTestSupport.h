#pragma once
// Shared set-up of the resource tests: a fresh working folder and log per
// test, a fresh registry, and a factory that makes bare textures without
// reading pictures and counts every upload and release it is asked for.
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/ResourceFactory.h"
#include "Render/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

class CountingFactory : public ResourceFactory
{
public:
    Render::Texture* CreateTextureFromPath(const std::string& path) override
    {
        auto* texture = new Render::Texture();
        texture->path = path;
        return texture;
    }
    // Like the engine's, without reading the picture's description keys.
    Render::Texture* CreateTexture(Element* element) override
    {
        rapidxml::xml_attribute<char>* path = element->first_attribute("path");
        return path ? CreateTextureFromPath(path->value()) : nullptr;
    }
    Render::ShaderProgram* CreateShader(Element* element) override
    {
        created.push_back(std::string("shader:") + element->name());
        return nullptr;
    }
    Render::Animation* CreateAnimation(Element* element) override
    {
        created.push_back(std::string("animation:") + element->name());
        return nullptr;
    }
    void LoadAndUpload(Render::Texture* texture) override
    {
        ++uploads[texture->path];
        calls.push_back("upload " + texture->path);
    }
    void ReleaseTexture(Render::Texture* texture) override
    {
        ++releases[texture->path];
        calls.push_back("release " + texture->path);
    }
    void BeginGroup(const std::string& group) override { calls.push_back("begin " + group); }
    void EndGroup() override { calls.push_back("end"); }

    std::map<std::string, int> uploads;  // by texture path
    std::map<std::string, int> releases; // by texture path
    std::vector<std::string> calls;
    std::vector<std::string> created;
};

inline void WriteFile(const std::string& path, const std::string& text)
{
    fs::path p(path);
    if (p.has_parent_path())
        fs::create_directories(p.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::size_t CountOf(const std::string& haystack, const std::string& needle)
{
    std::size_t n = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Group operations reach the sound manager: a silent device, also
        // when the runner does not pass the environment on.
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        previous_ = fs::current_path();
        char pattern[] = "/tmp/orchavel-resources-XXXXXX";
        root_ = ::mkdtemp(pattern);
        fs::current_path(root_);
        Core::globalLog.WriteHeader(root_ + "/log.htm", true);
        logStart_ = ReadFile(root_ + "/log.htm").size();
        auto counting = std::make_unique<CountingFactory>();
        factory = counting.get();
        InstallResourceFactory(std::move(counting));
        manager = std::make_unique<Core::ResourceManagerImpl>();
    }

    void TearDown() override
    {
        manager.reset();
        InstallResourceFactory(nullptr);
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Reads a description given as text through a file, as scripts do.
    void describe(const std::string& xml, const std::string& name = "res.xml")
    {
        WriteFile(name, xml);
        manager->LoadDescription(name);
    }

    std::string logged() const { return ReadFile(root_ + "/log.htm").substr(logStart_); }

    bool uploaded(const std::string& id)
    {
        auto* entry = manager->textureMap().Find(id);
        return entry && entry->uploaded;
    }

    int count(const std::string& group) { return manager->textureMap().Count(group); }

    CountingFactory* factory = nullptr;
    std::unique_ptr<Core::ResourceManagerImpl> manager;
    std::string root_;
    fs::path previous_;
    std::size_t logStart_ = 0;
};
