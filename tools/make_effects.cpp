// Writes the demo's binary effect banks into the data folder given on the
// command line: "effects/Demo.pbi", the twin of "effects/Demo.xml" that the
// loader prefers, and "effects/Demo3.pbi", the code-built version-3 bank the
// demo takes in with the developer reload.
#include "DemoVersion3Bank.h"
#include "EffectFileWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Core/Log.h"
#include "SceneGraph/EffectLibrary.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_effects DATA_FOLDER\n");
        return 2;
    }
    // The engine's messages go to a log in the folder the tool was started in.
    Core::globalLog.WriteHeader(fs::absolute("make_effects_log.htm").string(), true);
    std::error_code error;
    fs::current_path(argv[1], error);
    if (error) {
        std::fprintf(stderr, "make_effects: no data folder %s\n", argv[1]);
        return 1;
    }
    // The pictures are looked up relative to the data folder, as in the game.
    currentParticleGroup = "Common";
    EffectLibrary& library = EffectLibrary::Instance();
    if (!library.loadXml("effects/Demo.xml", "Common") || library.effects().empty()) {
        std::fprintf(stderr, "make_effects: cannot read effects/Demo.xml (see make_effects_log.htm)\n");
        return 1;
    }
    const int version = currentEffectVersion;
    using EffectFileWriter::View;
    bool ok = EffectFileWriter::WriteBinary("effects/Demo.pbi", version, View(library.effects()));
    const std::vector<std::unique_ptr<ParticleEffect>> bank = DemoVersion3Bank::Make();
    ok = EffectFileWriter::WriteBinary("effects/Demo3.pbi", DemoVersion3Bank::Version, View(bank)) && ok;
    library.clear();
    if (!ok)
        std::fprintf(stderr, "make_effects: cannot write into %s/effects\n", argv[1]);
    return ok ? 0 : 1;
}
