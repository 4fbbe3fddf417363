/*
 * Runs one layer of an arrival as a state machine that Update drives and Draw reads. Load takes
 * the settings and leaves the layer Idle; Reset must follow to arm it, and Update then goes from
 * Waiting through Appearing to Shown by itself. There it holds until its owner calls StartLife,
 * which leads to Done, at once or through a timed fade. The progress field has two uses: seconds
 * during the wait, then a 0 to 1 share that the reveal, the path and the curves read.
 */
#include "Scene/AppearLayer.h"

#include "App/ReportAssertion.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/SceneXml.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

const char* const kLogTitle = "AppearLayer";

// The word's reveal kind; false for a word that names none.
bool RevealKindOf(const std::string& word, AppearLayer::RevealKind& kind)
{
    static const struct {
        const char* word;
        AppearLayer::RevealKind kind;
    } kinds[] = {
        {"NotAlpha", AppearLayer::NotAlpha}, {"Alpha", AppearLayer::Alpha},
        {"FromLeft", AppearLayer::FromLeft}, {"FromRight", AppearLayer::FromRight},
        {"FromTop", AppearLayer::FromTop},   {"FromBottom", AppearLayer::FromBottom},
    };
    // Whole words are compared, case included, and kind is written only on a match, so the caller
    // sets its own fallback.
    for (const auto& k : kinds)
        if (word == k.word) {
            kind = k.kind;
            return true;
        }
    return false;
}

// The curve's keys from the "Key" children of the element; a curve that gets
// none takes two keys of the neutral value, so it can always be evaluated.
void ReadCurve(SceneGraph::SplinePath<float>& curve, const Core::XmlNode* element, float neutral)
{
    curve.Clear();
    if (element)
        for (const Core::XmlNode* key = element->first_node("Key"); key; key = key->next_sibling("Key"))
            curve.addKey(Core::StrToFloat(Scene::RequiredAttr(key, "key", kLogTitle)));
    if (curve.keys().empty()) {
        curve.addKey(neutral);
        curve.addKey(neutral);
    }
    curve.CalculateGradient(false);
}

} // namespace

void AppearLayer::Load(const Core::XmlNode* element)
{
    std::string text;
    texture = nullptr;
    if (Core::ReadXmlAttribute(element, "texName", text))
        texture = Core::ResourceManagerImpl::Instance().GetTexture(text);
    effectName.clear();
    Core::ReadXmlAttribute(element, "effName", effectName);
    // Without the attribute the && stops before text is compared, so a texture name left in it
    // cannot count. Only the exact word "true" switches this on.
    killEffectLayer = Core::ReadXmlAttribute(element, "killEffect", text) && text == "true";
    pause = Core::StrToFloat(Scene::RequiredAttr(element, "pause", kLogTitle));
    // A reveal time of 0 (or none) shows the picture at once instead of
    // never reaching the end of the reveal.
    const float appearTime = Core::StrToFloat(Scene::RequiredAttr(element, "timeAppear", kLogTitle));
    // Turns a duration into a rate: 0.5 seconds gives 2 per second, so a step of 0.1 seconds adds
    // 0.2 to progress.
    speed = appearTime > 0.0f ? 1.0f / appearTime : 1.0e9f;
    const std::string word = Scene::RequiredAttr(element, "stateAppear", kLogTitle);
    if (!RevealKindOf(word, reveal)) {
        ReportAssertion("No such stateAppear for trophy: " + word, kAssertionFailed, ".\\src\\VevezAppearObject", 401);
        reveal = NotAlpha;
    }
    lifeTime = 0.0f;
    if (Core::ReadXmlAttribute(element, "timeLifeAfterEffect", text))
        lifeTime = Core::StrToFloat(text);

    // Optional parts go back to their defaults before their elements are looked for, so a second
    // Load inherits nothing from the first.
    position = FPoint();
    if (const Core::XmlNode* pos = element->first_node("Pos"))
        position = FPoint(pos);
    pathOffset = FPoint();
    path.Clear();
    for (const Core::XmlNode* point = element->first_node("PosSpline"); point;
         point = point->next_sibling("PosSpline"))
        path.addKey(FPoint(point));
    hasPath = !path.keys().empty();
    if (hasPath)
        path.CalculateGradient(false);
    centre = IPoint();
    if (const Core::XmlNode* c = element->first_node("CenterPos"))
        centre = IPoint(c);
    ReadCurve(scaleCurve, element->first_node("ScaleSpline"), 1.0f);
    ReadCurve(angleCurve, element->first_node("AngleSpline"), 0.0f);

    phase = Idle;
    alpha = 1.0f;
    lifeTimer = 0.0f;
}

