/*
 * Holds the level's customer places together: Load builds places and faces, "StartDesk" and
 * "StartCustomers" free places, and each freed place makes the level widget hear that a customer
 * is wanted. StartCustomer answers with a request, for which ChooseFace settles the face and the
 * first free place takes it. Update moves the places before it derives the flags and the magnet
 * from their states. The magnet's target, the money and the set of taken face ids are shared by
 * all places.
 */
#include "ISpy/CustomerDesk.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyWidget.h"
#include "Menus/MyCursor.h"
#include "Render/Render.h"
#include "Render/Texture.h"
#include "Scene/DescriptionFile.h"
#include "math/MathUtils.h"
#include "math/Random.h"

Render::Texture* customerCardTexture = nullptr;
std::string deskFontName = "ISpyInterface";
// True until the desk first looks: before a level runs, the hint jar must
// not refuse a hint for want of a customer.
bool customerWaiting = true;
// Upward, as the needle's target starts.
float magnetNeedleAngle = 90.0f;
bool magnetTargetChosen = false;
bool magnetMouseOverTarget = false;

namespace {

// A missing attribute gives null, which Draw takes as a picture to leave out.
Render::Texture* OptionalTexture(const Core::XmlNode* element, const char* name)
{
    if (!Core::HasAttr(element, name))
        return nullptr;
    return Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(element, name), true);
}

// Visits the children of one name in document order until the visitor returns false; a null parent
// has no children to visit.
template <class Visit>
void EachChild(const Core::XmlNode* parent, const char* name, Visit visit)
{
    if (!parent)
        return;
    for (const Core::XmlNode* child = parent->first_node(name); child; child = child->next_sibling(name))
        if (!visit(child))
            return;
}

} // namespace

// Places, faces and pictures are appended to the lists, so the desk expects one call; a second
// would add another set behind the first.
void CustomerDesk::Load(const Core::XmlNode* element, ISpyField* owner)
{
    board = owner;
    frontPicture = OptionalTexture(element, "texID_up");
    backPicture = OptionalTexture(element, "texID_down");
    shiftX = Core::GetFloatAttr(element, "shiftX");
    if (Core::HasAttr(element, "font"))
        deskFontName = Core::GetStringAttr(element, "font");
    const Core::XmlNode* places = element ? element->first_node("Customers") : nullptr;
    if (places)
        customerCardTexture =
            Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(places, "texID"), true);
    EachChild(places, "Customer", [&](const Core::XmlNode* place) {
        customers.push_back(std::make_unique<Customer>(place, board));
        return true;
    });
    // Cleared by the first face file that cannot be read. The faces read before it stay, but the
    // desk pictures below are then skipped as well.
    bool facesRead = true;
    EachChild(element ? element->first_node("Faces") : nullptr, "Face", [&](const Core::XmlNode* faceElement) {
        const std::string path = Core::GetStringAttr(faceElement, "path");
        DescriptionFile document(path, "CustomerDesk");
        if (!document.root()) {
            facesRead = false;
            return false;
        }
        // Marked before the face is added, when the list's size is the index the new face is about
        // to get; this keeps id and index equal.
        faceIds.Mark(int(faces.size()));
        faces.push_back(std::make_unique<CustomerFace>(faceElement, document.root()));
        return true;
    });
    if (facesRead && element)
        EachChild(element->first_node("Items"), "Item", [&](const Core::XmlNode* item) {
            // "Text" items are accepted and not shown.
            if (Core::GetStringAttr(item, "type") == "Sprite")
                deskItems.push_back(std::make_unique<DeskItem>(item));
            return true;
        });
    slideOut = 0;
    slide = 0.0f;
    idleTime = 0.0f;
}

void CustomerDesk::Reset()
{
    money.Clear();
    for (auto& customer : customers)
        customer->Free();
    slideOut = 0;
    slide = 0.0f;
    idleTime = 0.0f;
    targetItem.reset();
    // Both pointers lead into the target item, so they must go together with the reference that
    // kept it alive.
    wobbleX = wobbleY = nullptr;
    magnetTargetChosen = false;
}

