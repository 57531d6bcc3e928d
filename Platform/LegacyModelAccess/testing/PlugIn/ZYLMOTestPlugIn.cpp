/*
 * Stores and loads whole models as one named stream inside a document's storage, and stands as the
 * installed plug-in while the object lives. A read goes from the name to a storage, a stream and a
 * byte array, which ZYLMODecodeModel turns into a model; a write goes the other way, with its
 * bytes complete before a stream is created. A step runs only if the one before it succeeded, so
 * the first failure decides the error number. Making plugs is separate and relies on the two
 * callables given at construction.
 */
#include "ZYLMOTestPlugIn.h"

#include "ZYLDocPathServices.h"
#include "ZYLMOModel.h"
#include "ZYLMOModelStream.h"
#include "ZYLStatStg.h"
#include "ZYLStorage.h"
#include "ZYLStorageManager.h"
#include "ZYLStream.h"
#include "ZYLUnicodeString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
const char* const kStreamName = "ZYLMOModel";
const char* const kModelFileMarks[] = {".model", ".session", ".library"};
const char* const kInStoragePrefix = "ISTO:";
constexpr uint32_t kModeRead = 0;
constexpr uint32_t kModeWrite = 2;
// Largest write handed to the stream at once.
constexpr size_t kChunkBytes = 1u << 24;

// The marks match anywhere in the name, not just at its end, so "a.model.bak" counts as a model
// file; the prefix counts only at the start.
bool IsModelFileName(const char* iName) {
  for (const char* mark : kModelFileMarks)
    if (std::strstr(iName, mark)) return true;
  return std::strncmp(iName, kInStoragePrefix, std::strlen(kInStoragePrefix)) == 0;
}

// The document storage of the file that the name designates (owned by its
// storage manager), or null. A roll file is the roll storage of the manager
// that rolls into it, or the document storage of a manager opened on it
// (an unroll); a document file the reverse.
ZYLStorage* StorageOf(const char* iName, uint32_t iMode, int iRoll) {
  const ZYLUnicodeString name(iName);
  // Any nonzero flag becomes 1, so that 1 - roll below names the other kind of storage.
  const int roll = iRoll ? 1 : 0;
  if (ZYLStorage* storage = GetDocumentStorage(name, iMode, roll)) return storage;
  return GetDocumentStorage(name, iMode, 1 - roll);
}

// Closes the stream on every exit.
struct StreamCloser {
  ZYLStream* _stream = nullptr;
  ~StreamCloser() {
    if (_stream) _stream->Close();
  }
};

int ReadStream(ZYLStream& iStream, std::vector<uint8_t>& oBytes) {
  ZYLStatStg stat;
  if (FAILED(iStream.Stat(stat, 0))) return ZYLMOErrStorage;
  // A stream that cannot hold a model, or one too large for any, is damaged.
  const uint64_t largest = ZYLMOStreamHeaderBytes + ZYLMOGesBytes + 2 * uint64_t{ZYLMOMaxAreaWords} * 8;
  // Checked before the resize, so a damaged size cannot ask for a huge buffer. The limit is
  // computed in 64 bits because the two areas alone may reach 2^31 bytes, one more than a 32-bit
  // int holds.
  if (stat.size < ZYLMOStreamHeaderBytes || stat.size > largest) return ZYLMOErrStorage;
  oBytes.resize(static_cast<size_t>(stat.size));
  size_t at = 0;
  while (at < oBytes.size()) {
    uint32_t want = static_cast<uint32_t>(std::min(kChunkBytes, oBytes.size() - at));
    uint32_t done = 0;
    // A short read counts as a failure, so each pass that goes on advances by all it asked for and
    // the loop ends. A stream of 20,000,000 bytes takes two reads: 16,777,216 and then 3,222,784.
    if (FAILED(iStream.Read(oBytes.data() + at, want, &done)) || done != want) return ZYLMOErrStorage;
    at += done;
  }
  return 0;
}

int WriteStream(ZYLStream& iStream, const std::vector<uint8_t>& iBytes) {
  size_t at = 0;
  while (at < iBytes.size()) {
    uint32_t want = static_cast<uint32_t>(std::min(kChunkBytes, iBytes.size() - at));
    uint32_t done = 0;
    // As in ReadStream, a partial write is an error and is not continued.
    if (FAILED(iStream.Write(iBytes.data() + at, want, &done)) || done != want) return ZYLMOErrStorage;
    at += done;
  }
  return 0;
}
}  // namespace

ZYLMOTestPlugIn::ZYLMOTestPlugIn(PlugFactory iFactory, PlugSynchroniser iSynchroniser)
    : _factory(std::move(iFactory)), _synchroniser(std::move(iSynchroniser)), _previous(_DataPlugIn) {
  // The previous plug-in was saved in the initialiser list, before this line replaces it.
  _DataPlugIn = this;
}

ZYLMOTestPlugIn::~ZYLMOTestPlugIn() {
  // If another plug-in has been installed since, it stays in place.
  if (_DataPlugIn == this) _DataPlugIn = _previous;
}

const char* ZYLMOTestPlugIn::StreamName() { return kStreamName; }

