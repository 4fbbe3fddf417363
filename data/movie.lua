-- The movie layer's handler: the movie player tells it how the cut-scene
-- goes; once the end photo has flown in, the main menu comes back.
function MovieHandler(message)
    if message:is("Layer", "Init") then
        print("Orchavel demo: movie shown")
    elseif message:is("NextScene") then
        print("Orchavel demo: the movie " .. message:getData() .. " goes on with scene " .. message:getIntegerParam())
    elseif message:is("Finished") then
        print("Orchavel demo: the movie " .. message:getData() .. " finished; its photo flies in")
    elseif message:is("EndSkipMult") then
        local movie = GUI:getLayer("Movie"):getWidget("DemoMovie")
        movie:AcceptMessage(Message("ReleaseResource"))
        ChangeScreen("MainMenu")
        Sound:PlayTrack("MenuMusic", true, 1)
    end
end