void CustomerDesk::Update(float dt)
{
    const auto idle = [](const std::unique_ptr<Customer>& c) { return c->IsIdle(); };
    const int idleCount = int(std::count_if(customers.begin(), customers.end(), idle));
    idleTime += dt;
    // The more places are idle, the sooner a face stirs: with 3 idle the wait is 7 seconds, with
    // none 13. A collector level restarts at -12, so with its one customer idle the next turn
    // comes after 23 seconds.
    if (idleTime > 13.0f - 2.0f * float(idleCount)) {
        idleTime = ISpyCollectorLevel == 1 ? -12.0f : 0.0f;
        const bool faceBusy = std::any_of(customers.begin(), customers.end(),
                                          [](const std::unique_ptr<Customer>& c) { return c->IsFaceBusy(); });
        // Drawn among the first five places that exist: a desk of fewer
        // than five must not pick one past its end, and the draw runs only
        // when one of those is idle (an idle sixth place alone would never
        // be drawn, and the draw would go on for ever).
        const int range = std::min(5, int(customers.size()));
        const bool idleInRange = std::any_of(customers.begin(), customers.begin() + range, idle);
        // One busy face is enough to let the turn pass. The timer has been restarted by then, so
        // the next try comes a full wait later.
        if (!faceBusy && idleInRange) {
            int place = RandomBelow(range);
            while (!customers[place]->IsIdle())
                place = RandomBelow(range);
            customers[place]->SetMood("Active");
        }
    }
    // The slide takes one second in either direction and is held between 0 and 1. At 0 the desk
    // stands shiftX away, at 1 in its place: with shiftX 200 and slide 0.25 it is drawn 150 to the
    // side.
    if (slideOut == 0 && slide < 1.0f)
        slide = std::min(1.0f, slide + dt);
    else if (slideOut == 1 && slide > 0.0f)
        slide = std::max(0.0f, slide - dt);
    // A finished level freezes the places and the pictures, while the money below goes on being
    // updated.
    if (LevelState != LevelState::Finished) {
        for (auto& item : deskItems)
            item->Update(dt);
        for (auto& customer : customers)
            customer->Update(dt);
    }
    money.Update(dt);
    Customer* onlyWaiting = nullptr;
    int waiting = 0;
    for (auto& customer : customers)
        if (customer->state == CustomerWaiting) {
            ++waiting;
            onlyWaiting = customer.get();
        }
    // A customer freed in while the magnet was active is no candidate. When it is the only one
    // waiting it has to become one, or the needle would have nobody's items to point at.
    if (waiting == 1)
        onlyWaiting->magnetCandidate = true;
    // Taken after the places have moved on, so the flag tells this frame's states.
    customerWaiting = std::any_of(customers.begin(), customers.end(), [](const std::unique_ptr<Customer>& c) {
        return c->state == CustomerArriving || c->state == CustomerWaiting;
    });
    updateMagnet(dt);
}

// The order makes the depth: places stand before the back picture and behind the front one, with
// the desk items on top. In the editor the places are left out, so the bare desk can be seen.
void CustomerDesk::Draw()
{
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(Lerp(shiftX, 0.0f, slide), 0.0f, 0.0f));
    if (backPicture)
        backPicture->Draw(0, 0);
    if (!ISpyEditorMode)
        for (auto& customer : customers)
            customer->Draw();
    if (frontPicture)
        frontPicture->Draw(0, 0);
    for (auto& item : deskItems)
        item->Draw();
    Render::device->PopMatrix();
}

// Drawn without the desk's slide, so the money stays put while the desk moves in or out.
void CustomerDesk::DrawMoney() { money.Draw(); }

void CustomerDesk::DrawPhotoHints()
{
    Render::device->PushMatrix();
    // The same shift as in Draw, without which the pictures would part from their places during
    // the slide.
    Render::device->Translate(math::Vector3(Lerp(shiftX, 0.0f, slide), 0.0f, 0.0f));
    for (auto& customer : customers)
        customer->DrawPhotoHint();
    Render::device->PopMatrix();
}

void CustomerDesk::DrawFaded(float alpha)
{
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(Lerp(shiftX, 0.0f, slide), 0.0f, 0.0f));
    // A collector level has its one customer only.
    const std::size_t count = ISpyCollectorLevel == 1 ? std::min<std::size_t>(1, customers.size()) : customers.size();
    for (std::size_t i = 0; i < count; ++i)
        customers[i]->DrawFaded(alpha);
    Render::device->PopMatrix();
}

void CustomerDesk::toEveryPlace(const Message& message)
{
    for (auto& customer : customers)
        customer->AcceptMessage(message);
}

void CustomerDesk::AcceptMessage(const Message& message)
{
    if (message.is("StartDesk")) {
        faceIds.MoveBack();
        money.Clear();
        const int param = message.getIntegerParam();
        std::size_t count = customers.size();
        // How many places are freed decides how many customers are asked for. With parameter 1 or
        // 3, or in a collector level, that is the first place only; "StartCustomers" with
        // parameter 1 can free the rest later, from index 1 on.
        if (param == 1 || param == 3 || ISpyCollectorLevel == 1)
            count = std::min<std::size_t>(1, count);
        for (std::size_t i = 0; i < count; ++i)
            customers[i]->Free();
        magnetState = 0;
        magnetEffects.MarkAllFinished();
    } else if (message.is("StartCustomers")) {
        // A negative parameter counts as 0 and frees every place; one past the last place frees
        // none.
        for (std::size_t i = std::size_t(std::max(0, message.getIntegerParam())); i < customers.size(); ++i)
            customers[i]->Free();
    } else if (message.is("OnEndFlyItem") || message.is("Hint") || message.is("PhotoHint") ||
               message.is("CheckRelaxedCustomers")) {
        toEveryPlace(message);
    } else if (message.is("TermoHint")) {
        // The places switch their magnet part on first, and only then does the desk count the
        // magnet as active.
        toEveryPlace(message);
        magnetState = 1;
        if (myCursor) {
            myCursor->SetCursorType(6);
            myCursor->ForceCustomCursor();
        }
    } else if (message.is("EndTermoHint")) {
        toEveryPlace(message);
        if (myCursor) {
            // Undoes both cursor calls of "TermoHint"; leaving one out would keep the hint's
            // cursor after its end.
            myCursor->SetCursorType(0);
            myCursor->RestoreCustomCursor();
        }
    } else if (message.is("KeyPress") && gameInfo && gameInfo->getBool("DevMode")) {
        // The forced click needs no real position, hence the point outside the board. The loop
        // stops at the first place that uses it, so one key press does one thing.
        if (message.getData() == "43")
            for (auto& customer : customers)
                if (customer->OnMouseDown(IPoint(-1, -1), true))
                    break;
    }
}

