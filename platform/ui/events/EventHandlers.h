#pragma once
// The events a component can take from the event system; a component implements the ones it wants.
// An event goes to the object under the pointer, or to the nearest ancestor with a handler for it; every
// enabled component of that object that implements the handler gets it.

#include "platform/ui/events/PointerEventData.h"

namespace engine::ui {

class IEventHandler {
 public:
  virtual ~IEventHandler() = default;
};

class IPointerDownHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventHandler {
 public:
  virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventHandler {
 public:
  virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
