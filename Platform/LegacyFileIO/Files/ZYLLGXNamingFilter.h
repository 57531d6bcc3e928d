// The naming filter of the previous generation's file library: from the
// title of a model, the names its file may carry on this system.
//
// A title is read up to its first zero byte and at most ZYLLGXTitleLength
// bytes; its trailing blanks are dropped (n bytes remain). The filter gives
// two candidates of n bytes each, written one after the other into the
// caller's 2 x ZYLLGXNameSize bytes, each padded with blanks up to
// ZYLLGXTitleLength bytes and ended by a zero byte:
//   1. the title as it is;
//   2. the title in lower case, each blank replaced by '_'.
// In both, a byte that cannot stand in a file name of this system ('/', '\',
// ':', '*', '?', '"', '<', '>', '|', control bytes) becomes '_', so a
// candidate never names another folder.
//
// Returns the number of candidates: 2, or 0 (nothing written) for a null or
// blank title or a null output.
#ifndef ZYLLGXNamingFilter_h
#define ZYLLGXNamingFilter_h

constexpr int ZYLLGXTitleLength = 80;
constexpr int ZYLLGXNameSize = ZYLLGXTitleLength + 1;
constexpr int ZYLLGXCandidateCount = 2;

int ZYLLGXNamingFilter(const char* iTitle, char* oCandidates);

#endif
