#pragma once
// An event with one bool argument that scenes (persistent listeners) and code (runtime listeners) can both
// subscribe to: a switch's new state, for example.

#include "platform/ui/events/Action.h"

class EventBool : public engine::ui::Action<bool> {};
