/*
 * Loads, animates and draws a talking face. Load must succeed first; Start then puts the face in
 * kWaiting, and Update carries it to kTalking when the delay runs out and to kIdle when the talk
 * time does. The mode decides who moves what: eyes wander by themselves until kIdle, when the
 * mouse steers them and the head sways, and the smile is updated and drawn only then. Update
 * changes angles, timers and pictures, and Draw turns them into nested matrices without changing
 * the state.
 */
#include "People/Portrait.h"

#include <algorithm>
#include <cmath>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/XmlUtils.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/DescriptionFile.h"
#include "math/Random.h"

const char* const Portrait::kFileName = "TrainPeople.xml";

namespace {

constexpr float kPi = 3.14159265358979f;
// 25 mouth changes a second while talking.
constexpr float kMouthStep = 0.04f;
// The smile comes this long after the talk ends.
constexpr float kSmileDelay = 20.0f;

const char* const kActionNames[] = {"Brow", "Browi", "BrowiHmur"};

Render::Texture* texture(const std::string& id) { return Core::ResourceManagerImpl::Instance().GetTexture(id); }

IPoint readPoint(const Core::XmlNode* node)
{
    return IPoint(Core::GetIntAttrOr(node, "x", 0), Core::GetIntAttrOr(node, "y", 0));
}

// The "tex" of every "Map" child, in order, clamped at their edges.
std::vector<Render::Texture*> readMaps(const Core::XmlNode* node)
{
    std::vector<Render::Texture*> list;
    for (const Core::XmlNode* map = node->first_node("Map"); map; map = map->next_sibling("Map")) {
        // A texture that is not found is skipped, so the list can be shorter than the number of
        // "Map" children.
        if (Render::Texture* t = texture(Core::GetStringAttr(map, "tex")))
            list.push_back(t);
    }
    return list;
}

// Changes the current matrix and does not restore it, so callers push one first. The pivot itself
// stays in place.
void rotateAbout(FPoint pivot, float degrees)
{
    Render::RenderDeviceInterface* device = Render::device;
    device->Translate(math::Vector3(pivot.x, pivot.y, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), degrees);
    device->Translate(math::Vector3(-pivot.x, -pivot.y, 0.0f));
}

// The last sine is 0 at t = 0 and at t = period, so a sway starts and ends at rest however the two
// faster waves fall. The result stays within plus or minus amplitude.
float swing(float amplitude, float a, float b, float t, float period)
{
    return amplitude * std::sin(a * t) * std::sin(b * t) * std::sin(kPi * t / period);
}

} // namespace

// Starts from a clean waiting state, so the same object can load another character. The talk
// settings are left to Start.
bool Portrait::Load(const std::string& character, bool flipped_, bool telephone)
{
    flipped = flipped_;
    mode = kWaiting;
    mouthTimer = 0.0f;
    headAngle = 0.0f;
    phoneSwayTimer = -2.0f;
    phoneSwayPeriod = 2.0f;

    DescriptionFile document(kFileName, "Portrait");
    if (!document.root())
        return false;
    const Core::XmlNode* element = document.section(character.c_str());
    auto refuse = [&](const std::string& what) {
        Core::LogError("Portrait", std::string(kFileName) + ": the character \"" + character + "\" has no " + what +
                                       "; it is shown without a face");
        return false;
    };
    if (!element)
        return refuse("element");
    // These are checked before any is read, because the reads below use the nodes without a null
    // test. The other children are optional.
    for (const char* required : {"Pos", "PosEye", "PosHead", "PosPhone", "Eyes"}) {
        if (!element->first_node(required))
            return refuse(std::string("\"") + required + "\"");
    }
    if (!Core::HasAttr(element, "texHead"))
        return refuse("\"texHead\"");

    pos = readPoint(element->first_node("Pos"));
    posEye = readPoint(element->first_node("PosEye"));
    if (flipped)
        posEye.x = -posEye.x;
    const IPoint head = readPoint(element->first_node("PosHead"));
    posHead = FPoint(float(head.x), float(head.y));
    const IPoint phone = readPoint(element->first_node("PosPhone"));
    posPhone = FPoint(float(phone.x), float(phone.y));

    const Core::XmlNode* eyesNode = element->first_node("Eyes");
    eyes.texEye = texture(Core::GetStringAttr(eyesNode, "texEye"));
    eyes.texLeft = texture(Core::GetStringAttr(eyesNode, "texLeft"));
    eyes.texRight = texture(Core::GetStringAttr(eyesNode, "texRight"));
    if (const Core::XmlNode* left = eyesNode->first_node("PosLeft"))
        eyes.posLeft = readPoint(left);
    if (const Core::XmlNode* right = eyesNode->first_node("PosRight"))
        eyes.posRight = readPoint(right);

    // "tex2" is the body for a face without a telephone; a character lacking it uses "tex" in both
    // cases.
    const bool plainBody = !telephone && Core::HasAttr(element, "tex2");
    bodyTexture = texture(Core::GetStringAttr(element, plainBody ? "tex2" : "tex"));
    if (bodyTexture) {
        width = bodyTexture->bitmapWidth();
        height = bodyTexture->bitmapHeight();
    }
    phoneTexture = telephone ? texture(Core::GetStringAttr(element, "texPhone")) : nullptr;
    headTexture = texture(Core::GetStringAttr(element, "texHead"));
    addTexture = Core::HasAttr(element, "texAdd") ? texture(Core::GetStringAttr(element, "texAdd")) : nullptr;

    mouths.clear();
    mouthPicture.reset();
    if (const Core::XmlNode* mouthsNode = element->first_node("Mouths"))
        mouths = readMaps(mouthsNode);
    for (Render::Texture* mouth : mouths)
        mouth->SetAddressMode(1);
    if (!mouths.empty())
        mouthPicture = std::make_unique<GUI::CrossFadePicture>(mouths.front());

    actions.clear();
    for (const Core::XmlNode* a = element->first_node("Action"); a; a = a->next_sibling("Action")) {
        const std::string name = Core::GetStringAttr(a, "name");
        // Only the exact text "false" turns the frame run off. A second "Action" with the same
        // name replaces the first.
        actions[name] = std::make_unique<PortraitAction>(
            name, readMaps(a), Core::GetFloatAttrOr(a, "timeScale", 1.0f), Core::GetFloatAttrOr(a, "minPause", 0.0f),
            Core::GetFloatAttrOr(a, "maxPause", 0.0f), Core::GetFloatAttrOr(a, "upPause", 0.0f),
            Core::GetStringAttr(a, "isAnim") != "false");
    }
    return true;
}

