/*
 * Reads and writes previous-generation models in layouts chosen from the name: ".model" or
 * ".session" selects a file, or a stream of an open storage if the name starts with "ISTO:", and
 * other names select four streams of a document's storage. The roll functions use those four
 * streams without that choice. Readers check the stored sizes, allocate the model, then fill its
 * areas; ZYLMORecordsRead owns the model until the public function releases it. Writers take the
 * areas from where they lie and build the header record in the layout's byte order. Failures carry
 * a step number for the trace and an error code for the caller.
 */
#include "ZYLMORecords.h"

#include "ZYLDocPathServices.h"
#include "ZYLFileBytes.h"
#include "ZYLFileServices.h"
#include "ZYLLGXFile.h"
#include "ZYLLists.h"
#include "ZYLMODataPlug.h"
#include "ZYLMOModel.h"
#include "ZYLMOScrambler.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLOpenStorages.h"
#include "ZYLStatStg.h"
#include "ZYLStorage.h"
#include "ZYLStream.h"
#include "ZYLUnicodeString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int ZYLMORecordsReadLevel = ZYLMODebugModel;
constexpr int ZYLMORecordsWriteLevel = ZYLMODebugLifeCycle;
constexpr int ZYLMORecordsAlwaysLevel = 0;
constexpr uint32_t ZYLMORecordsModeRead = 0;
constexpr uint32_t ZYLMORecordsModeWrite = 2;
constexpr int ZYLMORecordsFormatVersion = 1;
constexpr int ZYLMORecordsIntOld = 1;     // high byte first
constexpr int ZYLMORecordsIntNative = 2;  // low byte first
// The file and in-storage layouts have no format record, so their readers start from this code
// page and real format. For a file, ZYLLGXOpen receives both by reference.
constexpr int ZYLMORecordsFileCodePage = 120;
constexpr int ZYLMORecordsFileRealFormat = 2;
constexpr int ZYLMORecordsLengthBytes = 4;
constexpr int ZYLMORecordsTitleBytes = 35;  // 34 characters and a zero byte
constexpr int ZYLMORecordsBannerLineBytes = 48;
// The 64-bit type makes products of word counts and this size 64-bit too.
constexpr uint64_t ZYLMORecordsWordBytes = sizeof(ZYLMOWord);
constexpr const char* ZYLMORecordsInStoragePrefix = "ISTO:";
constexpr const char* ZYLMORecordsInStorageStream = "ZYLMO.model";
constexpr const char* ZYLMORecordsFileHeader = "ZYLMO";
// The marker is 8 bytes, as long as one word, so an area record of n words has a length of n x 8 +
// 8.
const uint8_t ZYLMORecordsEndMarker[ZYLMOEndMarkerBytes] = {'Z', 'Y', 'L', 'M', 'O', 'E', 'N', 'D'};
const char* const ZYLMORecordsBanner[5] = {
    "   Previous-generation model stored in place.  ",
    "  No commercial product could read that file.  ",
    "This data is dedicated to a QRV1 prototype.    ",
    "At any time, this file could be definitly lost.",
    "   Experimental record layout: GES DATA INDEX. ",
};
const char* const ZYLMORecordsTitleGes = "*** Experimental data /GES+TOLER/ ";
const char* const ZYLMORecordsTitleData = "*** Experimental data /DATA/      ";
const char* const ZYLMORecordsTitleIndex = "*** Experimental data /INDEX/     ";

// Document GES record fields.
constexpr int ZYLMORecordsDocData0 = 12;
constexpr int ZYLMORecordsDocIndex0 = 16;
// Second copies of the two bounds. The writer fills both pairs with the same values, and the
// reader takes its sizes from the first pair.
constexpr int ZYLMORecordsDocData0Again = 28;
constexpr int ZYLMORecordsDocIndex0Again = 32;
// Roll GES record fields.
constexpr int ZYLMORecordsRollData1 = 12;
constexpr int ZYLMORecordsRollIndex1 = 16;
// Element 0 of each bounds array, from which the roll reader takes the area sizes. Elements 1 and
// 2 are not examined by it, but travel to Allocate inside the whole record.
constexpr int ZYLMORecordsRollData0 = 40;
constexpr int ZYLMORecordsRollIndex0 = 44;
constexpr int ZYLMORecordsRollData2 = 48;
constexpr int ZYLMORecordsRollIndex2 = 52;
// Model GES record fields.
constexpr int ZYLMORecordsModelLength = 0;
constexpr int ZYLMORecordsModelLengthAgain = 28;
constexpr int ZYLMORecordsModelData0 = 40;
constexpr int ZYLMORecordsModelIndex0 = 44;
// Start of two words set to 1, here at 48 and 52; the second pair lies at 64 and 68.
constexpr int ZYLMORecordsModelOnes = 48;
constexpr int ZYLMORecordsModelData0Again = 56;
constexpr int ZYLMORecordsModelIndex0Again = 60;
constexpr int ZYLMORecordsModelOnesAgain = 64;

// Failure steps.
constexpr int ZYLMORecordsStepNoStorage = 101;
// Step numbers tell where an operation stopped. They go to the trace at most; callers of the
// public functions get a result of 1 and an error code.
constexpr int ZYLMORecordsStepOpenFormat = 102;
constexpr int ZYLMORecordsStepReadFormat = 103;
constexpr int ZYLMORecordsStepMagic = 107;
constexpr int ZYLMORecordsStepOpenGes = 111;
constexpr int ZYLMORecordsStepReadGes = 112;
constexpr int ZYLMORecordsStepLengths = 115;
constexpr int ZYLMORecordsStepAllocate = 116;
constexpr int ZYLMORecordsStepOpenIndex = 121;
constexpr int ZYLMORecordsStepReadIndex = 122;
constexpr int ZYLMORecordsStepOpenData = 131;
constexpr int ZYLMORecordsStepReadData = 132;
constexpr int ZYLMORecordsStepCloseList = 170;
constexpr int ZYLMORecordsStepSession = 180;
constexpr int ZYLMORecordsStepInStorage = 190;

// Byte i carries the bits of weight 8 x i and lands at index 3 - i when the high byte goes first.
// 1568, hexadecimal 620, is stored as 00 00 06 20 high byte first and 20 06 00 00 low byte first.
void ZYLMORecordsPut32(uint8_t* oAt, uint32_t iValue, bool iHighFirst) {
  for (int i = 0; i < 4; ++i) oAt[iHighFirst ? 3 - i : i] = static_cast<uint8_t>(iValue >> (8 * i));
}
// The inverse of ZYLMORecordsPut32. The result is unsigned, so readers of area bounds cast it to
// int32_t to get a negative value back and refuse it.
uint32_t ZYLMORecordsGet32(const uint8_t* iAt, bool iHighFirst) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(iAt[iHighFirst ? 3 - i : i]) << (8 * i);
  return v;
}

