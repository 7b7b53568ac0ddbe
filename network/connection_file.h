#pragma once
// The connection script's answer, "conn.txt" in the data folder, read into
// the connection table.
#include <string>

#include "settings/working_files.h"
#include "network/connection_table.h"

namespace wavenest {

// Rebuilds the table from dataFolder + "conn.txt" (dataFolder ends with a
// separator), read in the system's ANSI code page. False, with the table
// left as it was, when there is no such file or it cannot be read; the script
// may not have run, and the earlier list is better than none.
bool LoadConnectionFile(const std::string& dataFolder, ConnectionTable& table);

}  // namespace wavenest
