#pragma once
// How the match's trace lines write numbers and flags: a float with its own shortest digits in the invariant
// culture ("0.3536"), a flag as "True" or "False".

#include <string>

#include "foundation/values/NumberText.h"
#include "platform/engine/Culture.h"

inline std::string TraceText(float value) { return engine::Culture::RoundTrip(NumberText::ShortestDouble(value)); }

inline const char* TraceText(bool value) { return value ? "True" : "False"; }
