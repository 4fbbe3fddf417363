// The end of the game's level load: what the level's customers will ask for
// and in which order, by the game mode's quotas, and the player's history of
// the level, so that the next play asks for other items.
#include <algorithm>
#include <cmath>

#include "App/GameInfo.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyTuning.h"
#include "ISpy/ISpyWidget.h"
#include "ISpy/LevelHistory.h"
#include "math/Random.h"

namespace {

// Turns the pools gathered for a level into its final list of requests. QuotasFor fixes how many
// groups, pairs and interesting requests a play gets, and ChooseRequests trims the pools to those
// numbers. Surplus interesting requests join the singles, so that step has to come before the
// singles are counted and topped up from the reserve. What is left is drawn at random, shuffled,
// noted in the history and handed to the desk and the level widget.
struct Quotas
{
    int count = 0;
    int group = 0;
    int pair = 0;
    int interesting = 0;
};

Quotas QuotasFor(const RequestPools& pools)
{
    Quotas q;
    if (!pools.collectorLevel.empty()) {
        // A collector level asks its one customer for its groups.
        q.count = 1;
        q.group = int(pools.groupPool.size());
    } else {
        const std::string mode = gameInfo->getLocalString("ISpyMode", "");
        const int customers = ISpyTuning::Int("customerAtLevel");
        q.count = customers;
        // Here the count is the number of customers and all of them want interesting requests; if
        // the pool holds fewer, ChooseRequests lowers the count.
        if (mode == "mistery") {
            q.interesting = customers;
        } else if (mode == "group") {
            q.count = int(pools.groupPool.size());
            q.group = customers;
        } else if (mode == "wordMix") {
            // Singles only: the interesting requests compete as singles.
        } else if (mode == "siluet") {
            q.pair = ISpyTuning::Int("accCount");
            q.interesting = ISpyTuning::Int("interestingCount");
        } else {
            q.group = ISpyTuning::Int("groupCustomer");
            q.pair = ISpyTuning::Int("accCount");
            q.interesting = ISpyTuning::Int("interestingCount");
        }
    }
    if (pools.tutorialStep == 3)
        q.group = 0;
    // Quotas never exceed what the pools hold, while the count stays. A shortage is thus made up
    // with singles: with count 10, quotas of 2 groups, 3 pairs and 1 interesting, but one pair in
    // the pool, 10 - 2 - 1 - 1 = 6 singles are wanted instead of 4.
    q.group = std::min(q.group, int(pools.groupPool.size()));
    q.pair = std::min(q.pair, int(pools.pairPool.size()));
    q.interesting = std::min(q.interesting, int(pools.interestingPool.size()));
    return q;
}

bool EmptiesSingles(const RequestPools& pools)
{
    // A collector level keeps its singles whatever the mode string says, just as QuotasFor ignores
    // the mode for it.
    if (!pools.collectorLevel.empty())
        return false;
    const std::string mode = gameInfo->getLocalString("ISpyMode", "");
    return mode == "mistery" || mode == "group";
}

// The index must be valid, so callers check that the list is not empty first. The remaining
// elements keep their order.
template <class T>
T TakeAt(std::vector<T>& list, int i)
{
    T taken = list[i];
    list.erase(list.begin() + i);
    return taken;
}

} // namespace

