// The ProeConverter program as a library call: checks the environment and the
// switches (-i, -o, -d, -c, -cache, -l; -h for the usage), then runs the part,
// assembly or command-file flow, printing every message on oMessages.
// Answers the exit code: 0, 1, -46 (the part could not be retrieved) or -11
// (the connection failed while retrieving it); the shell sees the last two as
// 210 and 245. A command file stopped early (too many lines that are not
// parts, a lost connection, an output it could not make) answers 1; lines
// merely skipped keep 0. A session once started is always ended.
#ifndef ZYLProEConverterProgram_h
#define ZYLProEConverterProgram_h

#include "ZYLProEContext.h"

#include <ostream>
#include <string>

int RunProeConverter(int iArgc, const char* const* iArgv, std::ostream& oMessages);

// Checks (or makes up beside iInput) the output name, with iExtension:
// 0 (given), -38 (made up), -55 (no usable file name) or a utility code.
int CheckProEOutputName(const std::string& iInput, const char* iOutput, const std::string& iExtension,
                        std::string& oOutput);
// The command-file flow's loop. 0, -35 (not opened), -58 (too many lines that
// are not parts), -11 (connection lost while a part was retrieved) or the
// code of an output check that ended it. A part conversion that lost the
// connection stops the file with 0 and sets ioContext._ConnectionLost.
int ProcessProECommandFile(ZYLProEContext& ioContext, const std::string& iPath, const char* iConfiguration);
// Model extension of a path: after the last "."; for a version suffix (a
// number other than 0, at most 15 digits) the text between the two last dots.
std::string ProEModelExtension(const std::string& iPath);

#endif
