
-- The end-to-end tour: a new player's road through the demo, played with the
-- mouse as a player plays it, once the start has loaded everything. The
-- clicks go into the game's window events through the module the test
-- names in `tourInputModule`. Each leg of the road, once reached, says so
-- in the log ("tour: " and the leg); a leg that does not come within its
-- time ends the tour with "tour: gave up: " and what it waited for. Either
-- way the game is stopped at the end.
local input = package.loadlib(tourInputModule, "luaopen_tourinput")()

local function wait(seconds)
    Thread():Wait(seconds)
end

local function say(text)
    Log_WriteMessage("tour: " .. text)
end

-- The mouse comes to the point, the button goes down and up again.
local function click(x, y)
    input.move(x, y)
    wait(0.2)
    input.press(x, y)
    wait(0.1)
    input.release(x, y)
    wait(0.2)
end

-- Waits until the condition holds, at most the seconds of game time.
local function await(what, condition, seconds)
    local waited = 0
    while not condition() do
        if waited > seconds then
            error(what, 0)
        end
        wait(0.2)
        waited = waited + 0.2
    end
end

-- Clicks the point until the condition holds, giving each click three
-- seconds to take effect: a second click on a button that is going away
-- would land on whatever lies under it.
local function clickUntil(what, x, y, condition, seconds)
    local waited = 0
    while not condition() do
        if waited > seconds then
            error(what, 0)
        end
        click(x, y)
        local since = 0
        while since < 3 and not condition() do
            wait(0.2)
            since = since + 0.2
        end
        waited = waited + 0.5 + since
    end
end

local function atRest(state)
    return function()
        return not Changing() and ShopState() == state
    end
end

-- Where the game would point a hint: an item that is asked for.
local function hintPoint(widget)
    local answer = widget:QueryState(Message("GetHintPosition"))
    if answer:getPublisher() ~= "NotEmpty" then
        return nil
    end
    local x, y = string.match(tostring(answer:getVariables()), "point = FPoint%(([^,]+),([^%)]+)%)")
    return tonumber(x), tonumber(y)
end

-- Finds what is asked for, one item a second, while the game lasts; and,
-- on the board, takes the coins the customers leave on the desk.
local function findAll(widget, playing, withCoins, seconds)
    local waited = 0
    while playing() do
        if waited > seconds then
            error("the game's end", 0)
        end
        local x, y = hintPoint(widget)
        if x then
            click(x, y)
        end
        if withCoins then
            for y = 100, 700, 25 do
                input.move(135, y)
                wait(0.03)
                input.move(155, y)
                wait(0.03)
            end
        end
        wait(0.5)
        waited = waited + 1.5
    end
end

-- The purchase n of the catalogue (1 to 20): its slot on its page of four,
-- and its first design once the slot is open. The designs fly into a row
-- where the page stood; on the first page each purchase's row stands under
-- its own slot, on the later ones the first design stands at the same place.
local slotX = {318, 416, 514, 612}
local firstPageDesignX = {466, 413, 361, 308}
local bought = 0

local readNewspaperIfShown

-- A slot opens its designs only on the page at rest: the post's newspaper
-- can come just as it is clicked, and is read first.
local function buyNext()
    bought = bought + 1
    local k = (bought - 1) % 4 + 1
    local designX = bought <= 4 and firstPageDesignX[k] or 466
    local before = gameInfo:GetNumberOfPurchase()
    local tries = 0
    while gameInfo:GetNumberOfPurchase() == before do
        tries = tries + 1
        if tries > 3 then
            error("purchase " .. bought, 0)
        end
        readNewspaperIfShown()
        await("the page before purchase " .. bought, atRest(1), 30)
        click(slotX[k], 86)
        wait(2)
        if postStoryPlaying == nil and ShopState() ~= 1 then
            clickUntil("purchase " .. bought, designX, 90,
                       function() return gameInfo:GetNumberOfPurchase() > before end, 10)
        end
    end
end

local function hintShown()
    return Screen:isLayerOnScreen("TrainShopFirst")
end

