#pragma once
// Chief header of the engine core: log, timer, process helpers and the text,
// number, byte and XML utilities.
#include "Core/Log.h"
#include "Core/MemoryReader.h"
#include "Core/MemoryWriter.h"
#include "Core/Process.h"
#include "Core/StringUtils.h"
#include "Core/Timer.h"
#include "Core/Utf8.h"
#include "Core/Wildcard.h"
#include "Core/XmlDocument.h"
#include "Core/XmlUtils.h"