bool CustomerDesk::IsNeeded(const std::string& objectId) const
{
    // Without this an item that has no id would match any requested item that has none either.
    if (objectId.empty())
        return false;
    return std::any_of(customers.begin(), customers.end(),
                       [&](const std::unique_ptr<Customer>& c) { return c->NeedsItem(objectId); });
}

// The places are asked in order and the first to use the click keeps it, so a single click cannot
// serve two customers.
bool CustomerDesk::OnMouseDown(const IPoint& point)
{
    for (auto& customer : customers)
        if (customer->OnMouseDown(point, false))
            return true;
    return false;
}

// Unlike a click, a move goes to every place, since passing over one customer's coins does not use
// it up for the others.
void CustomerDesk::OnMouseMove(const IPoint& point)
{
    for (auto& customer : customers)
        customer->OnMouseMove(point);
}

Customer* CustomerDesk::firstFree() const
{
    for (auto& customer : customers)
        if (customer->IsFree())
            return customer.get();
    return nullptr;
}

// The sources are tried in order of weight: the first item's own customer if that id is available,
// else the level's fixed customer, else a draw from the level's list, else a random pick. An
// item's available customer also overrides a level that asks for a faceless one.
int CustomerDesk::ChooseFace(const ItemRequest& request)
{
    const LevelInfo* level = board ? board->currentLevel : nullptr;
    int face = level ? level->customer : -1;
    if (!request.items.empty() && request.items.front()) {
        const int wanted = request.items.front()->customerId;
        if (wanted != -1 && faceIds.IsAvailable(wanted))
            face = wanted;
    }
    if (face == -1 && level && !level->customerIds.empty()) {
        const std::vector<int> ids = level->customerIds;
        // A list shorter than the level's number of customers is reported and not used; the face
        // stays -1 and is picked at random below.
        if (int(ids.size()) < level->count) {
            Core::globalLog.WriteColored("Not enough customers, please edit Levels.xml", "Red");
        } else if (std::any_of(ids.begin(), ids.end(), [&](int id) { return faceIds.IsAvailable(id); })) {
            // Only drawn while some id of the list is free: once all are
            // taken the choice goes on among every free face.
            do
                face = ids[RandomBetween(0, int(ids.size()))];
            while (!faceIds.IsAvailable(face));
        }
    }
    // The faceless customer has no id to hand back, so it is started right here and -2 tells
    // StartCustomer that nothing is left to do.
    if (face == -2) {
        if (Customer* place = firstFree()) {
            place->Start(nullptr, request);
            return -2;
        }
    }
    // No choice so far, or a chosen face that is already in use, leads to a pick among the ids; a
    // usable choice is marked as taken, so the next request cannot get the same face.
    if (face < 0 || !faceIds.IsAvailable(face))
        face = faceIds.PickRandomLow(3);
    else
        faceIds.Take(face);
    // The greeting's face: on a new player's first level every customer
    // who comes before the greeting has been seen wears face 9, at any
    // place and not only the first, while the id drawn above stays taken.
    // Kept as the game has it.
    if (gameInfo && !gameInfo->HintWasShowed("TrainISpyHello1") && gameInfo->getLocalInt("AbsoluteLevelNumber", 0) == 0)
        face = 9;
    return face;
}

bool CustomerDesk::StartCustomer(const ItemRequest& request)
{
    const int face = ChooseFace(request);
    if (face == -2)
        return true;
    Customer* place = firstFree();
    if (!place)
        return false;
    // An id without a face in the list starts the place faceless.
    CustomerFace* chosen = nullptr;
    if (face >= 0 && face < int(faces.size())) {
        // Needed for the greeting's face 9, which ChooseFace returns without taking it; for the
        // other ids this repeats what has been done.
        faceIds.Take(face);
        chosen = faces[face].get();
    }
    place->Start(chosen, request);
    return true;
}

// Reports the first place alone, not an average over the desk; without places it is 0.
float CustomerDesk::GetProgress() const { return customers.empty() ? 0.0f : customers.front()->GetProgress(); }

// A gone customer counts although its coins may still lie on the desk, whereas one who is leaving
// does not yet. A desk without places gives true.
bool CustomerDesk::AllGone() const
{
    return std::all_of(customers.begin(), customers.end(), [](const std::unique_ptr<Customer>& c) {
        return c->state == CustomerGone || c->state == CustomerFree;
    });
}