void ISpyField::ChooseRequests(RequestPools& pools)
{
    // This must precede the loop over the interesting pool, which may put surplus requests into
    // both lists again.
    if (EmptiesSingles(pools)) {
        requests.clear();
        pools.reserve.clear();
    }
    const Quotas q = QuotasFor(pools);
    int count = q.count;

    auto inWindow = [this](const ItemRequest& r) {
        const float c = ComplexityOf(r);
        // Both bounds are exclusive. A request exactly on a bound goes to the reserve, where its
        // distance of 0 makes it the first to come back.
        return complexMin < c && c < complexMax;
    };
    while (int(pools.interestingPool.size()) > q.interesting) {
        ItemRequest taken = TakeAt(pools.interestingPool, RandomBetween(0, int(pools.interestingPool.size())));
        (inWindow(taken) ? requests : pools.reserve).push_back(taken);
    }
    while (int(pools.pairPool.size()) > q.pair)
        pools.pairPool.erase(pools.pairPool.begin() + RandomBetween(0, int(pools.pairPool.size())));

    // The reserve gives the requests nearest a bound of the window; too few
    // wanted (a negative number) takes the whole reserve.
    const int singlesWanted = count - q.group - q.interesting - q.pair;
    while ((singlesWanted < 0 || int(requests.size()) < singlesWanted) && !pools.reserve.empty()) {
        float best = 500.0f;
        int nearest = -1;
        for (int i = 0; i < int(pools.reserve.size()); ++i) {
            const float c = ComplexityOf(pools.reserve[i]);
            const float distance = std::min(std::fabs(c - complexMin), std::fabs(c - complexMax));
            // With a window of 2 to 5 and reserve complexities 1.5, 9 and 5.2, the distances are
            // 0.5, 4 and 0.2, so the third is taken first. On a tie the earlier one stays.
            if (distance < best) {
                best = distance;
                nearest = i;
            }
        }
        // None near enough: the earliest, so the fill always ends.
        requests.push_back(TakeAt(pools.reserve, nearest < 0 ? 0 : nearest));
    }

    // Groups remembered from the history leave the pool only while it holds more than the quota.
    // With 6 groups, a quota of 4 and 3 remembered ones, two go and the third may be asked again.
    // Each number is popped whether found or not, so the loop ends.
    if (!pools.rememberedGroups.empty() && q.group > 0)
        while (!pools.rememberedGroups.empty() && q.group < int(pools.groupPool.size())) {
            const int last = pools.rememberedGroups.back();
            auto it = std::find_if(pools.groupPool.begin(), pools.groupPool.end(),
                                   [last](const ItemRequest& r) { return r.index == last; });
            if (it != pools.groupPool.end())
                pools.groupPool.erase(it);
            pools.rememberedGroups.pop_back();
        }

    // The count is set to what can really be asked. One customer with three groups and no singles
    // gives 1 - 3 = -2 wanted, and the count becomes 0 + 3 = 3.
    if (singlesWanted < 0 || int(requests.size()) < singlesWanted)
        count = int(requests.size()) + q.group + q.interesting + q.pair;
    if (currentLevel)
        currentLevel->count = count;
    const int singles = count - q.group - q.interesting - q.pair;

    // The final list, and what it asks for in the history.
    std::vector<ItemRequest> chosen = requests;
    requests.clear();
    LevelHistory history;
    const bool tutorialAsked =
        (pools.tutorialStep == 1 || pools.tutorialStep == 3) && !pools.tutorialRequest.items.empty();
    int k = 0;
    // The tutorial's request takes one of the singles' places, so one fewer is drawn; it joins the
    // list only after the shuffle.
    if (tutorialAsked) {
        k = 1;
        history.singles.push_back(pools.tutorialRequest.items.front()->objectId);
    }
    for (; k < singles && !chosen.empty(); ++k) {
        ItemRequest request = TakeAt(chosen, RandomBetween(0, int(chosen.size())));
        request.name = request.items.front()->GetText(-1);
        history.singles.push_back(request.items.front()->objectId);
        requests.push_back(request);
    }
    for (int g = 0; g < q.group && !pools.groupPool.empty(); ++g) {
        ItemRequest request = TakeAt(pools.groupPool, RandomBetween(0, int(pools.groupPool.size())));
        request.name = request.items.front()->GetText(-1);
        // The index is stored because the trimming of remembered groups above compares by it.
        history.groups.push_back(request.index);
        requests.push_back(request);
    }
    // Both remaining pools are already down to their quotas, so they are taken whole. Neither is
    // noted in the history.
    for (ItemRequest& request : pools.pairPool) {
        request.name = request.items.front()->GetText(-1);
        requests.push_back(request);
    }
    for (ItemRequest& request : pools.interestingPool) {
        request.name = request.items.front()->GetDisplayName();
        requests.push_back(request);
    }

    // Singles that were not drawn are still in chosen; the swap moves them into requests, and the
    // clear drops them before the shuffled list is built there.
    chosen.swap(requests);
    requests.clear();
    while (!chosen.empty()) {
        ItemRequest request = TakeAt(chosen, RandomBetween(0, int(chosen.size())));
        if (request.name.empty())
            request.name = request.items.front()->GetText(-1);
        requests.push_back(request);
    }
    // A customer takes the last request first: the tutorial's item.
    if (tutorialAsked)
        requests.push_back(pools.tutorialRequest);

    // A history that cannot be written leaves the older one, or none.
    if (currentLevel)
        history.Save(LevelHistory::PathFor(gameInfo->getName(), currentLevel->id));

    if (ISpyCollectorLevel != 1)
        desk.AcceptMessage(Message("StartDesk", pools.tutorialStep));
    if (gameInfo->getBool("DevMode")) {
        if (currentLevel)
            levelSelector.AcceptMessage(Message("SetCurrentValue", currentLevel->id));
        selectedIndex = 0;
    }
    SendToLevelWidget(Message("SetCustParams", count));
}