// A null name gives an empty string, which matches no layout. The lambda takes an unsigned char
// because tolower is undefined for negative values other than EOF.
std::string ZYLMORecordsLower(const char* iName) {
  std::string s(iName ? iName : "");
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
// The text is searched for anywhere in the name and in any case, so "A.SESSION" and
// "a.session.old" both count as sessions.
bool ZYLMORecordsIsSession(const char* iName) {
  return ZYLMORecordsLower(iName).find(".session") != std::string::npos;
}
// The file layouts: one test, shared by the reader and the writer.
bool ZYLMORecordsIsFileLayout(const char* iName) {
  // Sessions belong to the file layouts too, so code that must tell them apart asks
  // ZYLMORecordsIsSession as well. The whole name is searched, directories included.
  const std::string lower = ZYLMORecordsLower(iName);
  return lower.find(".model") != std::string::npos || lower.find(".session") != std::string::npos;
}
// Unlike the extension tests, this one respects case and looks only at the start: "isto:" is not
// recognised.
bool ZYLMORecordsIsInStorage(const char* iName) {
  return iName && std::strncmp(iName, ZYLMORecordsInStoragePrefix, std::strlen(ZYLMORecordsInStoragePrefix)) == 0;
}

std::string ZYLMORecordsFileName(const char* iName) { return GetFileName(ZYLUnicodeString(iName)).Std(); }

// The lengths DAT0 and IDX0 read from a record, checked: each area of 0 to
// ZYLMOMaxAreaWords words.
bool ZYLMORecordsAreas(int64_t iData0, int64_t iIndex0, int& oIndexWords, int& oDataWords) {
  // A bound is the number of words plus one: 101 means 100 words and 1 means an empty area, so 0
  // and negative values are refused. The limit is tested in 64 bits before the counts are narrowed
  // to int, and the outputs are set only if both bounds pass.
  if (iData0 < 1 || iIndex0 < 1 || iData0 - 1 > ZYLMOMaxAreaWords || iIndex0 - 1 > ZYLMOMaxAreaWords) return false;
  oDataWords = static_cast<int>(iData0 - 1);
  oIndexWords = static_cast<int>(iIndex0 - 1);
  return true;
}

// A stream closed on every exit.
struct ZYLMORecordsStream {
  ZYLStream* stream = nullptr;
  ZYLMORecordsStream() = default;
  ZYLMORecordsStream(const ZYLMORecordsStream&) = delete;
  ZYLMORecordsStream& operator=(const ZYLMORecordsStream&) = delete;
  ~ZYLMORecordsStream() {
    if (stream) stream->Close();
  }
  // A missing stream or a failed Stat counts as 0 bytes, so a caller expecting a non-empty area
  // refuses it before allocating.
  uint64_t Size() const {
    ZYLStatStg stat;
    return stream && SUCCEEDED(stream->Stat(stat, ZYLStatNoName)) ? stat.size : 0;
  }
};

// Reads exactly iLength bytes or fails; a short read is a failure. The stream's count is 32 bits,
// so the work is cut into pieces of at most 1 GiB: 2.5 GiB takes three reads. A length of zero
// succeeds without touching the stream or the buffer.
bool ZYLMORecordsReadAll(ZYLStream* iStream, void* oBuffer, uint64_t iLength) {
  auto* at = static_cast<uint8_t*>(oBuffer);
  while (iLength > 0) {
    const uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(iLength, 1u << 30));
    uint32_t done = 0;
    if (FAILED(iStream->Read(at, want, &done)) || done != want) return false;
    at += want;
    iLength -= want;
  }
  return true;
}
// The writing twin of ZYLMORecordsReadAll, with the same pieces and the same rule for short
// counts. On failure, earlier pieces may already be in the stream.
bool ZYLMORecordsWriteAll(ZYLStream* iStream, const void* iBuffer, uint64_t iLength) {
  const auto* at = static_cast<const uint8_t*>(iBuffer);
  while (iLength > 0) {
    const uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(iLength, 1u << 30));
    uint32_t done = 0;
    if (FAILED(iStream->Write(at, want, &done)) || done != want) return false;
    at += want;
    iLength -= want;
  }
  return true;
}

// The document's storage: the storage manager's (left open for it) or the
// last of a storage list taken here (committed and closed by the writer,
// closed by the reader, and always deleted here).
struct ZYLMORecordsDocStorage {
  ZYLStorage* storage = nullptr;
  ZYLRawCollPV* list = nullptr;
  bool closed = false;
  ZYLMORecordsDocStorage() = default;
  ZYLMORecordsDocStorage(const ZYLMORecordsDocStorage&) = delete;
  ZYLMORecordsDocStorage& operator=(const ZYLMORecordsDocStorage&) = delete;
  // Closes the list only if Close has not been tried, and commits nothing, so a writer that gives
  // up early leaves by this path without a commit. A storage obtained without a list is not
  // closed.
  ~ZYLMORecordsDocStorage() {
    if (list && !closed && list->Size() > 0) CloseStorages(list);
    delete list;
  }
  // Asks the storage manager first and takes a list only if that gives nothing. A list obtained
  // here stays in the member even when Take fails, so the destructor can delete it.
  bool Take(const char* iName, uint32_t iMode) {
    storage = GetDocumentStorage(ZYLUnicodeString(iName), iMode, 0);
    if (storage) return true;
    list = GetStgListToDocStg(ZYLUnicodeString(iName), iMode);
    if (!list || list->Size() == 0) return false;
    // The collection counts from 1, so its size is the index of the last storage.
    storage = static_cast<ZYLStorage*>((*list)[list->Size()]);
    return storage != nullptr;
  }
  HRESULT Close() {
    // Set before the call, so a close that fails is not tried again by the destructor. Callers
    // must make sure that a list exists.
    closed = true;
    return CloseStorages(list);
  }
};

// Trace lines at a level.
#define ZYLMORecordsTrace(level, mark, ...) ZYLMODebugLine(level, ZYLMODebugMark::mark, __VA_ARGS__)

// The outcome of a reader: the model made (deleted unless released) and the
// failure step.
struct ZYLMORecordsRead {
  std::unique_ptr<ZYLMOModel> model;
  int step = 0;
  int error = 0;
  // Returns false so that a reader can record the failure and leave in one statement. A model
  // already made stays in the member until the public function resets it.
  bool Fail(int iStep, int iError = ZYLMOErrStorage) {
    step = iStep;
    error = iError;
    return false;
  }
};

// Reads a 24-byte Format record and checks its magic.
bool ZYLMORecordsReadFormat(ZYLStorage* iStorage, const char* iName, int& oC, int& oR, int& oI, ZYLMORecordsRead& ioRead) {
  // The caller's formats are set only after the magic has matched, so an unrecognised record
  // leaves them as they were. The local stream is closed on return, before the caller reads the
  // other streams.
  ZYLMORecordsStream format;
  if (FAILED(iStorage->OpenStream("Format", ZYLMORecordsModeRead, format.stream)) || !format.stream)
    return ioRead.Fail(ZYLMORecordsStepOpenFormat);
  uint8_t record[ZYLMOFormatRecordBytes];
  if (!ZYLMORecordsReadAll(format.stream, record, sizeof record)) return ioRead.Fail(ZYLMORecordsStepReadFormat);
  // The fields of this record are low byte first in both integer formats, because the format of
  // the other records is itself one of the fields.
  const uint32_t magic = ZYLMORecordsGet32(record, false);
  if (magic != ZYLMOFormatMagic) {
    std::printf("**Read Bad magic check value for name=%s ( %8x <-> %8X ) \n", iName, magic, ZYLMOFormatMagic);
    std::fflush(stdout);
    return ioRead.Fail(ZYLMORecordsStepMagic);
  }
  oC = static_cast<int32_t>(ZYLMORecordsGet32(record + 8, false));
  oR = static_cast<int32_t>(ZYLMORecordsGet32(record + 12, false));
  oI = static_cast<int32_t>(ZYLMORecordsGet32(record + 16, false));
  return true;
}

// Reads "GesToler", "Indexe" and "Data" of the document or roll layout, the
// lengths checked against the streams before the model is made.
bool ZYLMORecordsReadAreas(ZYLStorage* iStorage, int iGesBytes, int iData0At, int iIndex0At, bool iHighFirst,
                           int& oIndexWords, int& oDataWords, ZYLMORecordsRead& ioRead) {
  std::vector<uint8_t> ges(static_cast<size_t>(iGesBytes));
  {
    // The inner block closes "GesToler" before the next two streams are opened; its bytes live on
    // in ges.
    ZYLMORecordsStream stream;
    if (FAILED(iStorage->OpenStream("GesToler", ZYLMORecordsModeRead, stream.stream)) || !stream.stream)
      return ioRead.Fail(ZYLMORecordsStepOpenGes);
    if (!ZYLMORecordsReadAll(stream.stream, ges.data(), ges.size())) return ioRead.Fail(ZYLMORecordsStepReadGes);
  }
  // The byte order comes from the format record read earlier. The cast keeps the sign, so a stored
  // negative bound reaches ZYLMORecordsAreas as negative and is refused.
  const int64_t data0 = static_cast<int32_t>(ZYLMORecordsGet32(ges.data() + iData0At, iHighFirst));
  const int64_t index0 = static_cast<int32_t>(ZYLMORecordsGet32(ges.data() + iIndex0At, iHighFirst));
  if (!ZYLMORecordsAreas(data0, index0, oIndexWords, oDataWords)) return ioRead.Fail(ZYLMORecordsStepLengths);
  ZYLMORecordsStream index;
  ZYLMORecordsStream data;
  if (FAILED(iStorage->OpenStream("Indexe", ZYLMORecordsModeRead, index.stream)) || !index.stream)
    return ioRead.Fail(ZYLMORecordsStepOpenIndex);
  if (FAILED(iStorage->OpenStream("Data", ZYLMORecordsModeRead, data.stream)) || !data.stream)
    return ioRead.Fail(ZYLMORecordsStepOpenData);
  const uint64_t indexBytes = static_cast<uint64_t>(oIndexWords) * ZYLMORecordsWordBytes;
  const uint64_t dataBytes = static_cast<uint64_t>(oDataWords) * ZYLMORecordsWordBytes;
  // A damaged bound must not cause a large allocation, so both streams are measured first. An area
  // of 100 words needs at least 800 bytes; a longer stream is accepted and its extra bytes are not
  // read.
  if (index.Size() < indexBytes) return ioRead.Fail(ZYLMORecordsStepReadIndex);
  if (data.Size() < dataBytes) return ioRead.Fail(ZYLMORecordsStepReadData);
  ZYLMOWord* indexArea = nullptr;
  ZYLMOWord* dataArea = nullptr;
  int error = 0;
  // The areas are to be filled by the reads that follow. If one of them fails, the model is only
  // partly filled, and the public caller deletes it.
  ioRead.model.reset(ZYLMOModel::Allocate(iGesBytes, ges.data(), oIndexWords, oDataWords, indexArea, dataArea, error,
                                                  ZYLMOAreaFill::FilledByCaller));
  if (!ioRead.model) return ioRead.Fail(ZYLMORecordsStepAllocate, error);
  if (!ZYLMORecordsReadAll(index.stream, indexArea, indexBytes)) return ioRead.Fail(ZYLMORecordsStepReadIndex);
  if (!ZYLMORecordsReadAll(data.stream, dataArea, dataBytes)) return ioRead.Fail(ZYLMORecordsStepReadData);
  return true;
}

