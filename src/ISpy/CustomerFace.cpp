#include "ISpy/CustomerFace.h"

#include <algorithm>
#include <vector>

#include "Core/Log.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Random.h"

namespace {

// One draw of the variant of a mood, by the hearts kept for "Neitr".
std::string DrawVariant(const std::string& mood, int hearts)
{
    if (mood == "Neitr") {
        if (hearts >= 3)
            return RandomBelow(100) >= 30 ? "Neitr_Happy" : "Neitr";
        if (hearts == 2)
            return RandomBelow(100) >= 90 ? "Neitr_Happy" : "Neitr";
        if (hearts == 1)
            return RandomBelow(100) >= 30 ? "Neitr_Sad" : "Neitr";
        return RandomBelow(100) >= 10 ? "Neitr_Sad" : "Neitr";
    }
    if (mood == "Click")
        return RandomBelow(2) == 0 ? "Click_1" : "Click_2";
    switch (RandomBelow(3)) {
    case 0:
        return mood;
    case 1:
        return mood + "2";
    default:
        return mood + "3";
    }
}

// Every name the draw may give for the mood and hearts.
std::vector<std::string> Variants(const std::string& mood, int hearts)
{
    if (mood == "Neitr")
        return {"Neitr", hearts >= 2 ? "Neitr_Happy" : "Neitr_Sad"};
    if (mood == "Click")
        return {"Click_1", "Click_2"};
    return {mood, mood + "2", mood + "3"};
}

} // namespace

CustomerFace::CustomerFace(const Core::XmlNode* element, const Core::XmlNode* skeletonRoot)
{
    scale = Core::GetFloatAttr(element, "scale");
    y = Core::GetFloatAttr(element, "y");
    path = Core::GetStringAttr(element, "path");
    skeleton.Load(skeletonRoot);
}

void CustomerFace::SetMood(const std::string& name, int hearts)
{
    const std::vector<std::string> variants = Variants(name, hearts);
    const bool any = std::any_of(variants.begin(), variants.end(),
                                 [&](const std::string& v) { return skeleton.HasAnimation(v); });
    if (!any) {
        // Drawing on would never meet a variant the model has.
        if (missingMoods.insert(name).second)
            Core::LogError("CustomerFace", "the face \"" + path + "\" has no animation for the mood \"" + name +
                                               "\": the mood is not played");
        return;
    }
    // Drawn again until the model has the variant, so a model without some
    // variants shows the others as often as the draws allow.
    std::string chosen = DrawVariant(name, hearts);
    while (!skeleton.HasAnimation(chosen))
        chosen = DrawVariant(name, hearts);

    if (name == "Neitr") {
        if (skeleton.IsFinished())
            skeleton.SetAnimation(chosen);
    } else if (!(skeleton.GetAnimationName() == chosen && skeleton.IsFree())) {
        skeleton.Play(chosen);
    }
}

void CustomerFace::Update(float dt, int hearts)
{
    skeleton.Update(dt);
    if (skeleton.IsFinished())
        SetMood("Neitr", hearts);
}

void CustomerFace::Draw()
{
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(origin.x), y + float(origin.y), 0.0f));
    Render::device->ScaleUniform(scale);
    skeleton.Draw();
    Render::device->PopMatrix();
}
