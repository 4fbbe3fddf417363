-- The shop's layer: the main menu, the shop's page and the design strip over
-- the barn. The buttons on the shop's panels report their presses to the top
-- layer's handler, and this one turns them into the shop's flow messages; the
-- shop's own hand-shakes (its panels' arrivals) go to the shop directly.

function ShopWidget()
    return GUI:getLayer("Shop"):getWidget("Shop")
end

function TellShop(name, data)
    ShopWidget():AcceptMessage(Message(name, data or ""))
end

-- The presses that are one of the shop's flow messages as they are.
local shopPresses = {
    Play = "FromMainMenuToShop",
    Design = "StartDesignMode",
    Back = "BackButtonPress",
    Menu = "FromShopToMainMenu",
    Eye = "StartEyeMode",
}

-- The buttons of the tutorial's steps are named after the shop's messages
-- they send (Tutorial_Shop.xml): the next hello text, closing a step, and
-- the skip question's yes.
local tutorialPresses = {
    ShowHelloTrain2 = true,
    ShowHelloTrain3 = true,
    HideTrain = true,
    SkipHelloTrainYes = true,
}

-- The shop's tutorial names the step it shows as each one begins, and the
-- last when it ends (Tutorial_Shop.xml); the demo's stories wait while a
-- step shows.
shopTutorialStep = nil

function ShopTutorialShown(step)
    shopTutorialStep = step
end

function ShopTutorialHidden()
    shopTutorialStep = nil
end

-- The help page is shown by one press of "Hint" and put away by the next;
-- the shop puts it away itself at a press of its own (a slot, the strip)
-- and at a story, so the page's state is the shop's to tell.
function ShopHelpShown()
    return ShopWidget():QueryState(Message("GetHelpMode")):getIntegerParam() == 1
end

-- The help page itself: the layer's help window, drawn under the shop,
-- darkens the scene and says in its hint boxes what the page and the
-- panels do, while the shop holds still. The shop keeps deciding when the
-- page goes (HINT again, a press of its own, a story), so the window
-- follows the shop's help mode: once it ends, the hint boxes shrink away
-- and the window goes with them.
function ShopHelpWindow()
    return GUI:getLayer("Shop"):getWidget("ShopHelp")
end

-- The hint boxes' time to shrink away.
local shopHelpBoxesHide = 0.3
shopHelpPageShown = false

function ShowShopHelpPage()
    local help = ShopHelpWindow()
    help:setVisible(true)
    help:AcceptMessage(Message("Init"))
    if shopHelpPageShown then
        return
    end
    shopHelpPageShown = true
    RunLuaThread(function()
        repeat
            while ShopHelpShown() do
                Thread():Wait(0)
            end
            ShopHelpWindow():AcceptMessage(Message("Hide"))
            Thread():Wait(shopHelpBoxesHide)
        until not ShopHelpShown()
        shopHelpPageShown = false
        -- Hidden, it takes none of the clicks the shop leaves to the scene.
        ShopHelpWindow():setVisible(false)
    end)
end

-- The first main menu, and every return to it from a level: the shop's menu
-- panels slide in over the barn.
function ShowMainMenu()
    TakeUpSavedGame()
    -- The barn under the menu takes up the player's state (and an advert
    -- that a level has made due).
    if sceneUnder.Shop == "Hall" then
        GUI:getLayer("Hall"):getWidget("Hall"):AcceptMessage(Message("InitHall"))
    end
    if ShopHelpShown() then
        TellShop("EndHelpMode")
    end
    TellShop("InitMainMenu")
    TellShop("StartMainMenuPanel")
end

-- The shop's state as its query answers it: 1 the page, 2 the design strip,
-- 3 the main menu, 0 while it is busy otherwise.
function ShopState()
    return ShopWidget():QueryState(Message("GetState")):getIntegerParam()
end

-- The demo's cut-scene story: on the first visit to the shop, once the
-- player has had a few seconds with the page, the farm's day plays under the
-- shop as a story of the kind "mult". Its skip button ends it early, else it
-- ends after one day; either way the barn returns.
farmStoryShown = false
farmStoryPlaying = false

