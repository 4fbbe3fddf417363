-- The story's logic (what happened so far, what comes next) joins the game's tasks and letters.

-- The shop calls these with the story's name when a story ends: skipped by
-- its skip button, or played to its end.
function SkipHistory(name)
    print("Orchavel demo: the story " .. name .. " skipped")
    EndPostStory(name)
    if name == "FarmDay" then
        EndFarmStory()
    end
end

function AfterHistory(name)
    print("Orchavel demo: the story " .. name .. " played to its end")
    EndPostStory(name)
    if name == "FarmDay" then
        EndFarmStory()
    end
end