void AppearLayer::Reset()
{
    phase = Waiting;
    progress = 0.0f;
    lifeTimer = 0.0f;
    alpha = 1.0f;
    killEffect = nullptr;
    effects.MarkAllFinished();
    if (!effectName.empty())
        EffectLibrary::Instance().uploadEffect(effectName);
}

bool AppearLayer::killEffectRuns() const
{
    // Asked of the container: the observer may have deleted an effect that
    // ended by itself, and the pointer alone cannot tell.
    return killEffect && effects.IsEffectActive(killEffect);
}

void AppearLayer::Update(float dt)
{
    switch (phase) {
    case Waiting:
        progress += dt;
        if (progress >= pause) {
            progress = 0.0f;
            phase = Appearing;
            // Puts the picture at the start of the path in the same update that makes the layer
            // drawable; otherwise its first frame could show an old offset.
            if (hasPath && texture)
                pathOffset = path.getGlobalFrame(0.0f);
            if (!effectName.empty())
                if (ParticleEffect* effect = effects.AddEffect(effectName)) {
                    effect->setPosition(hasPath ? path.getGlobalFrame(0.0f) : FPoint());
                    effect->Reset();
                    if (killEffectLayer)
                        killEffect = effect;
                }
        }
        break;
    case Appearing:
        progress += speed * dt;
        if (progress > 1.0f) {
            progress = 1.0f;
            phase = Shown;
            alpha = 1.0f;
            lifeTimer = 0.0f;
            // The effect is ended while its pointer still holds, then the pointer is dropped.
            // killEffectRuns is false from here on, so in this last step the picture, if there is
            // one, takes the end point of the path instead of the effect.
            if (killEffectLayer && killEffectRuns())
                killEffect->Finish();
            if (killEffectLayer)
                killEffect = nullptr;
        }
        if (hasPath) {
            if (killEffectRuns())
                killEffect->setPosition(path.getGlobalFrame(progress));
            else if (texture)
                pathOffset = path.getGlobalFrame(progress);
        }
        break;
    case Living:
        lifeTimer += dt;
        // With a life time of 2, alpha is 0.75 after 0.5 seconds. StartLife sends a life time of 0
        // straight to Done, which keeps a zero divisor out of here.
        if (lifeTimer > lifeTime)
            phase = Done;
        else
            alpha = 1.0f - lifeTimer / lifeTime;
        break;
    default:
        break;
    }
}

// Does not look at the phase, so the caller has to wait for IsShown; an earlier call would cut the
// reveal short. progress stays at 1 and holds both curves at their ends.
void AppearLayer::StartLife()
{
    if (lifeTime == 0.0f) {
        phase = Done;
    } else {
        phase = Living;
        lifeTimer = 0.0f;
    }
}

void AppearLayer::Draw()
{
    // While waiting, progress counts seconds, which the curves below must not be given.
    if (phase == Idle || phase == Waiting)
        return;
    Render::device->PushMatrix();
    // Moves to the centre, scales and turns there, then steps back by the centre, so that point of
    // the picture stays in place. With a centre of (50, 50) and a scale of 2, the picture's corner
    // lands at (-50, -50) from the layer's place.
    Render::device->Translate(math::Vector3(centre.x + position.x + pathOffset.x,
                                            centre.y + position.y + pathOffset.y, 0.0f));
    const float s = scaleCurve.getGlobalFrame(progress);
    const float a = angleCurve.getGlobalFrame(progress);
    if (s != 1.0f)
        Render::device->ScaleUniform(s);
    if (a != 0.0f)
        Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), a);
    Render::device->Translate(math::Vector3(-static_cast<float>(centre.x), -static_cast<float>(centre.y), 0.0f));
    if (texture)
        drawPicture();
    effects.DrawAll();
    Render::device->PopMatrix();
}

void AppearLayer::drawPicture()
{
    texture->Bind(0, 0);
    const IPoint corner(0, 0);
    if (phase == Appearing) {
        switch (reveal) {
        case Alpha:
            Render::PushAlpha(progress);
            texture->DrawAt(corner);
            Render::PopAlpha();
            break;
        case FromLeft: Render::DrawTextureProgress(*texture, 0.0f, 0.0f, progress, 15.0f); break;
        case FromRight: Render::DrawTextureProgressReversed(*texture, 0.0f, 0.0f, progress, 15.0f); break;
        case FromTop: Render::DrawTextureProgressVerticalReversed(*texture, 0.0f, 0.0f, progress, 15.0f); break;
        case FromBottom: Render::DrawTextureProgressVertical(*texture, 0.0f, 0.0f, progress, 150.0f); break;
        default: texture->DrawAt(corner); break;
        }
    } else if (phase == Shown) {
        texture->DrawAt(corner);
    } else {
        // Living and Done layers come here. One that was done at once still has an alpha of 1, so
        // its picture stays fully visible.
        Render::PushAlpha(alpha);
        texture->DrawAt(corner);
        Render::PopAlpha();
    }
}
