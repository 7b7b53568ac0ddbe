#pragma once
// Force-included into every simulated tool source when the tools are
// cross-built as Windows programs (to run under Wine beside the Windows
// build): the few POSIX calls they use, on the Windows C runtime.
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <signal.h>
#include <stdio.h>

#ifdef __cplusplus
#include <cstdio>
#endif

#ifndef O_CLOEXEC
#define O_CLOEXEC _O_NOINHERIT
#endif
#ifndef SIGPIPE
#define SIGPIPE 13  // no such signal: ignoring it is a no-op
#endif
#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8

#ifdef __cplusplus
extern "C" {
#endif
// flock() on the file's Windows handle (LockFileEx over the whole file).
int flock(int fd, int operation);
int fsync(int fd);
// rename() that replaces an existing target, as POSIX rename does.
int simhost_rename_replacing(const char* from, const char* to);
#ifdef __cplusplus
}
namespace std {
using ::simhost_rename_replacing;
}
#endif
#define rename simhost_rename_replacing
