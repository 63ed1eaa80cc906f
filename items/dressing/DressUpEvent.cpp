#include "items/dressing/DressUpEvent.h"

#include <algorithm>

#include "items/dressing/DressUpEventListener.h"

void DressUpEvent::Rise(const std::string& text) {
  // From the last registered to the first, so a listener may unregister itself while it hears.
  for (std::size_t i = listeners.size(); i-- > 0;)
    if (i < listeners.size()) listeners[i]->OnEventRaised(text);
}

void DressUpEvent::RegisterListener(DressUpEventListener& listener) { listeners.push_back(&listener); }

void DressUpEvent::UnregisterListener(DressUpEventListener& listener) {
  std::erase(listeners, &listener);
}
