#pragma once
// A hole of a "Moles" level: its moles rise, stay a while and go down again,
// and a click on a risen mole hits it (one item less to do). One crazy mole
// per level wanders between the holes and stays up half as long until hit.
// No mole rises while as many are out as the controller still counts.
#include <memory>
#include <vector>

#include "Vevez/VevezISpyItem.h"

class VevezISpyHole : public VevezISpyItem
{
public:
    enum MoleState { Hidden = 0, Rising = 1, Up = 2, Hit = 3, GoingDown = 4 };

    // One mole picture with its hit effect.
    struct Mole
    {
        // A "mole" (or the level's "crazy") element; missing keys are logged.
        explicit Mole(const Core::XmlNode* element);
        void Save(TiXmlElement* element) const;

        std::string effectId;
        std::string textureId;
        FPoint effectPoint;
        math::Vector3 downPoint;
        math::Vector3 upPoint;
        Render::Texture* texture = nullptr;
    };
    using MolePtr = std::shared_ptr<Mole>;

    explicit VevezISpyHole(const Core::XmlNode* element);
    ~VevezISpyHole() override;

    bool MouseDown(const IPoint& mouse) override;
    void MouseMove(const IPoint& mouse) override;
    void SaveSettings(TiXmlElement* element) const override;
    void DrawItem() override;
    bool UpdateItem(float dt) override;
    bool HitTest(const IPoint& mouse) override;

    void SetSpeed(float value) { speed = value; }
    void SetStep(float value) { stayStep = value; }
    bool IsHidden() const { return moleState == Hidden; }
    void SetCrazy(bool on);
    void PickRandomMole();
    void Stop();

    // The holes of `VevezISpy::holes` whose mole is not hidden.
    static int CountMolesOut();
    // The level's "crazy" element; none leaves the level without one.
    static void LoadCrazyMole(const Core::XmlNode* element);
    static MolePtr crazyMole;
    static bool crazyOut;
    static bool crazyDone;

    int moleState = Hidden;
    float stayTime = 1.0f;
    float waitTime = 0.0f;
    float timer = 0.0f;
    float stayStep = 0.5f;
    float speed = 1.0f;
    bool hitDone = true;
    bool active = true;
    bool stopAfterDown = false;
    bool crazy = false;
    EffectsContainer holeEffects;
    ParticleEffect* hitEffect = nullptr;
    std::string frontTextureId;
    Render::Texture* moleTexture = nullptr;
    Render::Texture* frontTexture = nullptr;
    math::Vector3 frontOffset;
    std::vector<MolePtr> moles;
    MolePtr currentMole;

private:
    void rise();
    void hit();
    void drawMole();
};
