#pragma once
// Fixtures for the customers and the desk: the level fixture with the
// tuning of the default hearts and pay, places read from "Customer"
// elements, requests of findable items on the board, and a clock that runs
// a customer frame by frame, its hearts drawn as the desk draws them.
#include <memory>
#include <string>
#include <vector>

#include "ISpy/Customer.h"
#include "ISpy/CustomerDesk.h"
#include "ISpy/ISpyPurchase.h"
#include "LevelTestSupport.h"

class CustomerTest : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        tuning("Time_1_Heart = 40, Time_2_Heart = 30, Time_3_Heart = 20, Relax_Time_1_Heart = 60, "
               "Relax_Time_2_Heart = 50, Relax_Time_3_Heart = 40, Money_Base = 50, Money_1_Heart = 10, "
               "Money_2_Heart = 10, Money_3_Heart = 10, Money_Base_Excess = 5, Money_Collector = 77");
        // The first level's tutorial face is not asked for unless a test says so.
        state.info.ShowHint("TrainISpyHello1");
        LevelState = LevelState::Idle;
        ISpyCollectorLevel = 0;
        savedOffset_ = fieldOffsetX;
        fieldOffsetX = 0.0f;
    }
    void TearDown() override
    {
        LevelState = LevelState::Idle;
        ISpyCollectorLevel = 0;
        fieldOffsetX = savedOffset_;
        LevelTest::TearDown();
    }

    // A place at (x, y) with its text at (60, 80), freed and with the
    // default limits (no random spread), as the desk leaves it.
    std::unique_ptr<Customer> place(int x = 100, int y = 200, const std::string& more = "")
    {
        PictureXml element("<Customer x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' " + more +
                           "><Text x='60' y='80'/></Customer>");
        auto customer = std::make_unique<Customer>(element.root(), &board);
        customer->Free();
        customer->limit1 = 40.0f;
        customer->limit2 = 30.0f;
        customer->limit3 = 20.0f;
        return customer;
    }

    // A findable item of the 4 x 4 picture "p" at (x, y) on the board.
    ISpyItemPtr purchase(const std::string& objectId, int x = 0, int y = 0)
    {
        PictureXml element("<picture textureId='p' x='" + std::to_string(x) + "' y='" + std::to_string(y) +
                           "' objectId='" + objectId + "'><text1 value='" + objectId + "'/></picture>");
        return ISpyItemPtr(new ISpyPurchase(element.root(), &board));
    }
    // A request for findable items, one text per count of items left.
    ItemRequest asking(const std::vector<std::string>& ids)
    {
        ItemRequest request;
        for (const std::string& id : ids) {
            request.items.push_back(purchase(id));
            request.texts.push_back(std::to_string(request.texts.size() + 1) + " left");
        }
        request.name = ids.empty() ? "nothing" : ids.front();
        return request;
    }

    // Started in the first wave and slid in once the level runs: waiting
    // with clock 0.
    void arrive(Customer& customer, const ItemRequest& request)
    {
        LevelState = LevelState::Idle;
        customer.Start(nullptr, request);
        LevelState = LevelState::Playing;
        run(customer, 0.6f);
        ASSERT_EQ(CustomerWaiting, customer.state);
    }

    // Frames of dt, the hearts drawn after each as the desk does.
    void run(Customer& customer, float seconds, float dt = 0.01f)
    {
        for (float t = 0.0f; t < seconds - dt / 2; t += dt)
            frame(customer, dt);
    }
    void frame(Customer& customer, float dt)
    {
        customer.Update(dt);
        for (CustomerHeart* heart : customer.heartList)
            heart->Draw(customer.textOffset);
    }

private:
    float savedOffset_ = 0.0f;
};
