-- What Linda says when the player clicks her.

local clickLines = {"Linda_Click1", "Linda_Click2"}

-- A click on her while she talks cuts her short; else she answers.
function LindaOnClick(message)
    local linda = GetPers("Linda")
    if linda == nil then
        return
    end
    if linda:IsTalk() then
        linda:AcceptMessage(Message("SkipCurrentPhrase"))
        return
    end
    linda:AddTalkText(clickLines[math.random(#clickLines)])
end
