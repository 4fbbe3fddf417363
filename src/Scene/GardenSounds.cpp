#include "Scene/GardenSounds.h"

#include <cctype>
#include <fstream>

#include "App/GameInfo.h"
#include "Core/StringUtils.h"
#include "Garden/Garden.h"
#include "MM/Manager.h"
#include "Platform/Paths.h"
#include "math/Random.h"

namespace {

// The section name of a header line ("[" and a later "]"); false for
// another line.
bool HeaderName(const std::string& line, std::string& name)
{
    const std::size_t open = line.find('[');
    if (open == std::string::npos)
        return false;
    const std::size_t close = line.find(']', open + 1);
    if (close == std::string::npos)
        return false;
    name = line.substr(open + 1, close - open - 1);
    return true;
}

// One line; an empty one once the file has ended. Lines may be of any
// length: a reader with a fixed buffer would have to split or drop them.
bool NextLine(std::istream& in, std::string& line)
{
    line.clear();
    std::getline(in, line);
    return in.good();
}

} // namespace

GardenSounds::GardenSounds(const std::string& path)
{
    Load(path);
}

void GardenSounds::Load(const std::string& path)
{
    fadeOutLoops();
    entries.clear();
    std::ifstream in(Platform::ResolveDataPath(path));
    if (!in)
        return;
    std::string line;
    std::string section;
    bool more = true;
    // Lines before the first header belong to no entry.
    while (more) {
        more = NextLine(in, line);
        if (HeaderName(line, section))
            break;
    }
    // A section ends at the next header or at the end of the file; the line
    // that ended it applies to it as well (a header holds no key).
    while (more) {
        MusicPtr entry(new Music);
        entry->name = section;
        more = NextLine(in, line);
        bool header = HeaderName(line, section);
        while (!header && more) {
            entry->ApplyLine(line);
            more = NextLine(in, line);
            header = HeaderName(line, section);
        }
        entry->ApplyLine(line);
        entries.push_back(entry);
    }
}

GardenSounds::~GardenSounds()
{
    fadeOutLoops();
}

void GardenSounds::fadeOutLoops()
{
    // A looping voice left behind would sound on for ever, with nobody left
    // to stop it.
    for (const MusicPtr& entry : entries)
        if (entry->loop && entry->playing)
            MM::Manager::Instance().FadeSample(entry->voice, entry->fade, 0.0f);
}

void GardenSounds::Update(float dt)
{
    for (const MusicPtr& entry : entries)
        entry->Update(dt);
}

void GardenSounds::StartBought()
{
    for (const MusicPtr& entry : entries)
        if (!gardenInstance || gardenInstance->IsPurchaseBought(entry->purchase))
            entry->SetActive(1, 1.0f);
}

void GardenSounds::StartUnbound()
{
    for (const MusicPtr& entry : entries)
        if (entry->purchase.empty())
            entry->SetActive(1, 1.0f);
}

void GardenSounds::StartForPurchase(const std::string& purchase)
{
    for (const MusicPtr& entry : entries)
        if (entry->purchase == purchase) {
            entry->SetActive(1, 1.0f);
            return;
        }
}

void GardenSounds::StartForPurchaseWithVolume(const std::string& purchase, float factor)
{
    for (const MusicPtr& entry : entries)
        if (entry->purchase == purchase)
            entry->SetActive(1, factor);
}

void GardenSounds::SetForPurchase(const std::string& purchase, float factor)
{
    for (const MusicPtr& entry : entries)
        if (entry->purchase == purchase)
            entry->volumeFactor = factor;
}

void GardenSounds::StopForPurchase(const std::string& purchase)
{
    for (const MusicPtr& entry : entries)
        if (entry->purchase == purchase) {
            entry->SetActive(0, 1.0f);
            return;
        }
}

void GardenSounds::StopAll()
{
    for (const MusicPtr& entry : entries)
        entry->SetActive(0, 1.0f);
}

void GardenSounds::PlayBuildSound()
{
    if (gameInfo)
        gameInfo->setLocalBool("PlayBuildSound", true);
    for (const MusicPtr& entry : entries)
        if (entry->building)
            entry->MarkBuilding();
}

float GardenSounds::PickValue(const ValueList& list)
{
    if (list.empty())
        return 0.0f;
    const Range& item = list[RandomBetween(0, static_cast<int>(list.size()))];
    if (item.min == item.max)
        return item.min;
    return RandomFloatBetween(item.min, item.max);
}

GardenSounds::ValueList GardenSounds::ReadValueList(const std::string& value)
{
    ValueList list;
    std::size_t start = 0;
    // A leading point is skipped with anything else that cannot begin a
    // number here: ".5" reads as 5.
    while (start < value.size() && !(std::isalnum(static_cast<unsigned char>(value[start])) ||
                                     value[start] == '_' || value[start] == '-'))
        ++start;
    if (start == value.size())
        return list;
    while (true) {
        const std::size_t comma = value.find(',', start);
        const std::string item = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t slash = item.find('/');
        Range range;
        if (slash == std::string::npos) {
            range.min = range.max = Core::StrToFloat(item);
        } else {
            range.min = Core::StrToFloat(item.substr(0, slash));
            range.max = Core::StrToFloat(item.substr(slash + 1));
        }
        list.push_back(range);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return list;
}
