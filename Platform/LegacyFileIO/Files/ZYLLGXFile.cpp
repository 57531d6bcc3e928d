/*
 * Writes and reads files made of a fixed head and length-prefixed records, in order, on one stdio
 * stream. The write calls funnel into ZYLLGXWriteParts, which checks the parts, then sends a small
 * record through the stream's buffer and a large one straight to the descriptor. The read calls
 * funnel into ZYLLGXReadTwo, which seeks to the position kept in the file object and advances it
 * only after a whole record. A file object serves either writing or reading, and record calls of
 * the other kind are refused.
 */
#include "ZYLLGXFile.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include <unistd.h>

namespace {
constexpr size_t ZYLLGXFileLengthBytes = 4;

void ZYLLGXFilePut32(uint8_t* oBytes, uint32_t iValue) {
  // Shifting fixes the byte order whatever the host's: 0x01020304 is stored as 04 03 02 01.
  for (size_t i = 0; i < 4; ++i) oBytes[i] = static_cast<uint8_t>(iValue >> (8 * i));
}
// Records of at least this many bytes are written from their parts with
// gathered writes rather than through the stream's buffer.
constexpr uint64_t ZYLLGXFileGatherBytes = 64 * 1024;
// Writes the parts' bytes in order at the descriptor's position, all of
// them, gathered, and leaves the position after them.
int ZYLLGXFileWriteGathered(int iFd, const ZYLLGXPart* iParts, size_t iCount) {
  uint64_t total = 0;
  for (size_t i = 0; i < iCount; ++i) total += iParts[i].length;
  // The write takes an explicit offset, so the current one is asked for first. The last seek then
  // puts the descriptor after the record, because the stream's next buffered bytes go out from
  // there.
  const off_t at = ::lseek(iFd, 0, SEEK_CUR);
  if (at < 0 || FAILED(ZYLWriteFileParts(iFd, static_cast<uint64_t>(at), iParts, iCount)) ||
      ::lseek(iFd, at + static_cast<off_t>(total), SEEK_SET) < 0)
    return ZYLLGXErrFile;
  return 0;
}

uint32_t ZYLLGXFileGet32(const uint8_t* iBytes) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(iBytes[i]) << (8 * i);
  return v;
}
}  // namespace

struct ZYLLGXFile {
  std::FILE* stream = nullptr;
  bool writing = false;
  uint64_t size = 0;      // bytes of the file (reading)
  uint64_t position = 0;  // current offset (reading)
};

int ZYLLGXOpen(const char* iName, const char* iMode, ZYLLGXFile*& oFile, char ioHeader[ZYLLGXHeaderBytes],
               int& ioRealFormat, int& ioCodePage) {
  oFile = nullptr;
  if (!iName || !iMode || !ioHeader) return ZYLLGXErrFile;
  const bool create = std::strcmp(iMode, "NEW") == 0;
  if (!create && std::strcmp(iMode, "SHR") != 0) return ZYLLGXErrFile;
  std::FILE* f = std::fopen(iName, create ? "wb" : "rb");
  if (!f) return ZYLLGXErrFile;
  auto file = new ZYLLGXFile{f, create, 0, 0};
  // The head takes 88 bytes on disk: the header, then the real format at offset 80 and the code
  // page at offset 84.
  uint8_t head[ZYLLGXHeaderBytes + 8];
  if (create) {
    std::memcpy(head, ioHeader, ZYLLGXHeaderBytes);
    ZYLLGXFilePut32(head + ZYLLGXHeaderBytes, static_cast<uint32_t>(ioRealFormat));
    ZYLLGXFilePut32(head + ZYLLGXHeaderBytes + 4, static_cast<uint32_t>(ioCodePage));
    if (std::fwrite(head, 1, sizeof head, f) != sizeof head) {
      std::fclose(f);
      delete file;
      return ZYLLGXErrFile;
    }
  } else {
    if (std::fseek(f, 0, SEEK_END) != 0) {
      std::fclose(f);
      delete file;
      return ZYLLGXErrFile;
    }
    long end = std::ftell(f);
    std::rewind(f);
    // The size test also catches a failed ftell, which gives -1.
    if (end < static_cast<long>(sizeof head) || std::fread(head, 1, sizeof head, f) != sizeof head) {
      std::fclose(f);
      delete file;
      return ZYLLGXErrFile;
    }
    // The caller's header, format and code page are filled only from here on, once the whole head
    // has been read; the first record starts at offset 88.
    file->size = static_cast<uint64_t>(end);
    file->position = sizeof head;
    std::memcpy(ioHeader, head, ZYLLGXHeaderBytes);
    ioRealFormat = static_cast<int>(ZYLLGXFileGet32(head + ZYLLGXHeaderBytes));
    ioCodePage = static_cast<int>(ZYLLGXFileGet32(head + ZYLLGXHeaderBytes + 4));
  }
  oFile = file;
  return 0;
}

int ZYLLGXWrite(ZYLLGXFile* iFile, const void* iBuffer, long iLength) {
  return ZYLLGXWriteTwo(iFile, iBuffer, iLength, nullptr, 0);
}

