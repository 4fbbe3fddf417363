-- The video scene's handler: the skip button fades the scene's sound out
-- and goes back to the main menu once it has faded; the scene's own end
-- goes back at once.
function LeaveMoviePlayer()
    GUI:getLayer("MoviePlayer"):getWidget("MoviePlayerWidget"):AcceptMessage(Message("Stop"))
    ChangeScreen("MainMenu")
end

function MoviePlayerHandler(message)
    if message:is("Layer", "Init") then
        print("Orchavel demo: the video scene plays; the skip button above the picture ends it")
    elseif message:is("SkipButton", "press") then
        GUI:getLayer("MoviePlayer"):getWidget("MoviePlayerWidget"):AcceptMessage(Message("StartFade"))
        RunLuaThread(function()
            Thread():Wait(0.5)
            LeaveMoviePlayer()
        end)
    elseif message:is("FinishMovie") then
        print("Orchavel demo: the video scene is over")
        LeaveMoviePlayer()
    end
end
