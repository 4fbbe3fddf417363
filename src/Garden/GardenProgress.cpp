// The garden set to the game's progress: the purchases' variants and
// sounds, the point sets that follow them, the smog over the unfinished farm
// and the season's sound schedule.
#include "Garden/Garden.h"

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Hall/Hall.h"
#include "People/LittlePeople.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

// Every purchase starts unbought; the hall alone can change one digit.
const char* const kProgress = "00000000000000000000";
constexpr int kProgressLength = 20;
constexpr int kHallPurchase = 8;
constexpr int kGardenPurchase = 3;

} // namespace

void Garden::ApplyProgress()
{
    birds.SetStateWhere(true, 1);
    birds.SetStateWhere(false, 2);
    for (std::vector<PointSet>* sets : {&butterflyPoints, &birdPoints})
        for (PointSet& set : *sets) {
            set.SetFree(false);
            set.SetListIndex(0);
        }
    std::string progress = kProgress;
    FPoint smogAt(70.0f, 550.0f);
    const bool firstStart = gameInfo && gameInfo->getBool("FirstGameStart");
    // The hall's purchase 8 bought shows the garden's purchase 3, and the
    // smog stands higher.
    if (!firstStart && hallInstance && hallInstance->GetPurchaseVariant(kHallPurchase) > 0) {
        progress[kGardenPurchase] = '1';
        smogAt = FPoint(70.0f, 570.0f);
    }
    if (!firstStart) {
        smogEffects.MarkAllFinished();
        if (ParticleEffect* smog = smogEffects.AddEffect("smog")) {
            smog->setPosition(smogAt);
            smog->Reset();
        }
    }
    const bool finished = gameInfo && gameInfo->getLocalBool("GameFinished", false);
    sounds.StopAll();
    sounds.Load(finished ? "GardenWinterSounds.txt" : "GardenSounds.txt");
    sounds.StartUnbound();
    for (int i = 0; i < kProgressLength && i < static_cast<int>(purchases.size()); ++i) {
        Purchase& purchase = purchases[i];
        purchase.chosenVariant = progress[i] - '0';
        if (purchase.chosenVariant > 0)
            sounds.StartForPurchase(purchase.name);
        BindPurchasePoints(purchase.chosenVariant, purchase.name);
    }
    if (gameInfo && gameInfo->IsScreenSaver())
        rainEnabled = gameInfo->isRainInScreenSaver();
    // A rain phase speed of 0 would divide by zero; the phase then stays.
    if (rainEnabled && rainPhaseSpeed != 0.0f && rainPhase / rainPhaseSpeed < 5.0f)
        rainPhase = 5.0f * rainPhaseSpeed;
    if (currentPersons.farmer)
        currentPersons.farmer->SetTalkHold(0.0f);
    RefreshEnabledObjects();
}

void Garden::BindPurchasePoints(int variant, const std::string& purchaseName)
{
    for (std::vector<PointSet>* sets : {&butterflyPoints, &birdPoints})
        for (PointSet& set : *sets)
            if (set.GetName() == purchaseName) {
                set.SetFree(true);
                set.SetListIndex(variant);
            }
}
