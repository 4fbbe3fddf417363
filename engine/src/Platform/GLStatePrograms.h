#pragma once
// The GLSL programs that stand for the fixed-function state of the drawing
// device: texture stages and their combine operations, alpha test, fog, clip
// planes and, for meshes, lighting and vertex blending. Each is built on first
// use and kept under the part of the state it depends on.
#include "Platform/GLDrawState.h"

#include <array>
#include <map>
#include <string>

namespace Platform {

// Attribute slots of the 2D vertex layout.
enum GLStateAttribute { kStatePosition = 0, kStateColor = 1, kStateUv0 = 2 };

// The values a uniform of a program last took. A driver may have to finish
// the draws queued behind a changed constant, so the device sends only
// values that changed.
struct GLUniformCache {
    static constexpr int kFloats = 48;
    float values[kFloats];
    int count = 0; // floats held; 0: none sent yet
    // True, keeping the values, when they differ from those held.
    bool update(const float* v, int n);
};

// A built program, where its uniforms are (-1: not used by it) and what they
// were last given.
struct GLStateProgram {
    unsigned id = 0;
    int clipPlanes = 0; // clip distances it writes
    int world = -1, viewProj = -1, worldViewProj = -1, view = -1, texMat = -1, pixel = -1, clip = -1;
    int factor = -1, alphaRef = -1, fog = -1, fogColor = -1;
    int pointUv = -1; // point sprites only
    // mesh programs only
    int blend = -1, matAmbient = -1, matDiffuse = -1, matEmissive = -1, colorFactor = -1, lightCount = -1;
    int lightPos = -1, lightDir = -1, lightAmbient = -1, lightDiffuse = -1, lightAtten = -1, lightSpot = -1;
    GLUniformCache sentWorld, sentViewProj, sentWorldViewProj, sentView, sentTexMat, sentPixel, sentClip;
    GLUniformCache sentFactor, sentAlphaRef, sentFog, sentFogColor, sentPointUv;
};

// The stages in use: those before the first disabled one.
int activeStages(const DrawState& state);

class GLStatePrograms {
public:
    // The program for the state, of a mesh's vertex kind when mesh is given,
    // on the current context; null, with error saying why, when it cannot be
    // built (the failure is kept, so it is not tried again).
    // Building one leaves the current program as it was.
    // whiteVertices: every vertex of the draw is opaque white, so the program
    // carries no vertex colour (the same pixels). pointSprite: a program for
    // square point sprites (see drawSquares); every textured stage then takes
    // the coordinates of set 0, untransformed.
    GLStateProgram* get(const DrawState& state, const MeshState* mesh, std::string& error,
                        bool whiteVertices = false, bool pointSprite = false);
    // The program in use (named current) when it gives a draw of the state
    // the pixels the state's own program gives: one that takes the vertex
    // colour where every vertex is opaque white, or one that samples a
    // picture where a stage has none (the device binds its opaque white
    // there, and white times anything is that thing). Null when the program
    // in use is none of those. A software rasteriser pays far more for a
    // change of program between two draws than for such a program's extra
    // work, and a picture drawn between untextured particles would change it
    // twice a draw.
    GLStateProgram* inUseAlike(const DrawState& state, bool whiteVertices, bool pointSprite, unsigned current);
    // Deletes the programs (their context is current).
    void destroy();
    // Forgets them without deleting: their context is gone.
    void forget();
    size_t size() const { return programs_.size(); }

private:
    // The program kept under the key (built or failed), or null: the few
    // looked up last are found without the map, since a frame's draws come
    // back to the same two or three programs hundreds of times.
    GLStateProgram* find(const std::string& key);

    struct Recent {
        std::string key;
        GLStateProgram* program = nullptr;
    };
    static constexpr int kRecent = 8;
    std::array<Recent, kRecent> recent_;
    int nextRecent_ = 0;
    std::string key_; // the key being looked up, its storage kept between draws
    std::map<std::string, GLStateProgram> programs_;
};

} // namespace Platform
