#pragma once
// Shared set-up of the effect-file tests: a fresh folder and log per test
// process (CTest runs the cases side by side), an empty library before and
// after, and the particle group as it was; and the files the tests write.
#include "Core/Log.h"
#include "Core/MemoryWriter.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/ParticleSystemVer2.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

class EffectFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::path(ORCHAVEL_BINARY_DIR) / ("effects-test-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        logPath = (folder / "log.html").string();
        Core::globalLog.WriteHeader(logPath, true);
        EffectLibrary::Instance().clear();
        savedGroup = currentParticleGroup;
    }
    void TearDown() override
    {
        EffectLibrary::Instance().clear();
        currentParticleGroup = savedGroup;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    std::string write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    std::string log() const
    {
        std::ifstream in(logPath);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // An effect file in binary form with the one system in every effect.
    static Core::MemoryWriter binaryFile(int version, const std::vector<std::string>& effectNames,
                                         const SceneGraph::ParticleSystemVer2& system)
    {
        Core::MemoryWriter writer;
        writer.WriteInt(version);
        writer.WriteInt(static_cast<int>(effectNames.size()));
        for (const std::string& name : effectNames)
        {
            writer.WriteString(name);
            writer.WriteInt(1);
            system.SaveBinary(writer);
        }
        return writer;
    }

    std::filesystem::path folder;
    std::string logPath;
    std::string savedGroup;
};

// A version-1 system block of five particles in plain parameters (size 4,
// the others 0) and the given emitter type number; the kind writes none
// itself.
inline Core::MemoryWriter versionOneBlock(int emitterType)
{
    Core::MemoryWriter w;
    w.WriteString("old");
    w.WriteInt(5);
    for (int i = 0; i < 5; ++i)
        w.WriteFloat(1.0f);
    for (int i = 0; i < 6; ++i)
        w.WriteBool(false);
    w.WriteString("");
    w.WriteInt(emitterType);
    for (int i = 0; i < 3; ++i)
        w.WriteInt(0);
    for (int i = 0; i < 6; ++i)
        w.WriteFloat(0.0f);
    w.WriteBool(false);
    w.WriteInt(1);
    w.WriteInt(1);
    w.WriteBool(false);
    w.WriteBool(false);
    for (int i = 0; i < SceneGraph::ParamCount; ++i)
    {
        w.WriteString("p");
        w.WriteInt(0);
        for (int k = 0; k < 6; ++k)
            w.WriteFloat(i == SceneGraph::ParamSize ? 4.0f : 0.0f);
    }
    return w;
}
