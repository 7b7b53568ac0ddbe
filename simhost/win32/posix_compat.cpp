// The POSIX calls of posix_compat.h on Windows.
#include <windows.h>

#include <io.h>

#include <cwchar>
#include <string>

#undef rename

namespace {

std::wstring Wide(const char* text) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
    out.resize(static_cast<std::size_t>(n - 1));
    return out;
}

}  // namespace

extern "C" int flock(int fd, int operation) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) return -1;
    OVERLAPPED whole{};
    if (operation & 8) return UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &whole) ? 0 : -1;
    DWORD flags = (operation & 2) ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    if (operation & 4) flags |= LOCKFILE_FAIL_IMMEDIATELY;
    return LockFileEx(handle, flags, 0, MAXDWORD, MAXDWORD, &whole) ? 0 : -1;
}

extern "C" int fsync(int fd) { return _commit(fd); }

extern "C" int simhost_rename_replacing(const char* from, const char* to) {
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : -1;
}
