// What the window shows after the driver, status and security queries.
#include "ui/WavenestMain.h"

// The driver report: the start-up verdict in the status line.
void WavenestFrame::OnWlanInfoResult(const std::string&, const std::string&, int) {}

// The hosted network's status: the hotspot label, Stop and Details, the clients' MACs.
void WavenestFrame::OnWlanStatusResult(const std::string&, const std::string&, int) {}

// The security settings: the key, and Stop once a hotspot runs.
void WavenestFrame::OnWlanSecurityResult(const std::string&, const std::string&, int) {}