PortraitAction* Portrait::FindAction(const std::string& name)
{
    auto found = actions.find(name);
    return found == actions.end() ? nullptr : found->second.get();
}

bool Portrait::isActive(const char* name)
{
    PortraitAction* action = FindAction(name);
    return action && action->IsActive();
}

void Portrait::showMouth(std::size_t index)
{
    if (mouthPicture && index < mouths.size())
        mouthPicture->SetTexture(mouths[index]);
}

// With talking false the mode never leaves kWaiting, so the mouth, the smile and the mouse
// following stay off.
void Portrait::Start(bool talking_, float delay, float talkTime_)
{
    talking = talking_;
    talkTimer = delay;
    talkTime = talkTime_;
    mode = kWaiting;
    headSwayTimer = 0.0f;
    headAngle = 0.0f;
}

// Does not change the mode. A stopped talk closes the mouth at once but still runs out its time
// before kIdle; stopped during the delay, it never begins.
void Portrait::Stop()
{
    if (mode != kWaiting && talking)
        showMouth(0);
    talking = false;
}

// A negative timer is the rest before the sway: -4 with a period of 6 means 4 seconds still, then
// 6 seconds of movement.
void Portrait::restartHeadSway()
{
    headSwayTimer = -math::RandomFloatBetween(1.0f, 10.0f);
    headSwayPeriod = math::RandomFloatBetween(1.0f, 10.0f);
}

void Portrait::updateActions(float dt)
{
    if (PortraitAction* veki = FindAction("Veki"))
        veki->Update(dt);
    if (mode != kIdle)
        eyes.Wander(dt);
    // One brow movement at a time: each waits while another is under way.
    for (const char* name : kActionNames) {
        PortraitAction* action = FindAction(name);
        if (!action)
            continue;
        bool othersActive = false;
        for (const char* other : kActionNames) {
            if (other != name && isActive(other))
                othersActive = true;
        }
        // A blocked brow does not count down its pause either. The names are updated in order, so
        // one that starts rising here already blocks those after it in the same pass.
        if (!othersActive)
            action->Update(dt);
    }
    if (mode == kIdle) {
        if (PortraitAction* smile = FindAction("Smile"))
            smile->Update(dt);
    }
}

void Portrait::updatePhone(float dt)
{
    if (!phoneTexture)
        return;
    // Same scheme as the head sway, negative for rest and positive for movement, but it runs in
    // every mode.
    phoneSwayTimer += dt;
    if (phoneSwayTimer < 0.0f) {
        phoneAngle = 0.0f;
    } else if (phoneSwayTimer >= phoneSwayPeriod) {
        phoneSwayTimer = -math::RandomFloatBetween(1.0f, 10.0f);
        phoneSwayPeriod = math::RandomFloatBetween(1.0f, 4.0f);
    } else {
        phoneAngle = swing(3.0f, 0.3f, 1.12f, phoneSwayTimer, phoneSwayPeriod);
    }
}

