// The operating system the process runs on, and the print of the current
// call stack (a diagnostic: it changes nothing and never fails the caller).
#ifndef ZYLSystemInfo_h
#define ZYLSystemInfo_h

#include <cstdio>
#include <string>
#include <vector>

// Operating-system codes.
constexpr int ZYLOSUnknown = 0;
constexpr int ZYLOSUnix = 1;     // Linux and the other Unix systems
constexpr int ZYLOSMac = 2;
constexpr int ZYLOSWindows = 6;

// iWhat 0 asks for the code of the system (ZYLOS...); any other query
// answers -1.
int ZYLGetOperatingSystem(int iWhat);
// Tests: the code that ZYLGetOperatingSystem(0) answers instead of the real
// one; a negative value restores the real one. Answers the previous setting
// (-1 when none).
int ZYLSetOperatingSystemForTests(int iCode);

// Writes the current call stack, innermost first, to iOutput (standard error
// when null); answers the number of frames written.
int ZYLStackTrace(std::FILE* iOutput = nullptr);

// The current call stack as texts, innermost first (this function's own
// frame left out): each frame's function name, demangled, when the symbol
// is known, else the raw symbol text. Empty when the stack cannot be read.
std::vector<std::string> ZYLStackFrames();

#endif
