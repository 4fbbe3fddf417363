/*
 * Owns a list of particle systems and passes each call on to them in list order. Loading appends
 * to that list, and copying clones it. The effect's position is handed to the systems in Reset and
 * Draw, not when it is set. Update gathers the finished flag from the systems, and Reset clears
 * it.
 */
#include "SceneGraph/ParticleEffect.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/MemoryReader.h"
#include "SceneGraph/AbstractParticleSystem.h"
#include "SceneGraph/EffectLibrary.h"

namespace {
const char* const CommonGroup = "Common";
}

ParticleEffect::ParticleEffect() : group(CommonGroup) {}

ParticleEffect::ParticleEffect(const std::string& group_) : group(group_) {}

ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : posX(other.posX), posY(other.posY), time(other.time), finished(other.finished), paused(other.paused),
      name(other.name), group(other.group)
{
    copySystemsFrom(other);
}

ParticleEffect& ParticleEffect::operator=(const ParticleEffect& other)
{
    // Without this check, assigning an effect to itself would destroy its systems before they
    // could be cloned.
    if (this == &other)
        return *this;
    systems_.clear();
    posX = other.posX;
    posY = other.posY;
    time = other.time;
    finished = other.finished;
    paused = other.paused;
    name = other.name;
    group = other.group;
    copySystemsFrom(other);
    return *this;
}

// Defined here because the header only forward-declares AbstractParticleSystem, and destroying the
// owning pointers needs the complete type.
ParticleEffect::~ParticleEffect() = default;

void ParticleEffect::copySystemsFrom(const ParticleEffect& other)
{
    for (const auto& system : other.systems_)
        systems_.emplace_back(system->clone());
}

// Takes ownership of the pointer, so the caller must not delete it; null is ignored.
void ParticleEffect::addSystem(SceneGraph::AbstractParticleSystem* system)
{
    if (system != nullptr)
        systems_.emplace_back(system);
}

void ParticleEffect::Update(float dt)
{
    if (paused)
        return;
    time += dt;
    // Starts true, so an effect without systems is finished after its first unpaused update.
    bool allFinished = true;
    for (const auto& system : systems_)
    {
        system->Update(dt);
        // isFinished stands first so that it is called on each system, even after one has reported
        // that it is still running.
        allFinished = system->isFinished() && allFinished;
    }
    if (allFinished)
        finished = true;
}

void ParticleEffect::Draw()
{
    for (const auto& system : systems_)
    {
        // Handing over the position just before drawing lets a move made since the last update
        // show in this frame.
        system->setPosition(posX, posY);
        system->Draw();
    }
}

void ParticleEffect::Reset()
{
    time = 0.0f;
    finished = false;
    for (const auto& system : systems_)
    {
        system->setPosition(posX, posY);
        system->reset();
    }
    // A paused effect stays paused through Reset, and this update then does nothing. An unpaused
    // effect without systems is marked finished again here.
    Update(0.0f);
}

void ParticleEffect::Finish()
{
    // The finished flag is not set here; a later Update sets it once each system reports its end.
    for (const auto& system : systems_)
        system->Finish();
}

bool ParticleEffect::hasEndlessSystem() const
{
    for (const auto& system : systems_)
        if (system->isEndless())
            return true;
    return false;
}

// Adds to the systems already held. A missing name keeps the old one, and a version for which no
// system can be created ends the reading with the earlier systems kept.
bool ParticleEffect::readXml(const TiXmlElement* element, int version)
{
    if (element == nullptr)
        return false;
    if (const char* text = element->Attribute("name"))
        name = text;
    for (const TiXmlElement* child = element->FirstChildElement("ParticleSystem"); child != nullptr;
         child = child->NextSiblingElement("ParticleSystem"))
    {
        std::unique_ptr<SceneGraph::AbstractParticleSystem> system(createParticleSystem(version));
        if (!system)
            return false;
        system->LoadXml(child);
        systems_.push_back(std::move(system));
    }
    return true;
}

bool ParticleEffect::readXml(const TiXmlElement* element)
{
    // currentEffectVersion must already match the element's file version when this is called.
    return readXml(element, currentEffectVersion);
}

bool ParticleEffect::readBinary(Core::MemoryReader& reader)
{
    const int count = reader.ReadInt();
    if (reader.failed())
        return false;
    // Every system block takes far more than one byte: a count the rest of
    // the data cannot hold is a broken file, not a reason to loop for ages.
    const long long remaining = static_cast<long long>(reader.size()) - reader.position();
    // With 200 bytes left, a count of 1000 is refused before any system is created.
    if (count < 0 || count > remaining)
    {
        Core::LogError("bad particle system count " + std::to_string(count) + " in effect \"" + name + "\"");
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        std::unique_ptr<SceneGraph::AbstractParticleSystem> system(createParticleSystem(currentEffectVersion));
        if (!system)
            return false;
        // The reader is checked as well because reads past the end yield zeros. The system that
        // failed is destroyed on return and never joins the list.
        if (!system->LoadBinary(reader) || reader.failed())
            return false;
        systems_.push_back(std::move(system));
    }
    return true;
}

void ParticleEffect::upload()
{
    for (const auto& system : systems_)
        system->upload();
}

void ParticleEffect::release()
{
    for (const auto& system : systems_)
        system->release();
}

void ParticleEffect::setSystemsValue(float alpha)
{
    // The alpha is not stored in the effect, so a system added later does not receive it.
    for (const auto& system : systems_)
        system->setAlpha(alpha);
}

void ParticleEffect::clearSystems()
{
    systems_.clear();
}
