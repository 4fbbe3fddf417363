#pragma once
// The game's mouse cursor, one for the whole program: animated pictures from
// "CursorSettings.xml" in place of the engine's three, a cursor type that
// screens set (take, finger, gear, hammer), a forbidden picture on request, a
// fade of the whole cursor with screen transitions, a timed type change that
// dips the alpha, and particle effects that follow the mouse.
#include <map>
#include <memory>
#include <string>

#include "Core/Cursor.h"
#include "Core/EffectsContainer.h"
#include "Menus/CursorInfo.h"

class MyCursor : public Core::Cursor
{
public:
    // Sets the program-wide pointer.
    MyCursor();
    ~MyCursor() override;

    // The engine's pictures, then "CursorSettings.xml".
    void Load() override;
    void SetNormal() override;
    void SetActive() override;
    void SetPressed() override;
    void SetForbidden() override;
    void Draw(IPoint mousePos) override;
    bool IsForbidden() override { return forbidden; }
    void Update(float dt) override;

    // 0 default, 1 take, 2 finger, 3 gear, 5 hammer; any other type draws
    // no picture, only the effects.
    void SetCursorType(int type_) { type = type_; }
    // Fades out over half the time, switches the type at the bottom of the
    // dip and fades back in; time 0 changes nothing.
    void ChangeCursorType(int type_, float time);
    // 0 fades the cursor in, 1 out, in half a second; other modes hold it.
    void SetFadeMode(int mode) { fadeMode = mode; }
    // Starts a copy of the named effect at the mouse; whether it runs.
    bool AddEffect(const std::string& name);
    // Switches the player's custom-cursor option on while it is off, and
    // owes switching it off again.
    void ForceCustomCursor();
    void RestoreCustomCursor();
    // "CursorSettings.xml" read again, without the engine's pictures.
    void Reload();

    int GetCursorType() const { return type; }
    float GetAlpha() const { return alpha; }
    // Null for an id the settings did not give.
    CursorInfo* GetCursorInfo(const std::string& id) const;
    const EffectsContainer& GetEffects() const { return effects; }

private:
    void readSettings();
    // The click picture shows while something clickable is under the mouse
    // or a press is shown.
    bool showsClick() { return active || Core::Cursor::isActiveOrPressed(); }
    // Frame range, playback mode and a fresh start; nothing for a missing picture.
    void play(const std::string& id, int first, int last, int mode);
    void playRest(const std::string& id);

    std::map<std::string, std::unique_ptr<CursorInfo>> cursors;
    float alpha = 1.0f;
    float changeTime = 0.0f;
    float changeTimeLeft = 0.0f;
    bool forbidden = false;
    bool customCursorForced = false;
    EffectsContainer effects;
    int type = 0;
    int fadeMode = 0;
    int targetType = 0;
};

// The one game cursor; every part of the game reaches it through this
// pointer. Null until it is made.
extern MyCursor* myCursor;
