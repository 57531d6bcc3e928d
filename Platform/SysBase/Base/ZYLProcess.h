// Starting outside programs.
//
// ZYLStartProcess runs the program file iPath exactly as named: no shell sees
// the path or the arguments, and no PATH search is made (a path without a
// folder is taken in the current folder). iArgv is the null-terminated
// argument vector handed to the program unchanged, element 0 included.
//
// iWait 1 waits for the program's end; iWait 0 returns once it started (the
// caller does not get its end status). Programs started without waiting are
// remembered and reaped once they have ended: at every later start and by
// ZYLReapFinishedProcesses, so none is left behind as a zombie.
//
// Outputs (each may be null): oProcessId receives the process id; oResult the
// program's exit status when waited for (-1 when it ended on a signal), 0 when
// not waited for.
//
// Failures: -1 and nothing started for a null path or vector, an empty
// vector, a wait value other than 0 or 1, or a program that cannot be run
// (missing, not executable); outputs are then -1.
#ifndef ZYLProcess_h
#define ZYLProcess_h

int ZYLStartProcess(const char* iPath, const char* const* iArgv, int iWait, int* oProcessId, int* oResult);
// Reaps the programs started without waiting that have ended since; answers
// how many of them are still running. Never blocks.
int ZYLReapFinishedProcesses();

// The program hook: an in-process fake registered under a program's file
// name runs in place of the program. ZYLStartProcess hands the argument
// vector to the fake whose name equals the file-name part of iPath (the
// folder does not matter), spawns nothing, and answers 0 with the fake's
// answer as the program's status (process id 0). Tests and the program
// fakes register them; nothing is registered by default.
using ZYLProgramFake = int (*)(const char* const* iArgv);
// Registers the fake of a program name (null removes it); answers the
// previous one.
ZYLProgramFake ZYLSetProgramFake(const char* iProgramName, ZYLProgramFake iFake);
// The fake registered under a program name, or null.
ZYLProgramFake ZYLFindProgramFake(const char* iProgramName);

#endif
