#pragma once
// The machine's display language: the tools print their texts in it, as
// Windows' own tools do. English (the default), French and Polish.
#include <string>
#include <string_view>

#include "simhost/machine.h"

namespace simhost {

// The language tags `simhost set DIR displayLanguage` takes.
bool IsKnownDisplayLanguage(const std::string& tag);

// Chosen by a tool once it has read its machine (a tool process answers one
// command line).
void UseDisplayLanguage(const Json& machine);

// The text in the display language; English when no rendering is known.
std::string Say(std::string_view english);

// The system's message for an error code in English, as FormatMessage gives
// it without its line end; nothing for a code the simulation does not know.
const char* EnglishSystemMessage(unsigned code);

// That message in `machine`'s display language; empty for an unknown code.
std::string SystemMessage(const Json& machine, unsigned code);

}  // namespace simhost
