// Files of the previous generation's file library: an 80-byte header, the
// file's real format and code page, then records, each written and read
// whole.
//
// Layout on disk (ours): the 80 header bytes, the real format and the code
// page as 32-bit integers low byte first, then each record as its length
// (32 bits, low byte first) followed by its bytes.
//
// Modes: "NEW" creates (or empties) the file and writes the given header,
// real format and code page; records are then appended. "SHR" opens an
// existing file for reading and gives back its header, real format and code
// page; records are then read in order.
//
// Lifetime: ZYLLGXOpen gives a new file object that ZYLLGXClose ends (and
// sets to null); a file left unclosed is closed by nothing.
//
// Failures: every call answers 0 on success, else ZYLLGXErrFile: no such
// file, a mode other than the two, a read past the end, a record whose stored
// length is not the length asked (nothing is read then, and the file stays
// at that record), a record longer than the bytes left in the file, a short
// write. Nothing throws.
#ifndef ZYLLGXFile_h
#define ZYLLGXFile_h

#include <cstddef>
#include <cstdint>

#include "ZYLFileBytes.h"

constexpr int ZYLLGXHeaderBytes = 80;
constexpr int ZYLLGXErrFile = 1;

struct ZYLLGXFile;

int ZYLLGXOpen(const char* iName, const char* iMode, ZYLLGXFile*& oFile, char ioHeader[ZYLLGXHeaderBytes],
               int& ioRealFormat, int& ioCodePage);
// Appends one record of iLength bytes (a file opened "NEW").
int ZYLLGXWrite(ZYLLGXFile* iFile, const void* iBuffer, long iLength);
// Appends one record whose bytes are iFirst's then iSecond's: the record
// ZYLLGXWrite writes for the two joined, without joining them first.
int ZYLLGXWriteTwo(ZYLLGXFile* iFile, const void* iFirst, long iFirstLength, const void* iSecond, long iSecondLength);
// A run of bytes of a record written in parts (pointer, length).
using ZYLLGXPart = ZYLBytePart;
// Appends one record whose bytes are the parts' in order, each written from
// where it lies (the record ZYLLGXWrite writes for them joined).
int ZYLLGXWriteParts(ZYLLGXFile* iFile, const ZYLLGXPart* iParts, size_t iCount);
// Reads the next record, which must hold exactly iLength bytes.
int ZYLLGXRead(ZYLLGXFile* iFile, void* oBuffer, long iLength);
// Reads the next record, which must hold exactly iFirstLength +
// iSecondLength bytes, its first bytes into oFirst and the rest into oSecond.
// A short record reads nothing; a failure inside the bytes may leave the
// buffers partly filled.
int ZYLLGXReadTwo(ZYLLGXFile* iFile, void* oFirst, long iFirstLength, void* oSecond, long iSecondLength);
// The number of bytes of the file after the current record's length field
// (ours): what a reader checks a length against before it allocates.
uint64_t ZYLLGXBytesLeft(ZYLLGXFile* iFile);
// Closes the file (writes nothing more) and sets the pointer null; oRc is 0,
// or ZYLLGXErrFile when the data could not be flushed.
void ZYLLGXClose(ZYLLGXFile*& ioFile, int& oRc);

#endif
