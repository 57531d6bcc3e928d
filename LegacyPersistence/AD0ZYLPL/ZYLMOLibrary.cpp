/*
 * Builds a model in memory from one library detail file. CreateFromLibrary reads the file front to
 * back: header, a small fixed record that gives the area sizes, then the index and data areas,
 * which go into a model allocated between the two steps. A local import object holds the open file
 * and a reference to the caller's error code, so refusals pass through its Fail and its destructor
 * closes the file. After the areas are loaded the work moves to the model: header fields,
 * Recovery, a check of element 1's type, and the format conversion. Several routines used there
 * take no model argument, so MakeCurrent has to come first.
 */
#include "ZYLMOLibrary.h"

#include "ZYLEnv.h"
#include "ZYLLGXFile.h"
#include "ZYLMODataPlug.h"
#include "ZYLMOEnable.h"
#include "ZYLMOModel.h"
#include "ZYLMORoutines.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr const char* ZYLMOLibraryCatalog = "ObjectModelerZYLSDM_msg";
constexpr const char* ZYLMOLibraryMessage1 = "CreateFromLibrary.Message1";
constexpr const char* ZYLMOLibraryMessage2 = "CreateFromLibrary.Message2";
constexpr const char* ZYLMOLibraryMessage3 = "CreateFromLibrary.Message3";
constexpr const char* ZYLMOLibraryDrawSwitch = "DETAIL_DRAW_QRV4";
constexpr int ZYLMOLibraryMiniGesBytes = 24;
constexpr int ZYLMOLibraryLengthBytes = 4;
constexpr int ZYLMOLibraryDetailType = 1;
constexpr int ZYLMOLibraryFamilyBytes = 24;
constexpr int ZYLMOLibraryTypeAt = 24;
constexpr int ZYLMOLibraryReferencesAt = 36;
// Start values for the real format and code page. ZYLLGXOpen takes both by reference, and what
// they hold after the call goes to ConvertDataFormat.
constexpr int ZYLMOLibraryStartReal = 2;
constexpr int ZYLMOLibraryStartCodePage = 60;
constexpr int ZYLMOLibraryIntOld = 1;
constexpr int ZYLMOLibraryDescriptorWords = 3;
constexpr uint64_t ZYLMOLibraryWordBytes = sizeof(ZYLMOWord);
// The descriptor of component 46: 16 bytes, then two floats of 2^24.
constexpr uint8_t ZYLMOLibraryDescriptorHead[16] = {1, 1, 1, 2, 0, 0, 1, 92, 1, 3, 1, 1, 1, 3, 0, 0};
constexpr float ZYLMOLibraryDescriptorFloat = 16777216.0f;

