/*
 * Owns the garden's birds and passes the scene's events on to them: rain, clicks, fading and
 * purchases. Load fills the flock and the perch names from XML, and Save writes both back. The
 * birds keep pointers to the two lists given to Load, so those lists must outlive them. Between
 * events a timer now and then sends the active birds to one shared perch, and each bird's own
 * Update does the rest.
 */
#include "Scene/BirdFlock.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Scene/SceneXml.h"
#include "math/Random.h"

namespace {

const char* const kLogTitle = "BirdFlock";
// Birds of this type are left out of the scene.
const int kSkippedType = 3;

} // namespace

// A null element leaves an empty flock with a running timer. Birds of the skipped type are never
// created, so Save does not write them either.
void BirdFlock::Load(const Core::XmlNode* element, std::vector<PointSet>* pointSets,
                     std::vector<GardenLeaves*>* branches)
{
    birds.clear();
    if (element) {
        for (const Core::XmlNode* bird = element->first_node("Bird"); bird; bird = bird->next_sibling("Bird")) {
            const int type = Core::StrToInt(Scene::RequiredAttr(bird, "type", kLogTitle));
            if (type != kSkippedType)
                birds.emplace_back(bird, "Bird", type, pointSets, branches);
        }
    }
    moveTimer = RandomFloatBetween(40.0f, 100.0f);
    perches.clear();
    if (!element)
        return;
    for (const Core::XmlNode* perch = element->first_node("PointsForSat"); perch;
         perch = perch->next_sibling("PointsForSat")) {
        std::string name;
        if (Core::ReadXmlAttribute(perch, "name", name))
            perches.push_back(name);
        else
            Core::LogError(kLogTitle, "skipped " + Scene::ElementText(perch) + " without \"name\"");
    }
}

void BirdFlock::Save(TiXmlElement* element) const
{
    for (const Bird& bird : birds)
        bird.SaveSettings(element);
    for (const std::string& name : perches) {
        // The document takes ownership of the new element, so it must not be deleted here.
        TiXmlElement* perch = element->LinkEndChild(new TiXmlElement("PointsForSat"))->ToElement();
        perch->SetAttribute("name", name);
    }
}

void BirdFlock::MoveTogether()
{
    // Set before the early returns, so a failed try also waits a full interval.
    moveTimer = RandomFloatBetween(40.0f, 120.0f);
    if (perches.empty())
        return;
    const std::string& name = perches[static_cast<std::size_t>(RandomBetween(0, static_cast<int>(perches.size())))];
    if (birds.empty())
        return;
    // The first bird can answer for all, because Load gives every bird the same lists.
    const int set = birds.front().FindPointSet(name);
    if (set == -1)
        return;
    const int place = birds.front().RandomPointIndex(set);
    // Passed by reference: each bird that goes adds 0.25, which spreads the flock along the set.
    float spacing = 0.25f;
    for (Bird& bird : birds)
        if (bird.IsActive())
            bird.SendToPointSet(set, place, spacing);
}

void BirdFlock::Update(float dt)
{
    moveTimer -= dt;
    if (moveTimer < 0.0f)
        MoveTogether();
    for (Bird& bird : birds)
        bird.Update(dt);
}

void BirdFlock::Draw()
{
    for (Bird& bird : birds)
        bird.Draw();
}

// An empty name sends every bird away; otherwise only those at that purchase's set go.
void BirdFlock::SendToPurchase(const std::string& purchase, bool includingLanding)
{
    for (Bird& bird : birds) {
        if (purchase.empty())
            bird.Reset();
        else
            bird.LeavePointSet(purchase, includingLanding);
    }
}

void BirdFlock::StartRain()
{
    for (Bird& bird : birds)
        bird.StartRain();
}

void BirdFlock::EndRain()
{
    for (Bird& bird : birds)
        bird.EndRain();
}

bool BirdFlock::MouseDown(const IPoint& point)
{
    for (Bird& bird : birds)
        if (bird.MouseDown(point))
            return true;
    return false;
}

// Stops at the first hit, so the birds after it keep the flag from an earlier call.
bool BirdFlock::AnyUnderMouse(const IPoint& point)
{
    for (Bird& bird : birds) {
        bird.MouseMove(point);
        if (bird.IsUnderMouse())
            return true;
    }
    return false;
}

bool BirdFlock::AnyUnderMouseFlag() const
{
    for (const Bird& bird : birds)
        if (bird.IsUnderMouse())
            return true;
    return false;
}

void BirdFlock::SetStateWhere(bool active, int type)
{
    for (Bird& bird : birds)
        if (bird.GetType() == type)
            bird.SetActive(active);
}

// The pointer is valid until the next Load, which clears the birds.
Bird* BirdFlock::GetAt(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    return &birds[static_cast<std::size_t>(index)];
}

void BirdFlock::SetAlpha(float alpha)
{
    for (Bird& bird : birds)
        bird.appearAlpha = alpha;
}

void BirdFlock::OnMailBoxBought()
{
    // Clears perched birds off the mailboxes first, then sends only the first letter bird on the
    // errand.
    for (const char* mailbox : {"MailBoxOld", "MailBoxP0Eur", "MailBoxP0Amer", "MailBoxP0Mex"})
        SendToPurchase(mailbox, false);
    for (Bird& bird : birds) {
        if (bird.GetType() == Bird::kLetterType) {
            bird.DeliverLetter();
            break;
        }
    }
}