-- The newspaper with the barn's photo, which the post brings after the
-- second purchase: a click on it (at its top left, over a bare stretch of
-- the barn's wall) puts it down.
local newspaperRead = false
function readNewspaperIfShown()
    if postStoryPlaying == "NewspaperBarn" then
        wait(5)
        clickUntil("the newspaper put down", 250, 600, function() return postStoryPlaying == nil end, 20)
        await("the page after the newspaper", atRest(1), 20)
        newspaperRead = true
        say("the newspaper read")
    end
end

-- Out through the barn's open door into the garden, and back in through the
-- farmhouse.
local function gardenAndBack()
    wait(2)
    click(560, 400)
    await("the garden", function() return Screen:isLayerOnScreen("Garden") and atRest(1)() end, 30)
    wait(5)
    say("the garden")
    click(190, 428)
    await("the barn", function() return Screen:isLayerOnScreen("Hall") and atRest(1)() end, 30)
    wait(3)
    say("back in the barn")
end

local function road()
    -- The load screen leads into the main menu over the barn.
    click(512, 384)
    await("the main menu", atRest(3), 30)
    say("the main menu")

    -- PLAY: the barn greets the new player; the skip at the top asks, and
    -- YES ends the greeting.
    click(880, 70)
    await("the greeting", function() return shopTutorialStep ~= nil end, 20)
    wait(1.5)
    clickUntil("the skip's question", 514, 738, function() return shopTutorialStep == "Tutorial-Skip" end, 10)
    wait(1)
    clickUntil("the greeting's end", 531, 460, function() return shopTutorialStep == nil end, 10)
    say("the greeting skipped")

    -- The shop's hint at its PLAY button and the farm's day, in the order
    -- the game's clock brings them: the hint's button puts the hint away,
    -- the farm's day's skip button ends it.
    local hintRead, farmDaySkipped = false, false
    while not (hintRead and farmDaySkipped) do
        await("the shop's hint or the farm's day", function() return hintShown() or farmStoryPlaying end, 30)
        if farmStoryPlaying then
            wait(1.5)
            click(940, 738)
            await("the shop's page", function() return not farmStoryPlaying and atRest(1)() end, 30)
            farmDaySkipped = true
        else
            wait(1)
            clickUntil("the shop's hint put away", 711, 310, function() return not hintShown() end, 10)
            hintRead = true
        end
    end
    say("the shop's hint read and the farm's day skipped")

    -- A purchase for the barn, then the first level behind the shop's PLAY.
    buyNext()
    await("the page after the purchase", atRest(1), 30)
    say("a purchase bought")
    wait(2)
    click(900, 160)
    await("the level", function() return Screen:isLayerOnScreen("ISpyField") and not Changing() end, 30)
    findAll(ISpyFieldWidget(), function() return not Screen:isLayerOnScreen("ISpyStatistic") end, true, 200)
    say("the level won")
    wait(6)
    clickUntil("the main menu after the level", 668, 58, atRest(3), 40)
    say("back in the main menu")

    -- The next visit: the level's money, and a letter in the post with
    -- coins; a click opens it and its CLOSE folds it away.
    click(880, 70)
    await("the letter", function() return postStoryPlaying == "LetterFromAunt" end, 40)
    clickUntil("the letter opened", 950, 678, function() return ShopState() ~= 1 end, 20)
    wait(3)
    clickUntil("the letter closed", 652, 241, function() return postStoryPlaying == nil end, 20)
    await("the page after the letter", atRest(1), 20)
    say("the letter read")

    -- Every purchase of the catalogue, bought with the mouse page after
    -- page (the post's newspaper read on the way). The fourth of each page
    -- brings its little game, played to its end by clicking its items; the
    -- first one's end is followed by a walk out into the garden and back.
    -- The twentieth plays the credits.
    local games = {[4] = "Nails", [8] = "Leafs", [12] = "Paint", [16] = "Moles"}
    while bought < 20 do
        wait(1)
        readNewspaperIfShown()
        buyNext()
        local game = games[bought]
        if game then
            local waited = 0
            while ShopState() ~= 5 do
                if waited > 40 then
                    error("the little game " .. game, 0)
                end
                wait(0.2)
                waited = waited + 0.2
                readNewspaperIfShown()
            end
            say("the little game " .. game)
            wait(3)
            if bought == 4 then
                -- MENU, once its dialog has put it in place, leaves it for
                -- the main menu, and PLAY there leads back into it.
                clickUntil("the main menu during the little game", 290, 711, atRest(3), 120)
                say("the main menu during the little game " .. game)
                -- Linda's first word in the main menu: its OK puts it away.
                wait(2)
                if shopTutorialStep ~= nil then
                    clickUntil("Linda's word put away", 568, 370, function() return shopTutorialStep == nil end, 20)
                end
                -- PLAY brings the shop, and the purchase's little game
                -- starts again a moment later.
                clickUntil("the shop again", 880, 70, function() return ShopState() ~= 3 end, 20)
                await("the little game again", function() return ShopState() == 5 end, 30)
                say("back in the little game " .. game)
                wait(2)
            end
            findAll(ShopWidget(), function() return ShopState() == 5 end, false, 300)
            await("the page after the little game " .. game, atRest(1), 60)
            say("the little game " .. game .. " played")
            if Screen:isLayerOnScreen("Garden") then
                -- The garden's game leaves the player out of doors: the
                -- farmhouse leads back in to the shop's page.
                wait(2)
                clickUntil("the barn after the garden's game", 190, 428,
                           function() return Screen:isLayerOnScreen("Hall") and atRest(1)() end, 30)
            end
            if bought == 4 then
                gardenAndBack()
            end
        elseif bought < 20 then
            local waited = 0
            while not atRest(1)() do
                if waited > 30 then
                    error("the page after purchase " .. bought, 0)
                end
                wait(0.2)
                waited = waited + 0.2
                readNewspaperIfShown()
            end
        end
    end
    say("all twenty purchases bought")
    await("the credits", function() return Screen:isLayerOnScreen("Credits") and not Changing() end, 40)
    wait(5)
    say("the credits")
    -- At the game's end a click on them returns to the barn with the
    -- shop, whose MENU leads to the main menu.
    clickUntil("the barn after the credits", 512, 384,
               function() return Screen:isLayerOnScreen("Hall") and atRest(1)() end, 60)
    say("the barn after the credits")
    wait(2)
    clickUntil("the main menu after the credits", 290, 711, atRest(3), 30)
    say("the main menu after the credits")
end

local tourEndLoad = EndLoadScreen
local loaded = false
EndLoadScreen = function()
    tourEndLoad()
    loaded = true
end

RunLuaThread(function()
    while not loaded do
        wait(0.1)
    end
    wait(1)
    local done, failure = pcall(road)
    if done then
        say("done")
    else
        say("gave up: " .. tostring(failure))
    end
    StopApplication()
end)