void ZYLMOTestPlugIn::synchronize(ZYLMOPlug* iPlug, ZYLMOEntity* iEntity) {
  ZYLMODebugLine(ZYLMODebugLifeCycle, ZYLMODebugMark::Inside, "ZYLMOTestPlugIn::synchronize Plug=%p Entity=%p\n",
                 static_cast<void*>(iPlug), static_cast<void*>(iEntity));
  if (iPlug && _synchroniser) _synchroniser(iPlug, iEntity);
}

void ZYLMOTestPlugIn::DynamicPlug(ZYLMOEntity* iEntity, const char* iName1, const char* iName2, ZYLMOPlug*& oPlug) {
  oPlug = nullptr;
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Inside, "ZYLMOTestPlugIn::DynamicPlug ZYLMOEntity=%p <%s-%s>\n",
                 static_cast<void*>(iEntity), iName1 ? iName1 : "", iName2 ? iName2 : "");
  if (!iEntity || !_factory) return;
  ZYLMOPlug* plug = _factory(iEntity, iName1, iName2);
  if (plug && _synchroniser) _synchroniser(plug, iEntity);
  // Set only after the synchroniser returns, so the caller's pointer is still null if either
  // callable throws.
  oPlug = plug;
}

int ZYLMOTestPlugIn::ZYLMOModelRead(const char* iName, ZYLMOModel*& oModel, int& oError, int iForRoll) {
  oModel = nullptr;
  oError = 0;
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Enter, "ZYLMOTestPlugIn::ZYLMOModelRead name=%s forRoll=%d\n",
                 iName ? iName : "", iForRoll);
  ZYLStorage* storage = nullptr;
  ZYLStream* stream = nullptr;
  std::vector<uint8_t> bytes;
  if (!iName || IsModelFileName(iName)) {
    oError = ZYLMOErrNoModel;
  } else if (!(storage = StorageOf(iName, kModeRead, iForRoll))) {
    // Finding no storage is a storage error (286), whereas a storage without the model's stream
    // means that no model is there (206).
    oError = ZYLMOErrStorage;
  } else if (FAILED(storage->OpenStream(kStreamName, kModeRead, stream)) || !stream) {
    oError = ZYLMOErrNoModel;
  } else {
    // Declared before the read, so the stream is closed whether the read or the decoding fails or
    // succeeds.
    StreamCloser closer{stream};
    oError = ReadStream(*stream, bytes);
    if (oError == 0) oError = ZYLMODecodeModel(bytes.data(), bytes.size(), oModel);
  }
  // Only a fully decoded model becomes current; after a failure this function leaves the current
  // model alone.
  if (oModel) oModel->MakeCurrent();
  ZYLMODebugLine(ZYLMODebugModel, oModel ? ZYLMODebugMark::Leave : ZYLMODebugMark::LeaveFailed,
                 "ZYLMOTestPlugIn::ZYLMOModelRead mnum=%p IER=%d\n", static_cast<void*>(oModel), oError);
  return oModel ? 0 : 1;
}

int ZYLMOTestPlugIn::ZYLMOModelWrite(ZYLMOModel* iModel, const char* iName, int, int, int, int& oError, int iRoll) {
  oError = 0;
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Enter, "ZYLMOTestPlugIn::ZYLMOModelWrite mnum=%p name=%s Roll=%d\n",
                 static_cast<void*>(iModel), iName ? iName : "", iRoll);
  const int writeFailed = iRoll == 1 ? ZYLMOErrConversion : ZYLMOErrStorage;
  std::vector<uint8_t> bytes;
  ZYLStorage* storage = nullptr;
  ZYLStream* stream = nullptr;
  // The model pointer is checked before its first use; the trace line above prints only its
  // address.
  if (!iName || !ZYLMOModel::CheckAdress(iModel)) {
    oError = ZYLMOErrInvalid;
  } else if (IsModelFileName(iName)) {
    oError = ZYLMOErrNoModel;
  } else {
    iModel->MakeCurrent();
    iModel->GarbageCollector(1);
    // Check and encoding both finish in memory before CreateStream, so a model that fails either
    // one leaves the storage untouched. That failure gives 286 even for a roll, since writeFailed
    // covers only the storage and stream steps.
    if (iModel->Checker(0) != 0 || ZYLMOEncodeModel(iModel, bytes) != 0) {
      oError = ZYLMOErrStorage;
    } else if (!(storage = StorageOf(iName, kModeWrite, iRoll)) ||
               FAILED(storage->CreateStream(kStreamName, stream)) || !stream) {
      oError = writeFailed;
    } else {
      StreamCloser closer{stream};
      if (WriteStream(*stream, bytes) != 0) oError = writeFailed;
    }
  }
  ZYLMODebugLine(ZYLMODebugModel, oError ? ZYLMODebugMark::LeaveFailed : ZYLMODebugMark::Leave,
                 "ZYLMOTestPlugIn::ZYLMOModelWrite IER=%d\n", oError);
  return oError ? 1 : 0;
}

void ZYLMOTestPlugIn::Errmsg_panel(int iAbend, int iValue, const char*) {
  std::printf("ERRMSG: ZYLMOTestPlugIn::Errmsg_panel abend=%d value=%d\n", iAbend, iValue);
  // Flushed at once, so the line is not lost in the buffer if the process ends abnormally
  // afterwards.
  std::fflush(stdout);
}
