#pragma once
// The connection script, run from the protected working folder, and its
// answer, "conn.txt" there, read into the connection table.
#include <string>

#include "settings/working_files.h"
#include "network/connection_table.h"

namespace wavenest {

// The console script host's parameters for the connection script at
// `scriptPath`: no logo, the VBScript engine named (not taken from the
// file's association), the path quoted by the C runtime's rules.
std::string ConnectionScriptParameters(const std::string& scriptPath);

// Runs "lconn.vbs" of the working folder `dataFolder` (which ends with a
// separator) under the system's console script host, in that folder so its
// "conn.txt" lands there, and waits for it (RunSystemTool, with `pauseMs`).
// Nothing is run unless the folder and the script pass the protected
// folder's check. The script's exit code, -1 when it did not run.
int RunConnectionScript(const std::string& dataFolder, int pauseMs);

// Rebuilds the table from dataFolder + "conn.txt" (dataFolder ends with a
// separator), read in the system's ANSI code page. False, with the table
// left as it was, when there is no such file, it cannot be read, or the folder
// or the file fails the protected folder's check (nothing there is read
// then); the script may not have run, and the earlier list is better than none.
bool LoadConnectionFile(const std::string& dataFolder, ConnectionTable& table);

}  // namespace wavenest
