// Internal to ViewerExport: reads a whole file into one buffer sized once
// from the file's length (the mesh files run to hundreds of megabytes).
#ifndef ZYLViewerFiles_h
#define ZYLViewerFiles_h

#include <cstddef>
#include <string>

// 0 and the bytes; -1 for a missing or unreadable file, one that is not a
// regular file, or one longer than iMaxBytes.
int ZYLReadWholeFile(const char* iPath, size_t iMaxBytes, std::string& oBytes);

#endif