bool ZYLMORecordsReadDocStreams(const char* iName, int& oC, int& oR, int& oI, int& oLi, int& oLd,
                                ZYLMORecordsRead& ioRead) {
  ZYLMORecordsDocStorage storage;
  if (!storage.Take(iName, ZYLMORecordsModeRead)) return ioRead.Fail(ZYLMORecordsStepNoStorage);
  if (!ZYLMORecordsReadFormat(storage.storage, iName, oC, oR, oI, ioRead)) return false;
  // Integer format 1 means high byte first; other values are read as low byte first.
  if (!ZYLMORecordsReadAreas(storage.storage, ZYLMOGesDocumentBytes, ZYLMORecordsDocData0, ZYLMORecordsDocIndex0,
                             oI == ZYLMORecordsIntOld, oLi, oLd, ioRead))
    return false;
  // Only a list taken here is closed. By now the streams opened on its storage are closed, and a
  // close that fails also fails the read, although the model is complete.
  if (storage.list && storage.Close() != 0) return ioRead.Fail(ZYLMORecordsStepCloseList);
  return true;
}

// The model record (1568 bytes) of the file and in-storage layouts.
void ZYLMORecordsModelRecord(uint8_t* oRecord, int iData0, int iIndex0, const uint8_t* iGesBlock, bool iHighFirst) {
  // Clearing the record first makes the fields not set below zero. The two bounds are passed as
  // word counts plus one, and the block must already be in the byte order asked for, because it is
  // copied as it stands.
  std::memset(oRecord, 0, ZYLMOGesBytes);
  ZYLMORecordsPut32(oRecord + ZYLMORecordsModelLength, ZYLMOGesBytes, iHighFirst);
  ZYLMORecordsPut32(oRecord + ZYLMORecordsModelLengthAgain, ZYLMOGesBytes, iHighFirst);
  ZYLMORecordsPut32(oRecord + ZYLMORecordsModelData0, static_cast<uint32_t>(iData0), iHighFirst);
  ZYLMORecordsPut32(oRecord + ZYLMORecordsModelIndex0, static_cast<uint32_t>(iIndex0), iHighFirst);
  ZYLMORecordsPut32(oRecord + ZYLMORecordsModelOnes, 1, iHighFirst);
  ZYLMORecordsPut32(oRecord + ZYLMORecordsModelOnes + 4, 1, iHighFirst);
  ZYLMORecordsPut32(oRecord + ZYLMORecordsModelData0Again, static_cast<uint32_t>(iData0), iHighFirst);
  ZYLMORecordsPut32(oRecord + ZYLMORecordsModelIndex0Again, static_cast<uint32_t>(iIndex0), iHighFirst);
  ZYLMORecordsPut32(oRecord + ZYLMORecordsModelOnesAgain, 1, iHighFirst);
  ZYLMORecordsPut32(oRecord + ZYLMORecordsModelOnesAgain + 4, 1, iHighFirst);
  std::memcpy(oRecord + ZYLMOGesBlockInModel, iGesBlock, ZYLMOGesBlockBytes);
}

// The GES block of the header as a layout of integer format iTarget holds
// it, from a header held in format iHeld.
std::vector<uint8_t> ZYLMORecordsGesBlock(const uint8_t* iGes, int iHeld, int iTarget) {
  // The swap works on a copy, so the caller's header stays as it was. It happens only when exactly
  // one side is high byte first: held 1 and target 2 swaps, held 2 and target 2 does not.
  std::vector<uint8_t> header(iGes, iGes + ZYLMOGesBytes);
  if ((iHeld == ZYLMORecordsIntOld) != (iTarget == ZYLMORecordsIntOld)) ZYLMOModel::SwapHeaderFields(header.data());
  return std::vector<uint8_t>(header.begin() + ZYLMOGesBlockOffset,
                              header.begin() + ZYLMOGesBlockOffset + ZYLMOGesBlockBytes);
}

// The previous-generation file, closed on every exit.
struct ZYLMORecordsFile {
  ZYLLGXFile* file = nullptr;
  ZYLMORecordsFile() = default;
  ZYLMORecordsFile(const ZYLMORecordsFile&) = delete;
  ZYLMORecordsFile& operator=(const ZYLMORecordsFile&) = delete;
  ~ZYLMORecordsFile() {
    int rc = 0;
    ZYLLGXClose(file, rc);
  }
};

// Reads one area record of the file layout: its length v (v = words x 8 +
// 8) and its bytes, the words straight into the area, then the end marker.
bool ZYLMORecordsReadFileArea(ZYLLGXFile* iFile, ZYLMOWord* oArea, int iWords) {
  // The length is low byte first even though the file's header record is high byte first. It must
  // agree exactly with the size from the header: 100 words require 808.
  uint8_t length[ZYLMORecordsLengthBytes];
  if (ZYLLGXRead(iFile, length, sizeof length) != 0) return false;
  const uint64_t v = ZYLMORecordsGet32(length, false);
  const uint64_t bytes = static_cast<uint64_t>(iWords) * ZYLMORecordsWordBytes;
  if (v != bytes + ZYLMOEndMarkerBytes || v > ZYLLGXBytesLeft(iFile)) return false;
  // The marker is read together with the area to get past it; its bytes are not compared.
  uint8_t marker[ZYLMOEndMarkerBytes];
  return ZYLLGXReadTwo(iFile, oArea, static_cast<long>(bytes), marker, sizeof marker) == 0;
}

