#pragma once
// The system seam's security facts: the system's random source, and who may
// write a folder or file. Win32: system_security_win32.cpp; the simulated
// host: simhost/seam/system_security_simhost.cpp.
#include <cstddef>
#include <string>

namespace wavenest {

// Fills `buffer` with `size` bytes from the system's cryptographic random
// source. False (the buffer's content then undefined) when the source failed.
bool FillWithSystemRandom(unsigned char* buffer, std::size_t size);

// True when someone other than the administrators, SYSTEM, TrustedInstaller
// (and CREATOR OWNER, which stands for no one on the object itself) may
// change the file or folder at `path` (UTF-8): its owner is another, or its
// access list lets another write, append, delete or change its rights; also
// when it has no access list (everyone may), or when that cannot be read,
// since what cannot be checked is not trusted. Deny entries are not counted:
// they only ever make this answer too careful.
bool WritableByOthers(const std::string& path);

}  // namespace wavenest
