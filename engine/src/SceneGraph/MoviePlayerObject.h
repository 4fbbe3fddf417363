#pragma once
// Base of the objects of a movie-player clip.
class MoviePlayerObject
{
public:
    virtual ~MoviePlayerObject() = default;
};