// Each byte is widened to 32 bits before the shift, so a top byte of 128 or more cannot run into a
// sign bit. The bytes 0, 0, 1, 2 give 258 on hosts of either byte order.
uint32_t ZYLMOLibraryBig32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}
uint32_t ZYLMOLibraryLittle32(const uint8_t* p) {
  return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | uint32_t{p[0]};
}
// The bits are gathered high byte first in an integer and then copied, which needs no alignment of
// p and breaks no aliasing rule.
double ZYLMOLibraryBigDouble(const uint8_t* p) {
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | p[i];
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
void ZYLMOLibraryPut32(uint8_t* oAt, int32_t iValue) { std::memcpy(oAt, &iValue, sizeof iValue); }

// The import's file and its failure: the file closed on every exit.
struct ZYLMOLibraryImport {
  ZYLLGXFile* file = nullptr;
  // A failure given without a catalog key traces this blank.
  std::string text = " ";
  int& error;
  explicit ZYLMOLibraryImport(int& oError) : error(oError) {}
  ZYLMOLibraryImport(const ZYLMOLibraryImport&) = delete;
  ZYLMOLibraryImport& operator=(const ZYLMOLibraryImport&) = delete;
  ~ZYLMOLibraryImport() {
    int rc = 0;
    ZYLLGXClose(file, rc);
  }
  // Sets the caller's error through the reference and returns 1, so a refusal is a single return
  // statement. The model is not touched here: after the allocation, the caller gets both a failure
  // and a model.
  int Fail(int iError, const char* iKey = nullptr) {
    error = iError;
    if (iKey) text = ZYLOma_use_catalog(ZYLMOLibraryCatalog, iKey).Std();
    ZYLMODebugLine(ZYLMOLibraryDebugLevel, ZYLMODebugMark::Inside, "ERREUR : %s\n", text.c_str());
    ZYLMODebugLine(ZYLMOLibraryDebugLevel, ZYLMODebugMark::Leave, "CreateFromLibrary ier=%d\n", error);
    return 1;
  }
  // One area record pair: its length (low byte first), then that many bytes,
  // at most the area's.
  bool ReadArea(ZYLMOWord* oArea, int iWords, const char* iTrace) {
    uint8_t length[ZYLMOLibraryLengthBytes];
    if (ZYLLGXRead(file, length, sizeof length) != 0) return false;
    const uint64_t bytes = ZYLMOLibraryLittle32(length);
    ZYLMODebugLine(ZYLMOLibraryDebugLevel, ZYLMODebugMark::Inside, iTrace, static_cast<int>(bytes));
    // The stored length is checked against the area and the rest of the file before it sizes the
    // buffer. With 8-byte words, an area of 10 words takes up to 80 bytes; 81 is refused, and a
    // shorter record leaves the end of the area as it was.
    if (bytes > static_cast<uint64_t>(iWords) * ZYLMOLibraryWordBytes || bytes > ZYLLGXBytesLeft(file)) return false;
    std::vector<uint8_t> record(static_cast<size_t>(bytes));
    if (ZYLLGXRead(file, record.data(), static_cast<long>(bytes)) != 0) return false;
    // An empty vector may give a null pointer, which memcpy must not receive even for zero bytes.
    if (bytes) std::memcpy(oArea, record.data(), static_cast<size_t>(bytes));
    return true;
  }
};
}  // namespace

