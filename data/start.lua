-- The demo's start script: runs after the preload (Preload_Start.lua) and the
-- logic scripts, and keeps the game running until the window is closed
-- (Alt+F4) or a key script stops it.
-- Sixty frames a second are smooth, and a still screen then costs a fraction
-- of a core instead of one or two.
SetMaxFps(60)
-- Key N counts the game as finished for one run only (garden.lua).
if gameInfo:getName() ~= "" and gameInfo:getLocalBool("FinishedByKey", false) then
    gameInfo:setLocalBool("GameFinished", false)
    gameInfo:setLocalBool("FinishedByKey", false)
end
-- Everything has loaded: the load screen completes its bar and a click on
-- it leads on to the main menu (loadscreen.lua). The screen reads the count
-- of loaded resources once a frame: after a few frames of its own it has
-- counted the whole preload, which its log line then reports.
-- Before that, the pictures of the screens a player goes back and forth
-- between are uploaded and kept: a screen change would otherwise give them
-- back and decode them again behind its black cover, which then stays
-- black for seconds. One group a frame, so the load screen keeps moving.
keptGroups = { "Transitions", "Common", "Hall", "Shop", "LoadScreen", "MainMenuLogo", "MoviePlayer",
    "LoadScreenAlbum", "Mult", "Garden", "ISpyLoadScreen", "ISpyDesk", "Statistic", "Dialog", "Tutorial", "Vevez",
    "Help" }
RunLuaThread(function()
    Thread():Wait(0.25)
    for _, group in ipairs(keptGroups) do
        UploadResourceGroup(group)
        Thread():Wait(0)
    end
    EndLoadScreen()
end)
-- The game's own animated cursor in place of the system one; its click
-- picture plays over everything that reacts to the mouse. The demo has no
-- option for it: it is the player's choice, kept for the farmer the first
-- main menu makes when nobody plays yet.
gameInfo:setCustomCursor(true)
print("Orchavel demo: Alt+Enter switches full screen, F and W pick a mode, K shows the widgets, M the demos' menu, S the shop, V plays the video, C the cut-scene, P the movie, I flies the interface kit in and out, D a conversation, A reports a failed check to log.htm, Alt+F4 quits")

-- Messages queued without a target go to the top layer's handler.
RunLuaThread(function()
    while true do
        Thread():Wait(0.5)
        messageManager:putMessage(Message("Tick"))
    end
end)

-- The barn's fittings come to life under the menu (hall.lua).
RunLuaThread(HallDemoLife)

heartbeat = 0
RunLuaThread(function()
    while true do
        Thread():Wait(5)
        heartbeat = heartbeat + 1
        print("Orchavel demo: running for " .. (heartbeat * 5) .. " s")
    end
end)