bool ZYLMORecordsReadFile(const char* iName, int& oC, int& oR, int& oI, int& oLi, int& oLd, ZYLMORecordsRead& ioRead) {
  oC = ZYLMORecordsFileCodePage;
  oR = ZYLMORecordsFileRealFormat;
  oI = ZYLMORecordsIntOld;
  ZYLMORecordsFile file;
  char header[ZYLLGXHeaderBytes] = {};
  if (ZYLLGXOpen(iName, "SHR", file.file, header, oR, oC) != 0) return ioRead.Fail(ZYLMORecordsStepNoStorage);
  uint8_t length[ZYLMORecordsLengthBytes];
  // A session file has one more record in front of the model. Its length is checked against the
  // bytes left before it sizes the buffer, and its content is read and dropped.
  if (ZYLMORecordsIsSession(iName)) {
    if (ZYLLGXRead(file.file, length, sizeof length) != 0) return ioRead.Fail(ZYLMORecordsStepSession);
    const uint64_t l = ZYLMORecordsGet32(length, false);
    if (l > ZYLLGXBytesLeft(file.file)) return ioRead.Fail(ZYLMORecordsStepSession);
    std::vector<uint8_t> skipped(static_cast<size_t>(l));
    if (ZYLLGXRead(file.file, skipped.data(), static_cast<long>(l)) != 0) return ioRead.Fail(ZYLMORecordsStepSession);
  }
  if (ZYLLGXRead(file.file, length, sizeof length) != 0) return ioRead.Fail(ZYLMORecordsStepReadFormat);
  std::vector<uint8_t> ges(ZYLMOGesBytes);
  if (ZYLLGXRead(file.file, ges.data(), ZYLMOGesBytes) != 0) return ioRead.Fail(ZYLMORecordsStepReadGes);
  // The bounds in a file's header record are high byte first, which agrees with the integer format
  // reported to the caller.
  const int64_t data0 = static_cast<int32_t>(ZYLMORecordsGet32(ges.data() + ZYLMORecordsModelData0, true));
  const int64_t index0 = static_cast<int32_t>(ZYLMORecordsGet32(ges.data() + ZYLMORecordsModelIndex0, true));
  if (!ZYLMORecordsAreas(data0, index0, oLi, oLd)) return ioRead.Fail(ZYLMORecordsStepLengths);
  // Both area records (each a length and words x 8 + 8 bytes) must fit in
  // what is left of the file before anything is made.
  const uint64_t needed = 2 * (ZYLMORecordsLengthBytes + uint64_t{ZYLMOEndMarkerBytes}) +
                          (static_cast<uint64_t>(oLi) + static_cast<uint64_t>(oLd)) * ZYLMORecordsWordBytes;
  // For 100 index and 200 data words, needed is 24 + 2400 = 2424 bytes, the 24 being two lengths
  // and two markers. The comparison leaves 4 bytes of slack; ZYLMORecordsReadFileArea then holds
  // each record to the bytes that remain.
  if (needed > ZYLLGXBytesLeft(file.file) + ZYLMORecordsLengthBytes) return ioRead.Fail(ZYLMORecordsStepLengths);
  ZYLMOWord* indexArea = nullptr;
  ZYLMOWord* dataArea = nullptr;
  int error = 0;
  ioRead.model.reset(ZYLMOModel::Allocate(ZYLMOGesBytes, ges.data(), oLi, oLd, indexArea, dataArea, error,
                                                  ZYLMOAreaFill::FilledByCaller));
  if (!ioRead.model) return ioRead.Fail(ZYLMORecordsStepAllocate, error);
  // Data comes before index in the file, so the two calls cannot be exchanged.
  if (!ZYLMORecordsReadFileArea(file.file, dataArea, oLd)) return ioRead.Fail(ZYLMORecordsStepReadData);
  if (!ZYLMORecordsReadFileArea(file.file, indexArea, oLi)) return ioRead.Fail(ZYLMORecordsStepReadIndex);
  // In a session the index area, but not the data area, goes through dcrypt. That happens in
  // place, once the whole area has been read, and leaves out the end marker.
  if (ZYLMORecordsIsSession(iName))
    dcrypt(reinterpret_cast<unsigned char*>(indexArea), static_cast<unsigned int>(oLi * ZYLMORecordsWordBytes));
  int rc = 0;
  // Closed here rather than by the destructor, which discards the result, so that a failed close
  // is reported.
  ZYLLGXClose(file.file, rc);
  if (rc != 0) return ioRead.Fail(ZYLMORecordsStepCloseList);
  return true;
}

// The blanks after a body of v bytes, up to a multiple of 80.
uint64_t ZYLMORecordsPadding(uint64_t iBodyBytes) {
  // The length includes the end marker when there is one. A body of 808 bytes leaves 8 over and
  // needs 72 blanks, the 1568-byte model record needs 32, and 800 needs none.
  const uint64_t rest = iBodyBytes % ZYLMOInStorageBlockBytes;
  return rest ? ZYLMOInStorageBlockBytes - rest : 0;
}

bool ZYLMORecordsSeek(ZYLStream* iStream, int64_t iOffset, uint32_t iOrigin) {
  return SUCCEEDED(iStream->Seek(iOffset, iOrigin, nullptr));
}

// Reads one area record of the in-storage stream (header, body, marker,
// padding) into the area.
bool ZYLMORecordsReadBlockArea(ZYLStream* iStream, ZYLMOWord* oArea, int iWords) {
  // Only the length at the start of the 80-byte header is used; the title is passed over. For 10
  // words the length must be 88, and 72 bytes of padding follow the marker.
  uint8_t header[ZYLMOInStorageBlockBytes];
  if (!ZYLMORecordsReadAll(iStream, header, sizeof header)) return false;
  const uint64_t v = ZYLMORecordsGet32(header, false);
  const uint64_t bytes = static_cast<uint64_t>(iWords) * ZYLMORecordsWordBytes;
  if (v != bytes + ZYLMOEndMarkerBytes) return false;
  if (bytes && !ZYLMORecordsReadAll(iStream, oArea, bytes)) return false;
  uint8_t marker[ZYLMOEndMarkerBytes];
  if (!ZYLMORecordsReadAll(iStream, marker, sizeof marker)) return false;
  const uint64_t padding = ZYLMORecordsPadding(v);
  // The padding is skipped with a seek rather than read, so its content does not matter.
  return padding == 0 || ZYLMORecordsSeek(iStream, static_cast<int64_t>(padding), ZYLSeekCur);
}

ZYLStorage* ZYLMORecordsInStorage(const char* iName) { return ZYLFindOpenStorage(ZYLMOInStorageNumber(iName)); }

bool ZYLMORecordsReadInStorage(const char* iName, int& oC, int& oR, int& oI, int& oLi, int& oLd,
                               ZYLMORecordsRead& ioRead) {
  const uint32_t number = ZYLMOInStorageNumber(iName);
  std::printf("ZYLMOModelRead %x\n", number);
  std::fflush(stdout);
  // The number in the name must belong to a storage that is already open. Only the stream is
  // closed here; the storage is left open.
  ZYLStorage* storage = ZYLFindOpenStorage(number);
  if (!storage) return ioRead.Fail(ZYLMORecordsStepInStorage);
  ZYLMORecordsStream stream;
  if (FAILED(storage->OpenStream(ZYLMORecordsInStorageStream, ZYLMORecordsModeRead, stream.stream)) || !stream.stream)
    return ioRead.Fail(ZYLMORecordsStepInStorage);
  oC = ZYLMORecordsFileCodePage;
  oR = ZYLMORecordsFileRealFormat;
  // The header record of this layout is low byte first, the opposite of the file layout.
  oI = ZYLMORecordsIntNative;
  const uint64_t size = stream.Size();
  // Keeps count of the stream position, so that the space left can be compared with the sizes
  // needed before anything is allocated. It must move with each read and seek below.
  uint64_t at = ZYLMOInStorageBannerBytes;
  if (!ZYLMORecordsSeek(stream.stream, ZYLMOInStorageBannerBytes, ZYLSeekSet) || size < at)
    return ioRead.Fail(ZYLMORecordsStepInStorage);
  uint8_t length[ZYLMORecordsLengthBytes];
  if (ZYLMORecordsIsSession(iName)) {
    if (!ZYLMORecordsReadAll(stream.stream, length, sizeof length)) return ioRead.Fail(ZYLMORecordsStepSession);
    const uint64_t l = ZYLMORecordsGet32(length, false);
    at += ZYLMORecordsLengthBytes;
    // Taking the smaller of size and at stops the unsigned subtraction from wrapping when the
    // stream ends inside the length: with size 242 and at 244 it gives 0, not a huge number.
    if (l > size - std::min(size, at) || !ZYLMORecordsSeek(stream.stream, static_cast<int64_t>(l), ZYLSeekCur))
      return ioRead.Fail(ZYLMORecordsStepSession);
    at += l;
  }
  uint8_t header[ZYLMOInStorageBlockBytes];
  std::vector<uint8_t> ges(ZYLMOGesBytes);
  if (!ZYLMORecordsReadAll(stream.stream, header, sizeof header) ||
      !ZYLMORecordsReadAll(stream.stream, ges.data(), ges.size()) ||
      !ZYLMORecordsSeek(stream.stream, static_cast<int64_t>(ZYLMORecordsPadding(ZYLMOGesBytes)), ZYLSeekCur))
    return ioRead.Fail(ZYLMORecordsStepReadGes);
  // One header block, the record and its padding: 80 + 1568 + 32 = 1680 bytes.
  at += ZYLMOInStorageBlockBytes + ZYLMOGesBytes + ZYLMORecordsPadding(ZYLMOGesBytes);
  const int64_t data0 = static_cast<int32_t>(ZYLMORecordsGet32(ges.data() + ZYLMORecordsModelData0, false));
  const int64_t index0 = static_cast<int32_t>(ZYLMORecordsGet32(ges.data() + ZYLMORecordsModelIndex0, false));
  if (!ZYLMORecordsAreas(data0, index0, oLi, oLd)) return ioRead.Fail(ZYLMORecordsStepLengths);
  // With 10 data words and 5 index words the bodies are 88 and 48 bytes. Adding two 80-byte
  // headers and the 72 blanks after the data gives 368 bytes needed.
  const uint64_t dataBody = static_cast<uint64_t>(oLd) * ZYLMORecordsWordBytes + ZYLMOEndMarkerBytes;
  const uint64_t indexBody = static_cast<uint64_t>(oLi) * ZYLMORecordsWordBytes + ZYLMOEndMarkerBytes;
  // The last padding may be missing at the end of the stream.
  const uint64_t needed = 2 * uint64_t{ZYLMOInStorageBlockBytes} + dataBody + ZYLMORecordsPadding(dataBody) + indexBody;
  // The position is tested first, because size - at would wrap if at were the larger.
  if (at > size || needed > size - at) return ioRead.Fail(ZYLMORecordsStepLengths);
  ZYLMOWord* indexArea = nullptr;
  ZYLMOWord* dataArea = nullptr;
  int error = 0;
  ioRead.model.reset(ZYLMOModel::Allocate(ZYLMOGesBytes, ges.data(), oLi, oLd, indexArea, dataArea, error,
                                                  ZYLMOAreaFill::FilledByCaller));
  if (!ioRead.model) return ioRead.Fail(ZYLMORecordsStepAllocate, error);
  // The records follow each other in the stream with data first, and each call leaves the stream
  // at the start of the next one.
  if (!ZYLMORecordsReadBlockArea(stream.stream, dataArea, oLd)) return ioRead.Fail(ZYLMORecordsStepReadData);
  if (!ZYLMORecordsReadBlockArea(stream.stream, indexArea, oLi)) return ioRead.Fail(ZYLMORecordsStepReadIndex);
  // As in the file layout, a session's index area is passed through dcrypt after it has been read
  // whole.
  if (ZYLMORecordsIsSession(iName))
    dcrypt(reinterpret_cast<unsigned char*>(indexArea), static_cast<unsigned int>(oLi * ZYLMORecordsWordBytes));
  return true;
}

