#include "ui/my_event.h"

wxDEFINE_EVENT(myEventType, MyEvent);

wxIMPLEMENT_DYNAMIC_CLASS(MyEvent, wxEvent);

MyEvent::MyEvent(wxObject* origin) : wxEvent(0, myEventType) {
    SetEventObject(origin);
}

wxEvent* MyEvent::Clone() const {
    return new MyEvent(*this);
}