int CreateFromLibrary(ZYLMOModel*& oModel, const char* iName, int& oError) {
  const char* name = iName ? iName : "";
  ZYLMODebugLine(ZYLMOLibraryDebugLevel, ZYLMODebugMark::Enter, "CreateFromLibrary name=%s\n", name);
  oModel = nullptr;
  oError = 0;
  ZYLMOLibraryImport import(oError);
  char header[ZYLLGXHeaderBytes] = {};
  int real = ZYLMOLibraryStartReal;
  int codePage = ZYLMOLibraryStartCodePage;
  // The test uses iName, not name, so a null name is refused before an open is tried; name only
  // replaces null with "" for the trace.
  if (!iName || ZYLLGXOpen(name, "SHR", import.file, header, real, codePage) != 0) return import.Fail(ZYLMOErrStorage);
  const auto* h = reinterpret_cast<const uint8_t*>(header);
  const int objectType = static_cast<int32_t>(ZYLMOLibraryBig32(h + ZYLMOLibraryTypeAt));
  const int references = static_cast<int32_t>(ZYLMOLibraryBig32(h + ZYLMOLibraryReferencesAt));
  // The family name may fill its 24 bytes with no zero byte after it, so the search for its end
  // stops there.
  const std::string family(header, strnlen(header, ZYLMOLibraryFamilyBytes));
  ZYLMODebugLine(ZYLMOLibraryDebugLevel, ZYLMODebugMark::Inside,
                 "COMMENTAIRE : famille = %s, type objet = %d, nb references=%d\n", family.c_str(), objectType,
                 references);
  ZYLMODebugLine(ZYLMOLibraryDebugLevel, ZYLMODebugMark::Inside, "ZYLLGXOpen Real=%d CodePage=%d\n", real, codePage);
  if (objectType != ZYLMOLibraryDetailType) return import.Fail(3, ZYLMOLibraryMessage1);

  uint8_t length[ZYLMOLibraryLengthBytes];
  if (ZYLLGXRead(import.file, length, sizeof length) != 0) return import.Fail(ZYLMOErrStorage);
  const uint32_t gesLength = ZYLMOLibraryLittle32(length);
  // The length must match exactly, because the record is read into a fixed buffer and its fields
  // are taken at fixed offsets.
  if (gesLength != ZYLMOLibraryMiniGesBytes) {
    ZYLMODebugLine(ZYLMOLibraryDebugLevel, ZYLMODebugMark::Inside, "Incoherence lgestol lu %d  stocke %d\n",
                   static_cast<int>(gesLength), ZYLMOLibraryMiniGesBytes);
    return import.Fail(ZYLMOErrStorage);
  }
  uint8_t mini[ZYLMOLibraryMiniGesBytes];
  if (ZYLLGXRead(import.file, mini, sizeof mini) != 0) return import.Fail(ZYLMOErrStorage);
  // Going through int32_t keeps the sign: four bytes of 255 give -1, which the range test below
  // refuses. Holding the counts in 64 bits keeps their sum from overflowing.
  const int64_t ilmind = static_cast<int32_t>(ZYLMOLibraryBig32(mini));
  const int64_t ilmdat = static_cast<int32_t>(ZYLMOLibraryBig32(mini + 4));
  const int iadobj = static_cast<int32_t>(ZYLMOLibraryBig32(mini + 8));
  const double unit = ZYLMOLibraryBigDouble(mini + 16);
  ZYLMODebugLine(ZYLMOLibraryDebugLevel, ZYLMODebugMark::Inside, "MiniGES : ilmind = %d ilmdat = %d iadobj=%d\n",
                 static_cast<int>(ilmind), static_cast<int>(ilmdat), iadobj);
  ZYLMODebugLine(ZYLMOLibraryDebugLevel, ZYLMODebugMark::Inside, "Unite de stockage de l objet = %lf (en mm)\n", unit);
  // The areas must come from the file: no more words than the bytes left.
  const uint64_t left = ZYLLGXBytesLeft(import.file);
  // Counts of 100 and 200 words need 2400 bytes. The two 4-byte lengths in front of the areas are
  // not counted here; ReadArea checks each record again.
  if (ilmind < 0 || ilmdat < 0 || ilmind > ZYLMOMaxAreaWords || ilmdat > ZYLMOMaxAreaWords ||
      static_cast<uint64_t>(ilmind + ilmdat) * ZYLMOLibraryWordBytes > left)
    return import.Fail(ZYLMOErrStorage);
  ZYLMOWord* index = nullptr;
  ZYLMOWord* data = nullptr;
  int allocateError = 0;
  oModel = ZYLMOModel::Allocate(-1, nullptr, static_cast<int>(ilmind), static_cast<int>(ilmdat), index, data,
                                allocateError);
  if (!oModel) return import.Fail(allocateError);
  oModel->MakeCurrent();
  // The index comes first because that is its place in the file; a failed index read skips the
  // data read.
  if (!import.ReadArea(index, static_cast<int>(ilmind), "Longueur enregistrement INDEX %d\n") ||
      !import.ReadArea(data, static_cast<int>(ilmdat), "Longueur enregistrement DATA %d\n"))
    return import.Fail(ZYLMOErrStorage);

  int ib[3] = {}, db[3] = {};
  uint8_t* ges = nullptr;
  ZYLMOWord* indexArea = nullptr;
  ZYLMOWord* dataArea = nullptr;
  if (oModel->MemoryBoundary(ib, db, ges, indexArea, dataArea) != 0) return import.Fail(ZYLMOErrStorage);
  swapHeader(0);
  // These native-order values are stored after swapHeader, so that call cannot alter them.
  for (int at : {ZYLMOGesIcuesp, ZYLMOGesIbasic, ZYLMOGesIcuv2d}) ZYLMOLibraryPut32(ges + at, iadobj);
  ges[ZYLMOGesFlagByte] = 0;
  oModel->SetStorageUnit(unit);
  ZYLMODebugLine(ZYLMOLibraryDebugLevel, ZYLMODebugMark::Inside, "GES : icuesp = %d ibasic = %d icuv2d=%d\n", iadobj,
                 iadobj, iadobj);

  int recoveryError = 0;
  // The result is examined only after the context word has been handled, so that word is put in
  // native order even when the recovery fails.
  const int rc = oModel->Recovery(recoveryError, name, 0);
  ZYLMOWord* context = nullptr;
  int contextWords = 0;
  if (adresc(iadobj, ZYLMOComponentContext, context, contextWords) == 0) {
    auto* word = reinterpret_cast<uint8_t*>(context);
    // The word is read high byte first and written back in place in the host's order, with a copy
    // in the header. On a low-byte-first host 0, 0, 1, 2 becomes 2, 1, 0, 0.
    const int32_t native = static_cast<int32_t>(ZYLMOLibraryBig32(word));
    ZYLMOLibraryPut32(word, native);
    ZYLMOLibraryPut32(ges + ZYLMOGesContextWord, native);
  }
  if (rc == 3) {
    ZYLMODebugLine(ZYLMOLibraryDebugLevel, ZYLMODebugMark::Inside, "** STOP : detail contenant une SECTION detecte **\n");
    return import.Fail(3, ZYLMOLibraryMessage3);
  }
  if (rc == 2) {
    ZYLMODebugLine(ZYLMOLibraryDebugLevel, ZYLMODebugMark::Inside,
                   "** STOP : OBJET SYMBOL, SECTION ou NCTOOL detecte **\n");
    return import.Fail(2, ZYLMOLibraryMessage1);
  }
  if (rc != 0) {
    ZYLMODebugLine(ZYLMOLibraryDebugLevel, ZYLMODebugMark::Inside, "*** STOP : CORRUPTED Data Structure ***\n");
    return import.Fail(ZYLMOErrConversion, ZYLMOLibraryMessage1);
  }

  int type = 0, second = 0, typeError = 0;
  lectyp(1, type, second, typeError);
  ZYLMODebugLine(ZYLMOLibraryDebugLevel, ZYLMODebugMark::Inside, "lectyp element %d : %d type %d\n", 1, second, type);
  if (type == ZYLMOTypeDrawingDetail && !ZYLGetEnv(ZYLMOLibraryDrawSwitch)) return import.Fail(3, ZYLMOLibraryMessage2);
  if (type == ZYLMOTypeDetail3D) {
    ZYLMOWord* component = nullptr;
    int words = 0;
    // Only a result of 1 leads to the component being added. The 16 head bytes and two 4-byte
    // floats fill its three words exactly.
    if (adres1(1, ZYLMOComponentDescriptor, component, words) == 1) {
      uint8_t descriptor[ZYLMOLibraryDescriptorWords * sizeof(ZYLMOWord)] = {};
      std::memcpy(descriptor, ZYLMOLibraryDescriptorHead, sizeof ZYLMOLibraryDescriptorHead);
      const float big[2] = {ZYLMOLibraryDescriptorFloat, ZYLMOLibraryDescriptorFloat};
      std::memcpy(descriptor + sizeof ZYLMOLibraryDescriptorHead, big, sizeof big);
      int added = 0;
      ajodes(1, ZYLMOComponentDescriptor, ZYLMOLibraryDescriptorWords, descriptor, 0, component, added);
    }
  }
  if (ConvertDataFormat(oModel, codePage, real, ZYLMOLibraryIntOld, 1.0) != 0)
    return import.Fail(ZYLMOErrConversion);
  // The header block stays where MemoryBoundary gave it for the model's life.
  recctd(0, iadobj, ges + ZYLMOGesContextWords);
  // The file is closed here, ahead of the destructor, because the destructor discards the result
  // and a failed close must fail the import.
  int rc2 = 0;
  ZYLLGXClose(import.file, rc2);
  if (rc2 != 0) return import.Fail(ZYLMOErrStorage);
  ZYLMODebugLine(ZYLMOLibraryDebugLevel, ZYLMODebugMark::Leave, "CreateFromLibrary mnum=%p\n",
                 static_cast<void*>(oModel));
  return 0;
}
