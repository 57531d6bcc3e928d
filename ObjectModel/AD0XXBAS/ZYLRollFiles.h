// The files that the session's roll writes into its roll folder, and their
// deletion. The roll names each document's file "DOC<n>.<type>" (n a
// number from 2 on, written without leading zero) and the starter
// document's "DOC1.starter"; any other entry of the folder belongs to
// someone else and stays.
//
// Failures: a folder that cannot be read deletes nothing (-1); a roll file
// that cannot be deleted is traced and left.
#ifndef ZYLRollFiles_h
#define ZYLRollFiles_h

inline constexpr const char* ZYLRollFilePrefix = "DOC";
// The starter document's type and its roll file's number.
inline constexpr const char* ZYLRollStarterType = "starter";
inline constexpr int ZYLRollStarterNumber = 1;

// 1 when the file name (no folder) is one that the roll writes, else 0.
int ZYLIsRollFileName(const char* iFileName);
// Deletes the regular files of the folder whose names the roll writes; 0, or
// -1 when the folder cannot be read.
int ZYLDeleteRollFiles(const char* iFolder);

#endif
