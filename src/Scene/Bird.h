#pragma once
// One small bird of the garden, made and owned by the flock: it perches on a
// place of a point set, hops along it, turns its head and sings, takes off
// along a wandering curved path to another place or off the screen, flees a
// click and the rain, and (the letter bird) brings the player's letter to
// the fence. It draws itself as a small 3D model through the creatures'
// perspective camera: a body with two jointed flapping wings, a perched
// picture with three head poses, a shadow and song notes.
#include <string>
#include <vector>

#include "Core/EffectsContainer.h"
#include "Scene/GardenObject.h"
#include "Scene/PointSet.h"
#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"
#include "math/Vector3.h"

class GardenLeaves;

class Bird : public GardenObject
{
public:
    static constexpr int kPerched = 0;
    static constexpr int kFlying = 1;
    static constexpr int kLanding = 2;
    static constexpr int kTakingOff = 3;
    // The type of the bird that brings the letter.
    static constexpr int kLetterType = 2;

    // From a "Bird" element; the two lists are the scene's and stay its own.
    // The bird starts inactive and perched at a random point off the screen.
    Bird(const Core::XmlNode* element, const std::string& name, int birdType, std::vector<PointSet>* pointSets,
         std::vector<GardenLeaves*>* branches);
    Bird(const Bird& other) = default;
    ~Bird() override;

    void Draw() override;
    void Update(float dt) override;
    // Scares the bird away when it is under the mouse.
    bool MouseDown(const IPoint& point) override;
    // Perched: an opaque pixel of the stand picture; in the air: the 20 x 20
    // square about (x, y + 9), edges excluded.
    void MouseMove(const IPoint& point) override;
    // Appends a "Bird" element to the given one.
    void SaveSettings(TiXmlElement* element) const override;

    // Makes a bird sitting (or, with the flag, also landing) on the set of
    // that purchase name leave; never for "Trees".
    virtual void LeavePointSet(const std::string& purchase, bool includingLanding);

    bool IsActive() const { return active; }
    void SetActive(bool on) { active = on; }
    int GetType() const { return birdType; }

    // The flock's command to fly to a place at the spacing along it; a bird
    // that goes raises the spacing by 0.25 for the next one.
    void SendToPointSet(int setIndex, int placeIndex, float& spacing);
    // The last available set of the name; -1 for none.
    int FindPointSet(const std::string& setName) const;
    int RandomPointIndex(int setIndex) const;
    // The bird leaves at its next update.
    void Reset();
    void StartRain();
    void EndRain();
    // The letter errand to the fence and away again.
    void DeliverLetter();
    // The song notes at the beak.
    void Sing();

    // The heading in degrees (-90 to 270) of a step between two points.
    static float HeadingOf(float x0, float y0, float x1, float y1);
    // A point on one of the four edges outside the screen.
    math::Vector3 RandomOffScreenPoint() const;

    // ---- pictures (the resource manager's)
    Render::Texture* wingInner = nullptr;
    Render::Texture* wingOuter = nullptr;
    Render::Texture* body = nullptr;
    Render::Texture* stand = nullptr;
    Render::Texture* head = nullptr;
    Render::Texture* headLeft = nullptr;
    Render::Texture* shadow = nullptr;
    Render::Texture* letter = nullptr;

    int headPose = 0;
    FPoint posHead, posHeadLeft, posHeadRight, posStandShadow;
    float headTimer = 0.0f;
    bool active = false;
    int birdType = 0;
    FPoint posCenter;
    float tilt = -30.0f;
    float innerWingAngle = 0.0f;
    float outerWingAngle = 0.0f;
    float outerWingAmplitude = 30.0f;
    float outerWingLead = 1.2566371f;
    float heading = 0.0f;
    float hopTilt = 0.0f;
    float wingPhase = 0.0f;
    float flapSpeed = 0.0f;
    // Along the path while flying; while perched the hop (0 to 1) or a
    // negative wait.
    float pathPosition = 1.0f;
    float size = 0.0f;
    float sitTimer = 0.0f;
    float pathSpeed = 1.0f;
    int setIndex = 0;
    int placeIndex = 0;
    float previousX = 0.0f;
    float previousY = 0.0f;
    // Negative while flapping, 0 to 1 while gliding.
    float glideTimer = 0.0f;
    float takeOffShare = 0.15f;
    float landingHeading = 0.0f;
    float spacing = 0.5f;
    bool sent = false;
    bool startled = false;
    FPoint posWing, posWing2;
    std::vector<PointSet>* pointSets = nullptr;
    SceneGraph::SplinePath<math::Vector3> path;
    math::Vector3 offScreenStarts[4];
    math::Vector3 offScreenEnds[4];
    math::Vector3 landingPoint;
    math::Vector3 hopStart;
    int listIndex = 0;
    int state = kPerched;
    int songVoice = -1;
    int wingVoice = -1;
    std::vector<GardenLeaves*>* branches = nullptr;
    bool onBranch = false;
    bool letterMode = false;
    // 0 none, 1 bringing the letter, 2 perched with it, 3 flying away, 4 done.
    int letterState = 0;
    bool raining = false;
    bool offScreen = false;
    GardenLeaves* branch = nullptr;
    EffectsContainer effects;
    float songTimer = 0.0f;
    bool singing = false;
    std::string effName;
    std::string number;

private:
    PointSet* Set(int index) const;
    bool AnySetAvailable() const;
    void SetWingAngles();
    void AdvancePhase(float amount);
    void FadeOutSong();
    void LeaveBranch();
    // The flight path toward the landing point; from a perch it starts with
    // a take-off point. The path's length.
    float BuildPath(bool fromPerch);
    float BuildPath(bool fromPerch, const math::Vector3& preLanding, const math::Vector3& approach);
    math::Vector3 WanderStep(const math::Vector3& previous, const math::Vector3& current,
                             const math::Vector3& goal) const;
    void FollowPath();

    void UpdatePerched(float dt);
    void Leave();
    void UpdateTakingOff(float dt);
    void UpdateFlying(float dt);
    void UpdateLanding(float dt);
    void Land();

    // Drawing, in the bird's own frame.
    // Tilted and turned to the heading, with the letter when it has one.
    void DrawInFlight(float fold, float wingScale) const;
    void DrawFlyingBody(float fold, float wingScale) const;
    void DrawWing(bool left, float fold, float wingScale) const;
    void DrawLetter() const;
    void DrawPerched() const;
    void DrawShadowedBody(float shadowY, float shadowAlpha, float fold, float wingScale) const;
    bool FacingLeft() const { return heading <= -90.0f || heading >= 90.0f; }
};
