#include "ui/WavenestMain.h"

WavenestFrame::WavenestFrame(wxWindow* parent, wxWindowID id)
    : wxFrame(parent, id, "Wavenest") {}

WavenestFrame::~WavenestFrame() = default;
