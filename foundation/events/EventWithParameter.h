#pragma once
// Response lists that take one argument, configured on scene objects (see GameEventListener).

#include <string>

#include "platform/ui/events/Action.h"

class EventWithIntParameter : public engine::ui::Action<int> {};

class EventWithFloatParameter : public engine::ui::Action<float> {};

class EventWithStringParameter : public engine::ui::Action<const std::string&> {};

class EventWithBoolParameter : public engine::ui::Action<bool> {};
