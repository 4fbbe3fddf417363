#pragma once
// The names of the stages a hidden-object level passes through. The stage
// itself is the program-wide int `LevelState` (declared with the level
// widget): the variable and this type share the name, so code writes
// `LevelState = LevelState::Playing` while `LevelState::` always finds the
// names here.
struct LevelState
{
    enum Value : int
    {
        Idle = 0,              // no level runs
        Intro = 1,             // "start level" received; the intro runs
        Playing = 2,
        Ending = 3,            // a normal level ended; the end waits for the board
        CollectorEnding = 4,   // a collector level ended; its closing dialog is next
        Finished = 5,          // the end sequence is done
        CollectorComplete = 6, // completion effect after the collector's closing dialog
        OpeningDialog = 7,
        ClosingDialog = 8,
    };
};