-- Only over the page, and not while the screen changes, the help page or a
-- hint of the tutorial shows, or a button is held: a player busy with the
-- designs or the strip, or reading, is not interrupted, and a click begun
-- ends where it began (the cut-scene's cover would take its release).
function FarmStoryMayStart()
    return not Changing() and Screen:getMainLayerName() == "Shop" and ShopState() == 1 and not shopTutorialStep
        and not ShopHelpShown() and not IsMouseButtonDown()
end

-- How long the page must have been quiet: a click just finished has its
-- press delivered in the next frame and its panels on the move for half a
-- second, all the while over the page.
local farmStoryQuiet = 1

function StartFarmStoryLater()
    if farmStoryShown then
        return
    end
    farmStoryShown = true
    RunLuaThread(function()
        Thread():Wait(8)
        local quiet = 0
        while quiet < farmStoryQuiet do
            Thread():Wait(0.1)
            quiet = FarmStoryMayStart() and quiet + 0.1 or 0
        end
        local p = VariableSet()
        p:setString("Layer1", "Mult")
        p:setString("Layer2", "Shop")
        p:setString("OnPushLayers", "PlayFarmStory")
        kernel:addController(controlFactory:Create("CrossFade", p))
    end)
end

function PlayFarmStory()
    local story = Message("HistoryInfo")
    story:getVariables():setString("nameHistory", "FarmDay")
    story:getVariables():setString("typeHistory", "mult")
    ShopWidget():AcceptMessage(story)
    local mult = GUI:getLayer("Mult"):getWidget("FarmMult")
    mult:AcceptMessage(Message("Upload"))
    mult:AcceptMessage(Message("Reset"))
    mult:AcceptMessage(Message("Play"))
    farmStoryPlaying = true
    RunLuaThread(function()
        Thread():Wait(18)
        if farmStoryPlaying then
            TellShop("EndHistoryMode")
        end
    end)
end

-- A new player's first visit to the shop's page: a hint window points at
-- its PLAY button, once the page has come in and the barn has greeted the
-- player with the shop's tutorial, and that is over. Each player sees it
-- once.
shopHintWaiting = false

function ShowShopHintLater()
    if shopHintWaiting or gameInfo:HintWasShowed("ShopFirstVisit") then
        return
    end
    shopHintWaiting = true
    RunLuaThread(function()
        repeat
            Thread():Wait(0.5)
        until not Changing() and Screen:getMainLayerName() == "Shop" and ShopState() == 1
            and not gameInfo:getBool("NeedTutorial") and not shopTutorialStep
        shopHintWaiting = false
        gameInfo:ShowHint("ShopFirstVisit")
        ShowTrainWindow("TrainShopFirst")
    end)
end

-- The shop calls this (history.lua) when the story ends or is skipped.
function EndFarmStory()
    farmStoryPlaying = false
    ChangeScreen("Shop")
end

-- The shop asks for it when the player comes into the shop with a new
-- purchase's little game waiting: after a restart, or back from the main
-- menu that MENU opened during the game. The shop is shown; the little game
-- starts again a moment later, as the purchase brought it (CheckMiniGame).
function TalkNewPurchase()
    print("Orchavel demo: a new purchase waits for its little game")
    miniGameDue = false
end

-- The fourth new purchase of every page brings a little game: the hall
-- counts the purchases bought before it (3, 7, 11 and 15; "ShowMinigameNow"),
-- puts the shop's panels away and, once the purchase has arrived, the vevez
-- game plays the level of that count, in the barn or, for the leaves, out in
-- the garden. The level's dialog opens it, its end brings the panel in, and
-- the game ends through "AfterVevezISpy" (VevezISpy_Logic.lua), which the
-- barn calls; out in the garden the demo calls it itself once the shop has
-- left the game. The twentieth and last purchase (19 before it) ends the
-- game with the credits.
miniGameDue = false
vevezLevels = {
    [3] = {name = "Nails", layer = "Hall"},
    [7] = {name = "Leafs", layer = "Garden"},
    [11] = {name = "Paint", layer = "Hall"},
    [15] = {name = "Moles", layer = "Hall"},
}
local shopInVevez = 5

-- A little game is being played (the vevez game's turn of the shop).
function LittleGamePlaying()
    return ShopState() == shopInVevez
end

-- The garden's game whose end the demo waits for, nil when none.
local gardenGameWatched = nil

function StartVevezLevel(name, layer)
    local start = Message("StartVevezISpy")
    start:getVariables():setString("nameHistory", name)
    start:getVariables():setString("layer", layer)
    ShopWidget():AcceptMessage(start)
    if layer ~= "Garden" or gardenGameWatched == name then
        return
    end
    -- Its end is the level won (the vevez game marks it played) and the
    -- shop out of the game; MENU in between leaves the game unfinished, and
    -- it starts again when the player comes back.
    gardenGameWatched = name
    RunLuaThread(function()
        while not gameInfo:GameShowed(name) or LittleGamePlaying() do
            Thread():Wait(0.5)
        end
        gardenGameWatched = nil
        AfterVevezISpy(Message(name))
    end)
end

-- The key T: the tools lying about the barn, a level no purchase brings.
function PlayToolsLevel()
    sceneUnder.Shop = "Hall"
    ChangeScreen("Shop", "StartToolsLevel")
end

function StartToolsLevel()
    RunLuaThread(function()
        if ShopState() == 3 then
            TellShop("FromMainMenuToShop")
        end
        Thread():Wait(2)
        StartVevezLevel("Tools", "Hall")
    end)
end

function CheckMiniGame()
    local number = gameInfo:getLocalInt("ShowMinigameNow", 0)
    if number == 0 and not miniGameDue and ShopState() == 1 then
        -- With no little game waiting, the page is the one of the player's
        -- garden iteration: the shop turns it when the last page's four are
        -- bought (its little game's end has turned it already, and the shop
        -- goes no further).
        TellShop("UploadResourses")
    end
    -- In the main menu the way into the shop takes care of it.
    if miniGameDue or number == 0 or ShopState() == 3 then
        return
    end
    miniGameDue = true
    if number == 19 then
        -- The last purchase ends the game: once it has arrived the credits
        -- play, and they return to the barn.
        RunLuaThread(function()
            Thread():Wait(2)
            miniGameDue = false
            ChangeScreen("Credits")
        end)
        return
    end
    local level = vevezLevels[number]
    if not level then
        return
    end
    RunLuaThread(function()
        Thread():Wait(2)
        GoToSceneOf(level.layer)
        StartVevezLevel(level.name, level.layer)
    end)
end

-- The player walks to the scene a little game plays in (out to the garden
-- for the leaves), the shop with him, and the game waits until that scene
-- is the one shown and stays so: a walk asked for while the screen changes
-- is not taken, and the player may have walked off meanwhile, so it is
-- asked again.
function GoToSceneOf(scene)
    local steady = 0
    while steady < 2 do
        Thread():Wait(0.25)
        if ScreenChanging() then
            steady = 0
        elseif Screen:isLayerOnScreen(scene) then
            steady = steady + 1
        else
            steady = 0
            ChangeScene(scene, "Show" .. scene)
        end
    end
end

-- The demo's post: after the first level a letter from the aunt, with 100
-- coins for the barn, arrives on the shop's page; after the second purchase
-- the newspaper comes with a photo of the barn. Each comes once, when the
-- page is at rest and no other story plays, one at a time.
postStories = {
    {name = "LetterFromAunt", type = "letter", money = 100,
     due = function() return gameInfo:getLocalInt("AbsoluteLevelNumber", 0) >= 1 end},
    {name = "NewspaperBarn", type = "newspaper",
     due = function() return gameInfo:GetNumberOfPurchase() >= 2 end},
}
postStoryPlaying = nil

function CheckPost()
    if postStoryPlaying or farmStoryPlaying or shopTutorialStep or Changing()
        or not Screen:isLayerOnScreen("Shop") or ShopState() ~= 1 or ShopHelpShown() then
        return
    end
    for _, story in ipairs(postStories) do
        if gameInfo:HistoryWasNotShow(story.name) and story.due() then
            postStoryPlaying = story.name
            local info = Message("HistoryInfo")
            info:getVariables():setString("nameHistory", story.name)
            info:getVariables():setString("typeHistory", story.type)
            if story.money then
                info:getVariables():setInt("Money", story.money)
            end
            ShopWidget():AcceptMessage(info)
            return
        end
    end
end

-- The player has put the newspaper down: the farmer, who read his own
-- meanwhile, folds it away too and goes back to his day.
function NewsPaperClose(name)
    SelectHall()
    local farmer = GetPers("Radur")
    if farmer ~= nil and (farmer:GetState() == "Newspaper" or farmer:GetState() == "ReadNewspaper") then
        LP_FastFinishCurrentBehav()
    end
end

-- A letter read and folded away (the barn calls this as it closes): the
-- farmer says what he makes of it.
local letterTalks = {LetterFromAunt = "RadurLetterFromAunt", LetterFromMiller = "RadurLetterFromMiller"}

function AfterLetterFunc(name)
    local talk = letterTalks[name]
    if talk ~= nil then
        SelectHall()
        LP_AddTalkAction(0.0, talk, true)
    end
end

-- The shop calls this (history.lua) when a story of the post has ended.
function EndPostStory(name)
    if postStoryPlaying == name then
        postStoryPlaying = nil
    end
end

-- A pick of the developer's tutorial list (F7 in developer mode): that step
-- of the shop's tutorial starts at once.
function OnTutorialListPick(step)
    TellShop("OnClickTutorialList", step)
end

function ShopHandler(message)
    local name = message:getPublisher()
    if message:is("Layer", "Init") then
        print("Orchavel demo: the shop; Play leads in, Design opens the strip, Menu returns")
        if not shopHelpPageShown then
            ShopHelpWindow():setVisible(false)
        end
    elseif message:is("Layer", "Deinit") then
        -- The shop keeps its state for the next visit.
    elseif message:is("Tick") then
        -- The start script's clock: the demo's stand-in for the little games
        -- looks in on it.
        CheckMiniGame()
        CheckPost()
    elseif message:getData() == "press" then
        -- The help page holds the shop still while it shows: any other
        -- button puts it away first, as HINT again would, so that the panels
        -- the button sends off arrive.
        if name ~= "Hint" and ShopHelpShown() then
            TellShop("EndHelpMode")
        end
        if tutorialPresses[name] then
            TellShop(name)
        elseif name == "TutSkipBtn" then
            -- The tutorial's skip button: the shop asks whether to skip.
            TellShop(name, "press")
        elseif shopPresses[name] then
            TellShop(shopPresses[name])
            if name == "Play" then
                StartFarmStoryLater()
                ShowShopHintLater()
            end
        elseif name == "Hint" then
            if ShopHelpShown() then
                TellShop("EndHelpMode")
            else
                TellShop("HelpMode")
                ShowShopHelpPage()
            end
        elseif name == "HelpWindow" then
            -- A click beside the panels, which the shop left to the scene
            -- after putting the page away: the help window closes with it.
        elseif name == "StartGame" then
            TellShop("OnStartPressed")
            StartNextLevel()
        elseif name == "Demos" then
            ChangeScreen("MainMenu")
        elseif name == "Options" then
            ChangeScreen("Options")
        elseif name == "Extras" then
            -- The collector's edition's main menu panel.
            ChangeScreen("Extras")
        elseif name == "MoreGames" then
            -- The main menu's panel of the maker's other games.
            ChangeScreen("MoreGames")
        elseif name == "Done" then
            TellShop("EndHistoryMode")
        elseif name == "LetterClose" then
            -- The open letter's close button: the letter folds away.
            TellShop("CloseLetter")
        elseif name == "SkipButton" then
            -- The shop takes the skip button's press itself.
        elseif name == "AdReward" then
            -- The barn's reward button, shown while an offer declined
            -- counts down: it brings the advertising banner back.
            ShowAdvertBanner()
        else
            LuaAssert("ShopHandler: no branch for the press of " .. name)
        end
    elseif message:getData() == "down" or message:getData() == "up" then
        -- The press that follows decides.
    elseif message:is("HelpWindow", "hidden") then
        -- The help page has closed after such a click.
    elseif message:is("PushDogName") then
        -- A click on the dog asks for his name; the demo's dog keeps his own.
        print("Orchavel demo: the dog keeps his name")
    elseif message:is("Escape") or message:is("Enter") then
        -- Every Escape and Enter key comes to the top layer; the shop is led
        -- by its buttons alone and has no use for them.
    else
        LuaAssert("ShopHandler: no branch for the message " .. tostring(message))
    end
end
