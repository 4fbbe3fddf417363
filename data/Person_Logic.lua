-- What every person on the farm does between tasks; it grows with the characters.

-- The dog. It asks for something to do whenever its queue runs dry, in the
-- scene the player is looking at; each turn takes the next of these.
local dogTurn = 0
local dogTurns = {
    function() Dog_RunRandomWalking(2) end,
    function()
        Dog_PlayAnim("Dog_Laet", 1.0, 2, false)
        Dog_RunRandomWalking(1)
    end,
    function()
        Dog_PlayAnim("Dog_ToDig", 1.0, 1, false)
        Dog_PlayAnim("Dog_Dig", 1.0, 3, false)
        Dog_PlayAnim("Dog_FromDig", 1.0, 1, false)
    end,
    function() Dog_RunRandomWalking(3) end,
    function()
        Dog_PlayAnim("Dog_Sit", 1.0, 1, false)
        Dog_PlayAnim("Dog_Lay", 1.0, 1, false)
        Dog_PlayAnim("Dog_Sleep", 1.0, 3, false)
        Dog_PlayAnim("Dog_FromSleep", 1.0, 1, false)
        Dog_PlayReversedAnim("Dog_Lay", 1.0, 1, false)
        Dog_PlayReversedAnim("Dog_Sit", 1.0, 1, false)
    end,
}

-- The dog of the scene on the screen becomes the scripts' dog, as the dog
-- tells the hall while it is shown and the garden otherwise.
local function SelectDogsScene()
    if Screen:isLayerOnScreen("Hall") then
        SelectHall()
    else
        SelectGarden()
    end
end

function Dog_Logic()
    SelectDogsScene()
    dogTurn = dogTurn % #dogTurns + 1
    dogTurns[dogTurn]()
end

function Dog_RandomWalking()
    SelectDogsScene()
    Dog_RunRandomWalking(1)
end

function Dog_ISpy_Logic()
    Dog_PlayAnim("Dog_Sitting", 1.0, 4, false)
end

function Dog_Dialog_Action()
    Dog_PlayAnim("Dog_Sitting", 1.0, 4, false)
end

-- A click on the dog: it barks.
function ClickOnDog()
    SelectDogsScene()
    Dog_FastFinishCurrentBehav()
    Dog_PlayAnim("Dog_Laet", 1.0, 1, false)
end

-- Where the dog sits in front of its kennel in each scene, x, y and the
-- direction it faces. A global table, where the checks of the demo's maps
-- find it.
Dog_Spots = {
    hall = { kennel = {290, 163, 1} },
    garden = { kennel = {355, 170, 1} },
}

-- The rain: the dog runs to its kennel and sits there until it stops.
function Dog_GoInKennel(inside)
    SelectDogsScene()
    local spot = Screen:isLayerOnScreen("Hall") and Dog_Spots.hall.kennel or Dog_Spots.garden.kennel
    Dog_WalkTo(IPoint(spot[1], spot[2]), spot[3], 1.0, true)
    Dog_PlayAnim("Dog_Sit", 1.0, 1, false)
    Dog_PlayAnim("Dog_Sitting", 1.0, 12, false)
    Dog_PlayReversedAnim("Dog_Sit", 1.0, 1, false)
end

-- A click on a person or the dog while a little game is played among them
-- (the scene's hidden-object mode): the click belongs to the game, so they
-- go on with what they do and say nothing over the player's search.
function ClickInISpy(click)
end
