#pragma once
// The program's own notification event. The main window sends one to itself
// at the end of its construction; its handler does nothing.
#include <wx/event.h>
#include <wx/string.h>

class MyEvent : public wxEvent {
public:
    // The sender becomes the event's origin; the window id is always 0.
    explicit MyEvent(wxObject* origin = nullptr);

    wxEvent* Clone() const override;

    wxString text1;
    wxString text2;
    wxString text3;

private:
    wxDECLARE_DYNAMIC_CLASS(MyEvent);
};

// A fresh event type, drawn when the program's static data is set up.
wxDECLARE_EVENT(myEventType, MyEvent);

typedef void (wxEvtHandler::*MyEventFunction)(MyEvent&);
#define MyEventHandler(func) wxEVENT_HANDLER_CAST(MyEventFunction, func)
#define EVT_MY_EVENT(func) wx__DECLARE_EVT0(myEventType, MyEventHandler(func))