// Writers --------------------------------------------------------------------

struct ZYLMORecordsWrite {
  // No error code is kept beside the step: the public writer reports each failure as the storage
  // error.
  int step = 0;
  bool Fail(int iStep) {
    step = iStep;
    return false;
  }
};

// Mirrors ZYLMORecordsReadFormat: magic at 0, version at 4, then code page, real format and
// integer format at 8, 12 and 16. The last four of the 24 bytes stay zero.
void ZYLMORecordsFormatRecord(uint8_t* oRecord, int iC, int iR, int iI) {
  std::memset(oRecord, 0, ZYLMOFormatRecordBytes);
  ZYLMORecordsPut32(oRecord, ZYLMOFormatMagic, false);
  ZYLMORecordsPut32(oRecord + 4, ZYLMORecordsFormatVersion, false);
  ZYLMORecordsPut32(oRecord + 8, static_cast<uint32_t>(iC), false);
  ZYLMORecordsPut32(oRecord + 12, static_cast<uint32_t>(iR), false);
  ZYLMORecordsPut32(oRecord + 16, static_cast<uint32_t>(iI), false);
}

// Writes one stream of the document or roll layout (created, written whole,
// closed).
bool ZYLMORecordsWriteStream(ZYLStorage* iStorage, const char* iStream, const void* iBytes, uint64_t iLength,
                             const char* iOpenFailed, const char* iWriteFailed, int iLevel) {
  // The stream is closed on return, which lets the document writer commit and close the storages
  // afterwards. A zero length still opens the stream but writes no bytes. Null messages turn off
  // the trace, as the roll writer does.
  ZYLMORecordsStream stream;
  if (FAILED(iStorage->OpenStream(iStream, ZYLMORecordsModeWrite, stream.stream)) || !stream.stream) {
    if (iOpenFailed) ZYLMORecordsTrace(iLevel, Inside, "%s", iOpenFailed);
    return false;
  }
  if (!ZYLMORecordsWriteAll(stream.stream, iBytes, iLength)) {
    if (iWriteFailed) ZYLMORecordsTrace(iLevel, Inside, "%s", iWriteFailed);
    return false;
  }
  return true;
}

bool ZYLMORecordsWriteDocStreams(const char* iName, int iC, int iR, int iI, int iLi, int iLd, const uint8_t* iGes,
                                 const ZYLMOWord* iIndex, const ZYLMOWord* iData, ZYLMORecordsWrite& ioWrite) {
  ZYLMORecordsTrace(ZYLMORecordsWriteLevel, Inside, "Ecriture sur fichier Nouvelle structure\n");
  ZYLMORecordsDocStorage storage;
  if (!storage.Take(iName, ZYLMORecordsModeWrite)) {
    ZYLMORecordsTrace(ZYLMORecordsWriteLevel, Inside, "*** GetDocumentStorage KO ... \n");
    return ioWrite.Fail(ZYLMORecordsStepNoStorage);
  }
  uint8_t format[ZYLMOFormatRecordBytes];
  ZYLMORecordsFormatRecord(format, iC, iR, iI);
  std::vector<uint8_t> ges(ZYLMOGesDocumentBytes, 0);
  // The bounds follow the caller's integer format, which the reader learns from the format record.
  // The length and the ones are low byte first in both cases.
  const bool highFirst = iI == ZYLMORecordsIntOld;
  ZYLMORecordsPut32(ges.data(), ZYLMOGesBytes, false);
  for (int at : {ZYLMORecordsDocData0, ZYLMORecordsDocData0Again})
    ZYLMORecordsPut32(ges.data() + at, static_cast<uint32_t>(iLd + 1), highFirst);
  for (int at : {ZYLMORecordsDocIndex0, ZYLMORecordsDocIndex0Again})
    ZYLMORecordsPut32(ges.data() + at, static_cast<uint32_t>(iLi + 1), highFirst);
  for (int at : {20, 24, 36, 40}) ZYLMORecordsPut32(ges.data() + at, 1, false);
  // The block is copied without a swap, since the format record states the byte order in which it
  // is held. The index and data areas are written unchanged for the same reason.
  std::memcpy(ges.data() + ZYLMOGesBlockInDocument, iGes + ZYLMOGesBlockOffset, ZYLMOGesBlockBytes);
  const int level = ZYLMORecordsWriteLevel;
  if (!ZYLMORecordsWriteStream(storage.storage, "Format", format, sizeof format,
                               "*** DocumentStg->OpenStreamFormat KO ... \n", "*** StreamFormat->Write KO ... \n", level))
    return ioWrite.Fail(ZYLMORecordsStepOpenFormat);
  if (!ZYLMORecordsWriteStream(storage.storage, "GesToler", ges.data(), ges.size(),
                               "*** DocumentStg->OpenStreamGesToler KO ... \n", "*** StreamGesToler->Write KO ... \n",
                               level))
    return ioWrite.Fail(ZYLMORecordsStepOpenGes);
  if (!ZYLMORecordsWriteStream(storage.storage, "Indexe", iIndex, static_cast<uint64_t>(iLi) * ZYLMORecordsWordBytes,
                               "*** DocumentStg->OpenStreamIndex KO ... \n", "*** StreamIndex->Write KO ... \n", level))
    return ioWrite.Fail(ZYLMORecordsStepOpenIndex);
  if (!ZYLMORecordsWriteStream(storage.storage, "Data", iData, static_cast<uint64_t>(iLd) * ZYLMORecordsWordBytes,
                               "*** DocumentStg->OpenStreamData KO ... \n", "*** StreamData->Write KO ... \n", level))
    return ioWrite.Fail(ZYLMORecordsStepOpenData);
  // Only a list taken by this writer is committed and closed, in that order. A storage that came
  // from the storage manager is neither committed nor closed here.
  if (storage.list) {
    if (CommitStorages(storage.list) < 0) {
      ZYLMORecordsTrace(level, Inside, "*** CommitStorages KO ... \n");
      return ioWrite.Fail(ZYLMORecordsStepCloseList);
    }
    if (storage.Close() != 0) {
      ZYLMORecordsTrace(level, Inside, "*** CloseStorages KO ... \n");
      return ioWrite.Fail(ZYLMORecordsStepCloseList);
    }
  }
  return true;
}

// The data area of the document writer: packed, or as runs.
struct ZYLMORecordsData {
  const ZYLMOWord* area = nullptr;
  const ZYLMODataRuns* runs = nullptr;
  // Whether it holds iWords words.
  bool Holds(int iWords) const {
    // A packed area can only be checked for a missing pointer, and an empty one may be null. Runs
    // must add up exactly: runs of 60 and 40 words hold 100 words, not 99. The sum is 64-bit, so
    // it can exceed the range of int and still be compared correctly.
    if (!runs) return iWords == 0 || area;
    uint64_t words = 0;
    for (const ZYLMODataRun& run : runs->runs) words += run.words;
    return words == static_cast<uint64_t>(iWords);
  }
  // The area's iWords words as the parts (pointer, length) of a write, with
  // room for one more.
  std::vector<ZYLBytePart> Parts(int iWords) const {
    // The parts only point at the words, so the area or the runs must outlive them.
    std::vector<ZYLBytePart> parts;
    if (!runs) {
      parts.reserve(2);
      parts.push_back({area, static_cast<uint64_t>(iWords) * ZYLMORecordsWordBytes});
    } else {
      // The extra place is for the end marker, which the file writer appends as the last part.
      parts.reserve(runs->runs.size() + 1);
      // A run either points at its own words or, when that pointer is null, starts at index head
      // of the shared heads array.
      for (const ZYLMODataRun& run : runs->runs)
        parts.push_back({run.at ? run.at : runs->heads.data() + run.head, run.words * ZYLMORecordsWordBytes});
    }
    return parts;
  }
};

