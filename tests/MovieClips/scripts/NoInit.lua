function Move(obj, p)
    obj.x = 10
end
