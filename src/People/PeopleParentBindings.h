#pragma once
// The script class "PeopleParent": the operations scripts call on a person.
// Those that are virtual run the character's own version.
#include <luabind/scope.hpp>

luabind::scope PeopleParentClass();