int ZYLLGXWriteTwo(ZYLLGXFile* iFile, const void* iFirst, long iFirstLength, const void* iSecond, long iSecondLength) {
  if (iFirstLength < 0 || iSecondLength < 0) return ZYLLGXErrFile;
  const ZYLLGXPart parts[] = {{iFirst, static_cast<uint64_t>(iFirstLength)},
                              {iSecond, static_cast<uint64_t>(iSecondLength)}};
  return ZYLLGXWriteParts(iFile, parts, 2);
}

int ZYLLGXWriteParts(ZYLLGXFile* iFile, const ZYLLGXPart* iParts, size_t iCount) {
  // A null array is accepted when the count is 0, which writes an empty record: a length field of
  // 0 and nothing after it.
  if (!iFile || !iFile->writing || (iCount && !iParts)) return ZYLLGXErrFile;
  uint64_t total = 0;
  for (size_t i = 0; i < iCount; ++i) {
    // The parts are checked before the length field goes out, so a refused call leaves the file as
    // it was.
    if (iParts[i].length > 0 && !iParts[i].bytes) return ZYLLGXErrFile;
    total += iParts[i].length;
    // The length field has 32 bits: parts of 4294967295 and 1 bytes are refused, since their sum
    // would be stored as 0.
    if (total > UINT32_MAX) return ZYLLGXErrFile;
  }
  uint8_t length[ZYLLGXFileLengthBytes];
  ZYLLGXFilePut32(length, static_cast<uint32_t>(total));
  if (std::fwrite(length, 1, sizeof length, iFile->stream) != sizeof length) return ZYLLGXErrFile;
  // Small records go through the stream's buffer; a large one is written
  // from its parts, gathered, once the buffer is out.
  if (total < ZYLLGXFileGatherBytes) {
    for (size_t i = 0; i < iCount; ++i)
      if (iParts[i].length > 0 &&
          std::fwrite(iParts[i].bytes, 1, static_cast<size_t>(iParts[i].length), iFile->stream) != iParts[i].length)
        return ZYLLGXErrFile;
    return 0;
  }
  // The length field just written, and perhaps earlier records, may still sit in the buffer. They
  // must reach the descriptor first, or the gathered bytes would land ahead of them.
  if (std::fflush(iFile->stream) != 0) return ZYLLGXErrFile;
  return ZYLLGXFileWriteGathered(fileno(iFile->stream), iParts, iCount);
}

uint64_t ZYLLGXBytesLeft(ZYLLGXFile* iFile) {
  if (!iFile || iFile->writing) return 0;
  // With a size of 100 and a position of 88, the length field ends at 92 and 8 bytes are left.
  const uint64_t after = iFile->position + ZYLLGXFileLengthBytes;
  return after > iFile->size ? 0 : iFile->size - after;
}

int ZYLLGXRead(ZYLLGXFile* iFile, void* oBuffer, long iLength) {
  return ZYLLGXReadTwo(iFile, oBuffer, iLength, nullptr, 0);
}

int ZYLLGXReadTwo(ZYLLGXFile* iFile, void* oFirst, long iFirstLength, void* oSecond, long iSecondLength) {
  if (!iFile || iFile->writing || iFirstLength < 0 || iSecondLength < 0 || (iFirstLength > 0 && !oFirst) ||
      (iSecondLength > 0 && !oSecond))
    return ZYLLGXErrFile;
  if (iFile->position + ZYLLGXFileLengthBytes > iFile->size) return ZYLLGXErrFile;
  uint8_t length[ZYLLGXFileLengthBytes];
  // Seeking on each call undoes a refused read, which leaves the stream past the length field
  // while the position still points at the record. The caller can therefore ask again with other
  // lengths.
  if (std::fseek(iFile->stream, static_cast<long>(iFile->position), SEEK_SET) != 0 ||
      std::fread(length, 1, sizeof length, iFile->stream) != sizeof length)
    return ZYLLGXErrFile;
  const uint64_t stored = ZYLLGXFileGet32(length);
  // Both lengths are widened before they are added, so the sum cannot overflow a long. Lengths of
  // 8 and 7 against a stored 16 fail here, with the buffers untouched.
  if (stored != static_cast<uint64_t>(iFirstLength) + static_cast<uint64_t>(iSecondLength) ||
      stored > ZYLLGXBytesLeft(iFile))
    return ZYLLGXErrFile;
  for (auto [part, bytes] : {std::pair{oFirst, iFirstLength}, std::pair{oSecond, iSecondLength}})
    if (bytes > 0 && std::fread(part, 1, static_cast<size_t>(bytes), iFile->stream) != static_cast<size_t>(bytes))
      return ZYLLGXErrFile;
  // Reached only when both parts were read in full, so a failure leaves the position at the same
  // record.
  iFile->position += ZYLLGXFileLengthBytes + stored;
  return 0;
}

void ZYLLGXClose(ZYLLGXFile*& ioFile, int& oRc) {
  oRc = 0;
  if (!ioFile) return;
  // Closing flushes what is still buffered, so a late write error shows only here. The object is
  // deleted and the pointer cleared in either case.
  if (std::fclose(ioFile->stream) != 0) oRc = ZYLLGXErrFile;
  delete ioFile;
  ioFile = nullptr;
}
