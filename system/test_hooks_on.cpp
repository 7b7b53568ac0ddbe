// The hooks read, whatever the build's option says: compiled only into the
// Windows test program (wavenest-test-hooks.exe), never into the shipped one.
// Its object is linked ahead of the core library, so its definitions are the
// ones that program uses.
#define WAVENEST_TEST_HOOKS 1
#include "system/test_hooks.cpp"
