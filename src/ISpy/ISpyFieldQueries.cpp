// What the board answers while a level runs: where a hint points, whether a
// customer wants an item, where an item of a type lies, and the requests
// the customers take.
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyPurchase.h"
#include "math/Random.h"

namespace {

// Still in its place: a findable item that neither flies nor hides, any
// other item that has not left its place.
bool InPlace(ISpyItem& item)
{
    if (auto* findable = dynamic_cast<ISpyPurchase*>(&item))
        return findable->state == ISpyPurchase::Placed;
    return !item.IsTaken();
}

} // namespace

Message ISpyField::QueryState(const Message& query)
{
    Message answer;
    if (query.is("GetHintPosition")) {
        std::vector<ISpyItemPtr> candidates;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            ISpyItemPtr item = objects[i];
            if (item && !item->IsTaken() && item->IsNeeded())
                candidates.push_back(item);
        }
        if (candidates.empty())
            return Message("Empty");
        answer = Message("NotEmpty");
        const ISpyItemPtr& chosen = candidates[RandomBelow(int(candidates.size()))];
        const std::vector<IPoint> points = chosen->GetHintPoints();
        IPoint point;
        if (points.empty()) {
            // An item without sample points is pointed at in its middle.
            const IRect rect = chosen->GetRect();
            point = IPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
        } else {
            point = points[RandomBelow(int(points.size()))];
        }
        answer.getVariables().setFPoint("point", FPoint(float(point.x) + fieldOffsetX, float(point.y)));
    } else if (query.is("Is Need")) {
        answer = Message(desk.IsNeeded(query.getData()) ? "ItemFound" : "ItemNotFound");
    }
    return answer;
}

IRect ISpyField::FindItemRectByType(const std::string& wanted)
{
    for (const ISpyItemPtr& item : objects) {
        if (!item || item->type != wanted || !InPlace(*item))
            continue;
        tutorialItem = item;
        pointedItem = item;
        const IRect rect = item->GetRect();
        const IPoint position = item->GetPosition();
        return IRect(position.x, position.y, rect.width, rect.height);
    }
    return IRect(-1000, -1000, -1, -1);
}

float ISpyField::GetDeskProgress() const { return desk.GetProgress(); }

bool ISpyField::IsMagnetActive() const { return desk.IsMagnetActive(); }

std::optional<ItemRequest> ISpyField::TakeRequest()
{
    if (requests.empty())
        return std::nullopt;
    ItemRequest request = requests.back();
    requests.pop_back();
    return request;
}

void ISpyField::SetRelaxedCustomers(bool relaxed)
{
    relaxedCustomers = relaxed ? 1 : 0;
    if (!relaxed)
        desk.AcceptMessage(Message("CheckRelaxedCustomers"));
}