bool ZYLMORecordsWriteFile(const char* iName, int iC, int iLi, int iLd, const uint8_t* iGesBlock,
                           const ZYLMOWord* iIndex, const ZYLMORecordsData& iData, int iFileFormat,
                           ZYLMORecordsWrite& ioWrite) {
  char header[ZYLLGXHeaderBytes] = {};
  std::memcpy(header, ZYLMORecordsFileHeader, std::strlen(ZYLMORecordsFileHeader));
  // An existing file is deleted before the new one is opened, so a failure further on does not
  // bring the old file back. This is why the public writer checks its arguments before coming
  // here.
  ZYLDeleteFile(iName);
  ZYLMORecordsFile file;
  // ZYLLGXOpen takes both values by reference, so it is given local copies.
  int real = iFileFormat;
  int codePage = iC;
  const int level = ZYLMORecordsWriteLevel;
  if (ZYLLGXOpen(iName, "NEW", file.file, header, real, codePage) != 0) {
    ZYLMORecordsTrace(level, Inside, "*** ZYLLGXOpen KO ... step %d \n", 2);
    return ioWrite.Fail(2);
  }
  const int data0 = iLd + 1;
  const int index0 = iLi + 1;
  uint8_t length[ZYLMORecordsLengthBytes];
  ZYLMORecordsPut32(length, ZYLMOGesBytes, false);
  if (ZYLLGXWrite(file.file, length, sizeof length) != 0) {
    ZYLMORecordsTrace(level, Inside, "*** ZYLLGXWrite KO ... step %d \n", 10);
    return ioWrite.Fail(10);
  }
  std::vector<uint8_t> ges(ZYLMOGesBytes);
  // The model record is high byte first, while the length in front of it is low byte first. The
  // caller must supply the block already in high-byte-first order.
  ZYLMORecordsModelRecord(ges.data(), data0, index0, iGesBlock, true);
  if (ZYLLGXWrite(file.file, ges.data(), ZYLMOGesBytes) != 0) {
    ZYLMORecordsTrace(level, Inside, "*** ZYLLGXWrite GES KO ... step %d \n", 12);
    return ioWrite.Fail(12);
  }
  ZYLMORecordsTrace(level, Inside, "ZYLLGXWrite GES OK - Longueur %d \n", ZYLMOGesBytes);
  // Each area record is the area's words then the end marker, written from
  // where they are.
  const long dataBytes = static_cast<long>(iLd) * ZYLMORecordsWordBytes;
  // The length counts the marker: 100 words give 808, the value the reader demands.
  ZYLMORecordsPut32(length, static_cast<uint32_t>(dataBytes + ZYLMOEndMarkerBytes), false);
  if (ZYLLGXWrite(file.file, length, sizeof length) != 0) {
    ZYLMORecordsTrace(level, Inside, "*** ZYLLGXWrite DATA length KO ... step %d \n", 20);
    return ioWrite.Fail(20);
  }
  // Appending the marker lets the area and its end go out in one call, without first joining them
  // in a buffer.
  std::vector<ZYLLGXPart> dataParts = iData.Parts(iLd);
  dataParts.push_back({ZYLMORecordsEndMarker, ZYLMOEndMarkerBytes});
  if (ZYLLGXWriteParts(file.file, dataParts.data(), dataParts.size()) != 0) {
    ZYLMORecordsTrace(level, Inside, "*** ZYLLGXWrite DATA KO ... step %d \n", 22);
    return ioWrite.Fail(22);
  }
  ZYLMORecordsTrace(level, Inside, "ZYLLGXWrite DATA OK - Longueur %d \n",
                    static_cast<int>(dataBytes + ZYLMOEndMarkerBytes));
  // The index record must follow the data record, because ZYLMORecordsReadFile reads them in that
  // order.
  const long indexBytes = static_cast<long>(iLi) * ZYLMORecordsWordBytes;
  ZYLMORecordsPut32(length, static_cast<uint32_t>(indexBytes + ZYLMOEndMarkerBytes), false);
  if (ZYLLGXWrite(file.file, length, sizeof length) != 0) {
    ZYLMORecordsTrace(level, Inside, "*** ZYLLGXWrite INDEXE length KO ... step %d \n", 31);
    return ioWrite.Fail(31);
  }
  if (ZYLLGXWriteTwo(file.file, iIndex, indexBytes, ZYLMORecordsEndMarker, ZYLMOEndMarkerBytes) != 0) {
    ZYLMORecordsTrace(level, Inside, "*** ZYLLGXWrite INDEXE KO ... step %d \n", 32);
    return ioWrite.Fail(32);
  }
  ZYLMORecordsTrace(level, Inside, "ZYLLGXWrite INDEXE OK - Longueur %d \n",
                    static_cast<int>(indexBytes + ZYLMOEndMarkerBytes));
  int rc = 0;
  // The explicit close gives its result to the writer, so a failure at this last moment is
  // reported rather than lost in the destructor.
  ZYLLGXClose(file.file, rc);
  if (rc != 0) return ioWrite.Fail(40);
  return true;
}

// One in-storage record: header (length, title, blanks), body, blanks up to
// a multiple of 80 bytes of body; iMarker adds the end marker to the body.
// The body's parts are written with one stream write, each from where it
// lies.
bool ZYLMORecordsWriteBlock(ZYLStream* iStream, const char* iTitle, const std::vector<ZYLBytePart>& iBody,
                            bool iMarker, int iHeaderStep, int iBodyStep, ZYLMORecordsWrite& ioWrite) {
  uint64_t bodyBytes = 0;
  for (const ZYLBytePart& part : iBody) bodyBytes += part.length;
  // The stored length covers the body and the marker but not the blanks, so a reader can work out
  // the padding from it.
  const uint64_t length = bodyBytes + (iMarker ? ZYLMOEndMarkerBytes : 0);
  uint8_t header[ZYLMOInStorageBlockBytes];
  std::memset(header, ' ', sizeof header);
  ZYLMORecordsPut32(header, static_cast<uint32_t>(length), false);
  // The title field takes bytes 4 to 38. Clearing its 35 bytes and copying at most 34 characters
  // leaves a zero at its end; bytes 39 to 79 stay blank.
  std::memset(header + ZYLMORecordsLengthBytes, 0, ZYLMORecordsTitleBytes);
  std::memcpy(header + ZYLMORecordsLengthBytes, iTitle, std::min<size_t>(std::strlen(iTitle), ZYLMORecordsTitleBytes - 1));
  const int level = ZYLMORecordsWriteLevel;
  auto fail = [&](int iAt) {
    ZYLMORecordsTrace(level, Inside, "*** DualWrite KO ... step %d \n", iAt);
    return ioWrite.Fail(iAt);
  };
  if (!ZYLMORecordsWriteAll(iStream, header, sizeof header)) return fail(iHeaderStep);
  uint64_t written = 0;
  // An empty body skips the write, and otherwise the stream must report the full byte count. A
  // count that is short fails the record even if the call itself succeeds.
  if (bodyBytes && (FAILED(iStream->WriteParts(iBody.data(), iBody.size(), &written)) || written != bodyBytes))
    return fail(iBodyStep);
  // The step after the body goes to the marker if there is one, and otherwise to the padding.
  int next = iBodyStep + 1;
  if (iMarker) {
    if (!ZYLMORecordsWriteAll(iStream, ZYLMORecordsEndMarker, ZYLMOEndMarkerBytes)) return fail(next);
    ++next;
  }
  const std::vector<uint8_t> blanks(static_cast<size_t>(ZYLMORecordsPadding(length)), ' ');
  if (!blanks.empty() && !ZYLMORecordsWriteAll(iStream, blanks.data(), blanks.size())) return fail(next);
  return true;
}