void Portrait::Update(float dt)
{
    updateActions(dt);

    if (mouthPicture)
        mouthPicture->Update(dt);
    mouthTimer -= dt;

    if (mode == kIdle) {
        headSwayTimer += dt;
        if (headSwayTimer < 0.0f)
            headAngle = 0.0f;
        else if (headSwayTimer >= headSwayPeriod)
            restartHeadSway();
        else
            headAngle = swing(5.0f, 0.7f, 1.52f, headSwayTimer, headSwayPeriod);
    }

    updatePhone(dt);

    // The timer is set afresh, not topped up, so a long frame gives one mouth change and not
    // several.
    if (mode == kTalking && talking && mouthTimer < 0.0f) {
        mouthTimer = kMouthStep;
        const float t = talkTimer;
        // m lies between 0 and 2: a product of sines up to 1, times a factor from 1 to 2 that
        // makes some stretches livelier.
        const float m = std::fabs(std::sin(kPi * t) * std::sin(1.7f * kPi * t + 2.32f)) *
                        (std::fabs(std::sin(3.2f * t) * std::sin(t)) + 1.0f);
        // talkTimer runs down from talkTime to 0. The cosine is 0 at the start of the talk and the
        // sines are 0 at its end, so the head leaves and regains its upright angle without a jump.
        headAngle = 5.0f * std::sin(1.2f * t) * std::sin(2.2f * t) * std::cos(kPi * t / (2.0f * talkTime));
        // Without mouths the head still moves; there is no mouth to pick.
        if (!mouths.empty()) {
            // With 5 mouths last is 4: m = 0.6 gives mouth 2, while m = 1.3 gives 5 and is cut to
            // 4.
            const int last = int(mouths.size()) - 1;
            showMouth(std::size_t(std::min(int(float(last) * m), last)));
        }
    }

    if (mode != kIdle) {
        talkTimer -= dt;
        if (talkTimer <= 0.0f) {
            // This comes after the mouth step, so the first mouth movement waits for the next
            // update. A face that is not talking matches neither case and stays in kWaiting.
            if (mode == kWaiting && talking) {
                mode = kTalking;
                talkTimer = talkTime;
            } else if (mode == kTalking) {
                mode = kIdle;
                showMouth(0);
                restartHeadSway();
                if (PortraitAction* smile = FindAction("Smile"))
                    smile->Start(kSmileDelay, false);
            }
        }
    }
}

void Portrait::OnMouseMove(IPoint point)
{
    if (mode != kIdle)
        return;
    IPoint v = point - posEye;
    if (flipped)
        v.x = -v.x;
    eyes.LookAt(v);
}

void Portrait::OnMouseDown(IPoint point)
{
    if (mode != kIdle)
        return;
    const IPoint q = point - pos;
    PortraitAction* brow = FindAction("Brow");
    // The box is measured from pos. Setting the state directly also cuts short a movement under
    // way, and updateActions still holds the brow back while another one is active.
    if (brow && brow->HasFrames() && 1 <= q.x && q.x <= 69 && 1 <= q.y && q.y <= 119) {
        // It rises at the next update.
        brow->state = PortraitAction::kPause;
        brow->timer = 0.0f;
    }
}

void Portrait::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || !bodyTexture)
        return;
    // Puts the centre of the body at pos and mirrors it left to right. For a body of 200 by 300
    // the texture corner (0, 0) lands 100 to the right of pos and 150 above it.
    device->PushMatrix();
    device->Translate(math::Vector3(float(pos.x), float(pos.y), 0.0f));
    device->Scale(-1.0f, 1.0f, 1.0f);
    device->Translate(math::Vector3(-float(width) / 2.0f, -float(height) / 2.0f, 0.0f));
    bodyTexture->DrawAt(IPoint(0, 0));

    device->PushMatrix();
    // The head rests at a tilt of 2 degrees. Everything up to the matching pop turns with it, and
    // the eyes go first so that the head texture lies over them.
    rotateAbout(posHead, headAngle + 2.0f);
    eyes.Draw();
    if (headTexture)
        headTexture->DrawAt(IPoint(0, 0));
    if (PortraitAction* veki = FindAction("Veki"))
        veki->Draw();
    PortraitAction* brow = FindAction("Brow");
    PortraitAction* frown = FindAction("BrowiHmur");
    PortraitAction* browi = FindAction("Browi");
    // One brow picture at a time: an active "Brow" wins over an active "BrowiHmur", and "Browi" is
    // also the resting look.
    if (brow && brow->IsActive())
        brow->Draw();
    else if (frown && frown->IsActive())
        frown->Draw();
    else if (browi)
        browi->Draw();
    // While waiting neither a smile nor a mouth is drawn, so the head texture shows alone.
    if (mode == kIdle) {
        if (PortraitAction* smile = FindAction("Smile"))
            smile->Draw();
    } else if (mode == kTalking && mouthPicture) {
        mouthPicture->Draw(IPoint(0, 0));
    }
    if (addTexture)
        addTexture->DrawAt(IPoint(0, 0));
    device->PopMatrix();

    // Drawn outside the head's matrix, so the telephone moves with the body and sways by its own
    // angle.
    if (phoneTexture) {
        device->PushMatrix();
        rotateAbout(posPhone, phoneAngle - 2.0f);
        phoneTexture->DrawAt(IPoint(0, 0));
        device->PopMatrix();
    }
    device->PopMatrix();
}
