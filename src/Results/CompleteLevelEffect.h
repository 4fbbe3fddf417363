#pragma once
// The level-complete splash: sprites described in an XML file that come in
// along their curves, stay, and go out together once every one of them is
// in, drawn at a position of the screen.
#include <memory>
#include <string>
#include <vector>

#include "Results/CompleteLevelLayer.h"
#include "math/IPoint.h"

class CompleteLevelEffect
{
public:
    static constexpr int kAppear = 1;
    static constexpr int kHide = 3;

    // Takes the position, then the sprites of the file's
    // "CompleteLevelEffect" in order. A file that cannot be read is logged
    // and leaves the sprites as they were.
    void Load(const std::string& fileName, IPoint position);
    // kAppear starts every sprite's coming in; kHide asks for the going
    // out, which starts once every sprite is in. Other kinds do nothing.
    void Start(int kind);
    void Update(float dt);
    void Draw();
    // Every sprite gone; true for a splash without sprites.
    bool IsFinished() const;
    void SetPosition(IPoint point) { position = point; }
    // Every sprite idle again, no hiding asked for.
    void Reset();

    // ---- state, in declaration order
    bool hideRequested = false;
    IPoint position;
    std::vector<std::shared_ptr<CompleteLevelLayer>> layers;
};