bool ZYLMORecordsWriteInStorage(const char* iName, int iLi, int iLd, const uint8_t* iGesBlock, const ZYLMOWord* iIndex,
                                const ZYLMORecordsData& iData, ZYLMORecordsWrite& ioWrite) {
  ZYLStorage* storage = ZYLMORecordsInStorage(iName);
  ZYLMORecordsStream stream;
  if (!storage || FAILED(storage->CreateStream(ZYLMORecordsInStorageStream, stream.stream)) || !stream.stream) {
    ZYLMORecordsTrace(ZYLMORecordsWriteLevel, Inside, "*** Create stream KO ... step %d \n", 1);
    return ioWrite.Fail(1);
  }
  // Each banner line has a slot of 48 bytes, so the fifth starts at 192. At most 47 characters are
  // copied into the zeroed buffer, which leaves a zero after each line.
  uint8_t banner[ZYLMOInStorageBannerBytes] = {};
  for (int line = 0; line < 5; ++line)
    std::memcpy(banner + line * ZYLMORecordsBannerLineBytes, ZYLMORecordsBanner[line],
                std::min<size_t>(std::strlen(ZYLMORecordsBanner[line]), ZYLMORecordsBannerLineBytes - 1));
  if (!ZYLMORecordsWriteAll(stream.stream, banner, sizeof banner)) {
    ZYLMORecordsTrace(ZYLMORecordsWriteLevel, Inside, "*** DualWrite KO ... step %d \n", 3);
    return ioWrite.Fail(3);
  }
  std::vector<uint8_t> ges(ZYLMOGesBytes);
  // The bounds are passed as word counts plus one, and the record is low byte first. The three
  // blocks below are joined by &&, so the first failure stops the writing and its step is kept.
  ZYLMORecordsModelRecord(ges.data(), iLd + 1, iLi + 1, iGesBlock, false);
  // Failure steps: GES header 10, body 12, padding 13; DATA header 20, body
  // 22, marker 23, padding 24; INDEX header 31, body 32, marker 33, padding 34.
  return ZYLMORecordsWriteBlock(stream.stream, ZYLMORecordsTitleGes, {{ges.data(), ges.size()}}, false, 10, 12,
                                ioWrite) &&
         ZYLMORecordsWriteBlock(stream.stream, ZYLMORecordsTitleData, iData.Parts(iLd), true, 20, 22,
                                ioWrite) &&
         ZYLMORecordsWriteBlock(stream.stream, ZYLMORecordsTitleIndex,
                                {{iIndex, static_cast<uint64_t>(iLi) * ZYLMORecordsWordBytes}}, true, 31, 32, ioWrite);
}
}  // namespace

// Reads up to eight hexadecimal digits after the prefix and stops at the first other character:
// "ISTO:1a2.model" gives 1a2, or 418. Eight digits fill 32 bits, so the value cannot overflow. A
// name without the prefix or without digits gives 0.
uint32_t ZYLMOInStorageNumber(const char* iName) {
  if (!ZYLMORecordsIsInStorage(iName)) return 0;
  const char* p = iName + std::strlen(ZYLMORecordsInStoragePrefix);
  constexpr int maxDigits = 8;
  uint32_t number = 0;
  int digits = 0;
  for (; digits < maxDigits && std::isxdigit(static_cast<unsigned char>(p[digits])); ++digits) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(p[digits])));
    number = number * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
  }
  return digits ? number : 0;
}

int ReadModelDocument(const char* iName, int& oCodePage, int& oRealFormat, int& oIntFormat, ZYLMOModel*& oModel,
                      int& oIndexWords, int& oDataWords, int& oError) {
  // Outputs are cleared first, so a failed read leaves a null model and zero word counts. The
  // three format values may already have been changed by then.
  oModel = nullptr;
  oError = 0;
  oIndexWords = oDataWords = 0;
  const char* name = iName ? iName : "";
  ZYLMORecordsTrace(ZYLMORecordsReadLevel, Enter, "Read Doc From =%s \n", name);
  ZYLMORecordsTrace(ZYLMORecordsReadLevel, Inside, "    From File =%s \n", ZYLMORecordsFileName(name).c_str());
  ZYLMORecordsTrace(ZYLMORecordsReadLevel, Inside, "Read name=%s \n", name);
  ZYLMORecordsRead read;
  bool ok = false;
  // The extension is tested before the prefix: "ISTO:1a.model" is read from an open storage, but
  // "ISTO:1a" lacks the extension and goes to the document streams.
  if (!iName) ok = read.Fail(ZYLMORecordsStepNoStorage);
  else if (!ZYLMORecordsIsFileLayout(name))
    ok = ZYLMORecordsReadDocStreams(name, oCodePage, oRealFormat, oIntFormat, oIndexWords, oDataWords, read);
  else if (ZYLMORecordsIsInStorage(name))
    ok = ZYLMORecordsReadInStorage(name, oCodePage, oRealFormat, oIntFormat, oIndexWords, oDataWords, read);
  else
    ok = ZYLMORecordsReadFile(name, oCodePage, oRealFormat, oIntFormat, oIndexWords, oDataWords, read);
  if (!ok) {
    oError = read.error;
    // Deletes a model that was allocated but not completely filled.
    read.model.reset();
    oIndexWords = oDataWords = 0;
    ZYLMORecordsTrace(ZYLMORecordsReadLevel, LeaveFailed, "Read error=%d  step=%d\n", oError, read.step);
    return 1;
  }
  // Ownership passes to the caller here, once the reader has succeeded.
  oModel = read.model.release();
  ZYLMORecordsTrace(ZYLMORecordsReadLevel, Leave, "Read Format[C%d,R%d,I%d] li=%d ld=%d\n", oCodePage, oRealFormat,
                    oIntFormat, oIndexWords, oDataWords);
  return 0;
}

// True for the two writers that go through ZYLMORecordsData::Parts. The document writer takes the
// data area as one pointer, and sessions are not written, so both give false.
bool ZYLMOWritesDataRuns(const char* iName) {
  return ZYLMORecordsIsFileLayout(iName) && !ZYLMORecordsIsSession(iName);
}

namespace {
int ZYLMORecordsWriteDocument(ZYLMOModel* iModel, const char* iName, int iCodePage, int iRealFormat, int iIntFormat,
                              int iIndexWords, int iDataWords, const uint8_t* iGes, const ZYLMOWord* iIndex,
                              const ZYLMORecordsData& iData, int& oError, int iFileFormat) {
  oError = 0;
  // Null when the data comes as runs. The argument check below keeps runs away from the document
  // writer, the one branch that uses this pointer for more than the trace.
  const ZYLMOWord* data = iData.runs ? nullptr : iData.area;
  const char* name = iName ? iName : "";
  const int level = ZYLMORecordsWriteLevel;
  ZYLMORecordsTrace(level, Enter, "Write Doc name=%s Format[C%d,R%d,I%d]\n", name, iCodePage, iRealFormat, iIntFormat);
  ZYLMORecordsTrace(level, Inside, "Inside File =%s \n", ZYLMORecordsFileName(name).c_str());
  const bool fileLayout = ZYLMORecordsIsFileLayout(name);
  ZYLMORecordsTrace(ZYLMORecordsAlwaysLevel, Inside, "VELDTMODEL = %d\n", fileLayout ? 0 : 1);
  ZYLMORecordsTrace(level, Inside, "Ges-%p  Index(lgr=%d,%p) Data(lgr=%d,%p)\n", static_cast<const void*>(iGes),
                    iIndexWords, static_cast<const void*>(iIndex), iDataWords, static_cast<const void*>(data));
  ZYLMORecordsWrite write;
  bool ok = false;
  // The arguments are checked before a writer is chosen, so a refused call deletes or opens
  // nothing. A null index or data pointer passes only for an empty area, and runs pass only for a
  // name that ZYLMOWritesDataRuns accepts.
  if (!iName || !iModel || !iGes || iIndexWords < 0 || iDataWords < 0 || iIndexWords > ZYLMOMaxAreaWords ||
      iDataWords > ZYLMOMaxAreaWords || (iIndexWords && !iIndex) || !iData.Holds(iDataWords) ||
      (iData.runs && !ZYLMOWritesDataRuns(name))) {
    ok = write.Fail(ZYLMORecordsStepNoStorage);
  } else if (!fileLayout) {
    ok = ZYLMORecordsWriteDocStreams(name, iCodePage, iRealFormat, iIntFormat, iIndexWords, iDataWords, iGes, iIndex,
                                     data, write);
  } else if (ZYLMORecordsIsSession(name)) {
    // No session record is written here: a session name is refused.
    ok = write.Fail(ZYLMORecordsStepSession);
  } else if (ZYLMORecordsIsInStorage(name)) {
    // iIntFormat tells how the caller's header is held. The block is brought to low byte first for
    // a stream here, and to high byte first for a file in the next branch.
    const std::vector<uint8_t> block = ZYLMORecordsGesBlock(iGes, iIntFormat, ZYLMORecordsIntNative);
    ok = ZYLMORecordsWriteInStorage(name, iIndexWords, iDataWords, block.data(), iIndex, iData, write);
  } else {
    const std::vector<uint8_t> block = ZYLMORecordsGesBlock(iGes, iIntFormat, ZYLMORecordsIntOld);
    ok = ZYLMORecordsWriteFile(name, iCodePage, iIndexWords, iDataWords, block.data(), iIndex, iData, iFileFormat,
                               write);
  }
  if (!ok) {
    // Whatever the step, the caller receives the same storage error; the step appears in the
    // trace.
    oError = ZYLMOErrStorage;
    ZYLMORecordsTrace(level, LeaveFailed, "Write error=%d at step %d\n", oError, write.step);
    return 1;
  }
  ZYLMORecordsTrace(level, Leave, "Write okay\n");
  return 0;
}
}  // namespace

