// The progress methods of the script class "GameInfo": shown hints, games
// and stories, garden progress, scene groups, level counts, random choices.
#include "App/GameBindings.h"

// Adds the methods to the class_ object the caller passes in, by chaining def on it. The strings
// are the names scripts call, so changing one breaks the scripts that use it.
void BindGameInfoProgress(luabind::class_<GameInfo>& c)
{
    // getGardenIter is no plain read for a script either: calling it can store a new iteration and
    // set the level number back to 0.
    c.def("ShowHint", &GameInfo::ShowHint)
        .def("HintClear", &GameInfo::HintClear)
        .def("HintWasShowed", &GameInfo::HintWasShowed)
        .def("GameShowed", &GameInfo::GameShowed)
        .def("HistoryWasShow", &GameInfo::HistoryWasShow)
        .def("HistoryWasNotShow", &GameInfo::HistoryWasNotShow)
        .def("SetShowHistory", &GameInfo::SetShowHistory)
        .def("KillSomeHistory", &GameInfo::KillSomeHistory)
        .def("getRandom", &GameInfo::getRandom)
        .def("GetGardenProgress", &GameInfo::GetGardenProgress)
        .def("SetGardenProgress", &GameInfo::SetGardenProgress)
        .def("GetNumberOfPurchase", &GameInfo::GetNumberOfPurchase)
        .def("getGardenIter", &GameInfo::getGardenIter)
        .def("AddSceneInfo", &GameInfo::AddSceneInfo)
        .def("DeleteSceneInfo", &GameInfo::DeleteSceneInfo)
        .def("DeleteSceneGroup", &GameInfo::DeleteSceneGroup)
        .def("GetRandomScene", &GameInfo::GetRandomScene)
        .def("GetCostLevel", &GameInfo::GetCostLevel);
}
