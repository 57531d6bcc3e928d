// Path and command-line utilities shared by the two converters.
//
// Paths. Inputs may use '/' or '\' as separators; every path built here uses
// '/'. A built path holds at most ZYLConvMaxPathLength characters: a longer one
// is refused with ZYLConvPathTooLong, never cut. Nothing here changes the
// process's current directory: relative paths are resolved against it.
//
// Return codes (0 success; callers turn the others into their messages):
//   2 missing, 3 not readable, 4 directory not writable, 5 switch without value
//   or empty file name, 6 switch not found, 7 current directory unreadable,
//   8 directory cannot be entered, 9 directory cannot be created, 10 no path,
//   11 no extension, 12 path too long.
// Nothing here prints, raises or exits.
#ifndef ZYLConverterUtilities_h
#define ZYLConverterUtilities_h

#include <string>

enum {
  ZYLConvOK = 0,
  ZYLConvMissing = 2,
  ZYLConvNotReadable = 3,
  ZYLConvNotWritable = 4,
  ZYLConvNoValue = 5,
  ZYLConvNotFound = 6,
  ZYLConvNoCurrentDirectory = 7,
  ZYLConvCannotEnter = 8,
  ZYLConvCannotCreate = 9,
  ZYLConvNoPath = 10,
  ZYLConvNoExtension = 11,
  ZYLConvPathTooLong = 12
};

constexpr size_t ZYLConvMaxPathLength = 259;

// Turns every '\' of ioPath into '/'. Answers 0.
int SwapDirDelimiters(std::string& ioPath);
// Removes leading (trailing) blanks and tabs in place. Answer 0.
int TrimLeadingSpaces(std::string& ioText);
int TrimTrailingSpaces(std::string& ioText);

// Splits at the last separator into folder (no trailing separator, "/" for the
// root, empty when none) and name (empty when the path ends with a separator).
// 0, or ZYLConvPathTooLong when a part does not fit a path.
int ZYLConvSplitPath(const std::string& iPath, std::string& oDirectory, std::string& oName);

// Absolute form of ioPath (whose separators become '/'): the folder resolved
// (".." and links followed) then '/' and the name; a path ending with a
// separator gives the folder alone. The last component is always a name: never
// entered nor created. With iCreate 1 missing folders are made. oAbsolute
// holds ioPath on failure. 0, 7, 8, 12 or a code of MCADCreateDirectory.
int GetAbsolutePath(std::string& ioPath, std::string& oAbsolute, int iCreate);
// Creates every missing folder of iPath. 0, 7, 8, 9, 10 or 12.
int MCADCreateDirectory(const std::string& iPath);
// 0 when iPath exists and can be read, 2 when it does not exist, 3 otherwise.
int ValidateInputFile(const std::string& iPath);
// Checks the folder of an output file, creating it with iCreate 1.
// 0, 2, 4, 8 (the folder is a file) or a code of MCADCreateDirectory.
int ValidateOutputFile(const std::string& iPath, int iCreate);
// Appends "." and iExtension unless the text after the last "." of ioPath is
// iExtension (exact). Answers 0.
int ValidateOutputFileExtn(std::string& ioPath, const std::string& iExtension);
// The name beside iInput: its folder, its name up to the first "." and
// iExtension (a.b.prt gives a.vrp). 0 or the code of the absolute path.
int CreateOutputFileName(const std::string& iInput, const std::string& iExtension, std::string& oOutput);
// Text after the last "." of the path's name. 0, 5 (empty name) or 11.
int GetExtension(const std::string& iPath, std::string& oExtension);

// First argument after the program name equal to iSwitch (exact). 6 when none;
// with oValue, the argument after it (whatever it is; null when last: 5).
int ParseCommandLine(const char* iSwitch, int iArgc, const char* const* iArgv, const char** oValue);
// First argument after the program name that begins with '-' and equals no
// entry of the null-ended table, or null.
const char* FindUnknownSwitch(const char* const* iTable, int iArgc, const char* const* iArgv);

#endif