// Takes the data area as one packed block of iDataWords words.
int WriteModelDocument(ZYLMOModel* iModel, const char* iName, int iCodePage, int iRealFormat, int iIntFormat,
                       int iIndexWords, int iDataWords, const uint8_t* iGes, const ZYLMOWord* iIndex,
                       const ZYLMOWord* iData, int& oError, int iFileFormat) {
  return ZYLMORecordsWriteDocument(iModel, iName, iCodePage, iRealFormat, iIntFormat, iIndexWords, iDataWords, iGes,
                                   iIndex, ZYLMORecordsData{iData, nullptr}, oError, iFileFormat);
}

// Takes the data area as runs, whose lengths must add up to iDataWords. Their address is kept only
// during the call.
int WriteModelDocument(ZYLMOModel* iModel, const char* iName, int iCodePage, int iRealFormat, int iIntFormat,
                       int iIndexWords, int iDataWords, const uint8_t* iGes, const ZYLMOWord* iIndex,
                       const ZYLMODataRuns& iData, int& oError, int iFileFormat) {
  return ZYLMORecordsWriteDocument(iModel, iName, iCodePage, iRealFormat, iIntFormat, iIndexWords, iDataWords, iGes,
                                   iIndex, ZYLMORecordsData{nullptr, &iData}, oError, iFileFormat);
}

int ReadRollModel(const char* iName, int& oCodePage, int& oRealFormat, int& oIntFormat, ZYLMOModel*& oModel,
                  int& oIndexWords, int& oDataWords, int& oError) {
  oModel = nullptr;
  oError = 0;
  oIndexWords = oDataWords = 0;
  ZYLMORecordsRead read;
  bool ok = false;
  // Only the storage manager is asked: unlike the document reader, no storage list is tried, and
  // the storage is not closed here.
  ZYLStorage* storage = iName ? GetDocumentStorage(ZYLUnicodeString(iName), ZYLMORecordsModeRead, 0) : nullptr;
  if (!storage) {
    ok = read.Fail(ZYLMORecordsStepNoStorage);
  } else if (ZYLMORecordsReadFormat(storage, iName, oCodePage, oRealFormat, oIntFormat, read)) {
    ZYLOMTrace(TraceRoll, "\n lecture GES & TOLER");
    // The roll record has the full header size, and its bounds lie at 40 and 44 instead of 12 and
    // 16 as in the document layout.
    ok = ZYLMORecordsReadAreas(storage, ZYLMOGesBytes, ZYLMORecordsRollData0, ZYLMORecordsRollIndex0,
                               oIntFormat == ZYLMORecordsIntOld, oIndexWords, oDataWords, read);
  }
  if (!ok) {
    oError = read.error;
    read.model.reset();
    oIndexWords = oDataWords = 0;
    ZYLOMTrace(TraceRoll, "\n RollMemory KO");
    return 1;
  }
  oModel = read.model.release();
  ZYLOMTrace(TraceRoll, "\n RollMemory ok, [C%d,R%d,I%d]", oCodePage, oRealFormat, oIntFormat);
  return 0;
}

int WriteRollModel(ZYLMOModel* iModel, const char* iName, int iCodePage, int iRealFormat, int iIntFormat,
                   const int iIndexBounds[3], const int iDataBounds[3], const uint8_t* iGes, const ZYLMOWord* iIndex,
                   const ZYLMOWord* iData, int& oError) {
  const char* name = iName ? iName : "";
  const int* idx = iIndexBounds;
  const int* dat = iDataBounds;
  // Pointers are tested before the arrays are looked into. Element 0 is a word count plus one, so
  // it must be at least 1, and an area pointer may be null only when its bound is exactly 1.
  if (!iModel || !iName || !idx || !dat || !iGes || idx[0] < 1 || dat[0] < 1 || idx[0] - 1 > ZYLMOMaxAreaWords ||
      dat[0] - 1 > ZYLMOMaxAreaWords || (idx[0] > 1 && !iIndex) || (dat[0] > 1 && !iData)) {
    ZYLOMTrace(TraceRoll, "\n Roll KO");
    oError = ZYLMOErrStorage;
    return 1;
  }
  ZYLMORecordsTrace(ZYLMORecordsReadLevel, Inside, "Write name=%s FMT[C%d,R%d,I%d] IDX(%d,%d,%d) DAT(%d,%d,%d)\n",
                    name, iCodePage, iRealFormat, iIntFormat, idx[0], idx[1], idx[2], dat[0], dat[1], dat[2]);
  ZYLOMTrace(TraceRoll, "\n RollPersitent");
  ZYLOMTrace(TraceRoll, "\n mnum = %p, name = %s, CodePage = %d, Real = %d, Integer = %d .",
             static_cast<void*>(iModel), name, iCodePage, iRealFormat, iIntFormat);
  ZYLStorage* storage = GetDocumentStorage(ZYLUnicodeString(iName), ZYLMORecordsModeWrite, 1);
  bool ok = storage != nullptr;
  if (ok) {
    ZYLOMTrace(TraceRoll, "\n HEADER a remplir");
    uint8_t format[ZYLMOFormatRecordBytes];
    ZYLMORecordsFormatRecord(format, iCodePage, iRealFormat, iIntFormat);
    std::vector<uint8_t> ges(ZYLMOGesBytes, 0);
    const bool highFirst = iIntFormat == ZYLMORecordsIntOld;
    // Pairs each bound with its offset in the record. With idx[0] equal to 101, the value 101 goes
    // to offset 44 and 100 words are written to "Indexe".
    const struct {
      int at;
      int value;
    } fields[] = {{ZYLMORecordsRollData1, dat[1]}, {ZYLMORecordsRollIndex1, idx[1]}, {ZYLMORecordsRollData0, dat[0]},
                  {ZYLMORecordsRollIndex0, idx[0]}, {ZYLMORecordsRollData2, dat[2]}, {ZYLMORecordsRollIndex2, idx[2]}};
    for (const auto& f : fields) ZYLMORecordsPut32(ges.data() + f.at, static_cast<uint32_t>(f.value), highFirst);
    // The block moves from its place in the caller's header to its place in the record without a
    // swap; the format record gives its byte order.
    std::memcpy(ges.data() + ZYLMOGesBlockInModel, iGes + ZYLMOGesBlockOffset, ZYLMOGesBlockBytes);
    const uint64_t indexBytes = static_cast<uint64_t>(idx[0] - 1) * ZYLMORecordsWordBytes;
    const uint64_t dataBytes = static_cast<uint64_t>(dat[0] - 1) * ZYLMORecordsWordBytes;
    // After a failure the later writes are skipped through ok, although their trace lines still
    // appear. Streams already written remain in the storage, which is neither committed nor closed
    // here.
    ok = ZYLMORecordsWriteStream(storage, "Format", format, sizeof format, nullptr, nullptr, 0);
    ZYLOMTrace(TraceRoll, "\n Construction des streams des tables GES et TOLER ");
    ok = ok && ZYLMORecordsWriteStream(storage, "GesToler", ges.data(), ges.size(), nullptr, nullptr, 0);
    ZYLOMTrace(TraceRoll, "\n Construction des streams de la table INDEX ");
    ZYLOMTrace(TraceRoll, "\n lengthToWrite : %llu", static_cast<unsigned long long>(indexBytes));
    ok = ok && ZYLMORecordsWriteStream(storage, "Indexe", iIndex, indexBytes, nullptr, nullptr, 0);
    ZYLOMTrace(TraceRoll, "\n Construction des streams de la table DATA ");
    ZYLOMTrace(TraceRoll, "\n lengthToWrite : %llu", static_cast<unsigned long long>(dataBytes));
    ok = ok && ZYLMORecordsWriteStream(storage, "Data", iData, dataBytes, nullptr, nullptr, 0);
  }
  if (!ok) {
    // A failed roll write reports the storage failure, not only its result.
    oError = ZYLMOErrStorage;
    ZYLOMTrace(TraceRoll, "\n Roll KO");
    return 1;
  }
  // On success oError is left as the caller set it, so the result is what tells the outcome.
  return 0;
}
