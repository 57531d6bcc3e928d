/*
 * Implements the entry points through which the model library reads and writes models and reports
 * fatal errors. A read goes from the file reader through the header swap and recovery to
 * ConvertDataFormat, and the caller gets the model only if every step worked. A write goes the
 * other way: conversion if the root type asks for it, memory boundaries, header swap, writer, then
 * the restore. swapHeader takes no model argument, so these paths depend on MakeCurrent having
 * been called first. Small scope objects release interfaces and put back the project and the
 * conversion mode on each exit.
 */
#include "ZYLMOEnable.h"

#include "ZYLEnv.h"
#include "ZYLLGXCSTableDefinition.h"
#include "ZYLLegacyCommons.h"
#include "ZYLMODataInterfaces.h"
#include "ZYLMOEntity.h"
#include "ZYLMOLibrary.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMOPrjEntity.h"
#include "ZYLMORecords.h"
#include "ZYLMORoutines.h"
#include "ZYLMsgCatalog.h"
#include "ZYLSession.h"
#include "ZYLSettingRepository.h"
#include "ZYLSystemInfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {
constexpr int ZYLMOEnableModelLevel = ZYLMODebugModel;
constexpr int ZYLMOEnableSyncLevel = ZYLMODebugLifeCycle;
constexpr int ZYLMOEnableFactoryLevel = 0;
constexpr int ZYLMOEnableStackLines = 32;
constexpr size_t ZYLMOEnableStackLineBytes = 128;
constexpr int ZYLMOEnableIntOld = 1;
constexpr int ZYLMOEnableIntNative = 2;
constexpr int ZYLMOEnableFileFormat = 2;
constexpr int ZYLMOEnableRecoveryFlag = 1;
constexpr const char* ZYLMOEnableSettings = "Interoperability";
constexpr const char* ZYLMOEnableProjectKey = "PROJECT_File_Path";
constexpr const char* ZYLMOEnableCodePageKey = "Code_page_Dest";
constexpr const char* ZYLMOEnableSessionName = "ZYLMO need init of ZYLSession (fw ObjectModelerBase)";
// Indexed by the setting's value, not by code page number: index 3 gives code page 2, index 11
// gives 60. The order is therefore part of the setting's meaning, and new entries also need a
// larger ZYLMOCodePageCount.
constexpr int ZYLMOEnableCodePages[ZYLMOCodePageCount] = {1,  14, 13, 2,  28, 27, 48, 47, 30,
                                                          33, 31, 60, 61, 65, 82, 83, 80, 81};
// gmacer cells.
constexpr int ZYLMOEnableGmacerBlanks = 124;
// This count is in bytes, while the count of zeros is in 4-byte words: 25 words cover 100 cells,
// so 132 + 100 = 232 is where the last value starts.
constexpr int ZYLMOEnableGmacerBlankCount = 8;
constexpr int ZYLMOEnableGmacerZeros = 132;
constexpr int ZYLMOEnableGmacerZeroCount = 25;
constexpr int ZYLMOEnableGmacerLast = 232;
// Sheet context record.
constexpr const char* ZYLMOEnableSheetVersion = "VE-14-97";
constexpr const char* ZYLMOEnableSheetName = "SHEET   ";
constexpr int ZYLMOEnableSheetNameAt = 24;

// Set on the first call and not cleared again, so a later plug does not overwrite the commons.
bool ZYLMOEnableCommonsReady = false;

void ZYLMOEnablePrepareCommons() {
  if (ZYLMOEnableCommonsReady) return;
  ZYLMOEnableCommonsReady = true;
  uint8_t* sheet = ensor + ZYLEnsorSheetOffset;
  // The clearing must come first, because the two texts are copied without a terminator. Each is 8
  // bytes long, so bytes 8 to 23 between them stay zero.
  std::memset(sheet, 0, ZYLSheetContextBytes);
  std::memcpy(sheet, ZYLMOEnableSheetVersion, std::strlen(ZYLMOEnableSheetVersion));
  std::memcpy(sheet + ZYLMOEnableSheetNameAt, ZYLMOEnableSheetName, std::strlen(ZYLMOEnableSheetName));
  // The record's offset from the common, inside the one block that holds both.
  const int32_t d = static_cast<int32_t>(sheet - ensor);
  // The same distance in units of 1, 2, 4 and 8 bytes, from index 3 down to 0. A distance of 64
  // bytes gives 64, 32, 16 and 8. The shifts drop any remainder, so the values are exact only if
  // the distance is a multiple of 8.
  decalv[3] = d;
  decalv[2] = d >> 1;
  decalv[1] = d >> 2;
  decalv[0] = d >> 3;
  std::memset(gmacer + ZYLMOEnableGmacerBlanks, ' ', ZYLMOEnableGmacerBlankCount);
  std::memset(gmacer + ZYLMOEnableGmacerZeros, 0, ZYLMOEnableGmacerZeroCount * sizeof(int32_t));
  const int32_t last = -1;
  // Copying the bytes avoids any demand on the alignment of that address.
  std::memcpy(gmacer + ZYLMOEnableGmacerLast, &last, sizeof last);
}

// The default applies only when the variable is unset. A value that is not a number reads as 0
// through atoi, so "x" for a switch with default 8 gives 0, not 8.
int ZYLMOEnableSwitch(const char* iVariable, int iDefault) {
  const char* value = ZYLGetEnv(iVariable);
  return value ? std::atoi(value) : iDefault;
}

// An interface of an entity's plug queried by name (released on every exit).
template <class Itf>
struct ZYLMOEnableQuery {
  // Stays null when the entity, its plug or the interface is absent, so users test it before a
  // call.
  Itf* itf = nullptr;
  ZYLMOEnableQuery(ZYLMOEntity* iEntity, const char* iName) {
    ZYLMOPlug* plug = iEntity ? iEntity->GetPlug() : nullptr;
    void* out = nullptr;
    // The cast from void* checks nothing: the name asked for must be that of the interface given
    // as template argument.
    if (plug && SUCCEEDED(plug->QueryInterface(iName, &out)) && out) itf = static_cast<Itf*>(out);
  }
  // A copy would release the same reference a second time.
  ZYLMOEnableQuery(const ZYLMOEnableQuery&) = delete;
  ZYLMOEnableQuery& operator=(const ZYLMOEnableQuery&) = delete;
  ~ZYLMOEnableQuery() {
    if (itf) itf->Release();
  }
};

// The previous-generation project of a model file current during a read:
// the entity goes and the former project is current again on every exit.
class ZYLMOEnableProjectScope {
 public:
  // The former project is noted before the new one becomes current, otherwise there would be
  // nothing to go back to.
  explicit ZYLMOEnableProjectScope(const char* iName) : _former(ZYLMOPrjEntity::GetCurrent()) {
    // Matches anywhere in the name and by exact case: "a.model.bak" counts, "a.MODEL" does not.
    // Other names leave the current project alone.
    if (!std::strstr(iName, ".model") && !std::strstr(iName, ".session")) return;
    ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository(ZYLMOEnableSettings);
    ZYLString path;
    if (!settings || settings->ReadSetting(ZYLMOEnableProjectKey, &path) < 1) return;
    _project = std::make_unique<ZYLMOPrjEntity>(path.CastToCharPtr());
    _project->SetCurrent();
  }
  ZYLMOEnableProjectScope(const ZYLMOEnableProjectScope&) = delete;
  ZYLMOEnableProjectScope& operator=(const ZYLMOEnableProjectScope&) = delete;
  ~ZYLMOEnableProjectScope() {
    if (!_project) return;
    // Deleted before the former project is set, so that whatever the deletion does to the current
    // project, the former one has the last word.
    _project.reset();
    if (_former) _former->SetCurrent();
  }

 private:
  // Borrowed, not owned; null when no project was current.
  ZYLMOPrjEntity* _former;
  // Null means that the scope changed nothing and has nothing to undo.
  std::unique_ptr<ZYLMOPrjEntity> _project;
};

// The index of the target code page from the setting.
int ZYLMOEnableCodePageIndex() {
  ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository(ZYLMOEnableSettings);
  // Starts out of range, so a value that was not filled in also ends at the default index.
  int value = -1;
  const int count = settings ? settings->ReadSetting(ZYLMOEnableCodePageKey, &value) : 0;
  // Values past the table read as unset.
  if (count < 1 || value < 0 || value >= ZYLMOCodePageCount) return ZYLMOCodePageDefaultIndex;
  return value;
}
}  // namespace

ZYLMOEnable::ZYLMOEnable() : ZYLMODataPlug() {
  ZYLMOEnablePrepareCommons();
  if (!ZYLSession::GetPtrSession()) ZYLSession::Create_Session(ZYLMOEnableSessionName);
}
ZYLMOEnable::ZYLMOEnable(const ZYLMOEnable& iOther) = default;
ZYLMOEnable& ZYLMOEnable::operator=(const ZYLMOEnable& iOther) = default;
ZYLMOEnable::~ZYLMOEnable() {
  // Only the installed plug clears the pointer; destroying a copy leaves the installed one in
  // place.
  if (_DataPlugIn == this) _DataPlugIn = nullptr;
}

void ZYLMOEnable::synchronize(ZYLMOPlug* iPlug, ZYLMOEntity* iEntity) {
  ZYLMODebugLine(ZYLMOEnableSyncLevel, ZYLMODebugMark::Inside, "ZYLMOEnable::synchronise Plug=%p Entity=%p\n",
                 static_cast<void*>(iPlug), static_cast<void*>(iEntity));
  ZYLMOSynchronisePlug(iPlug, iEntity);
}

void ZYLMOEnable::DynamicPlug(ZYLMOEntity* iEntity, const char* iName1, const char* iName2, ZYLMOPlug*& oPlug) {
  ZYLMODebugLine(ZYLMOEnableModelLevel, ZYLMODebugMark::Inside, "ZYLMOEnable::DynamicPlug ZYLMOEntity=%p <%s-%s> \n",
                 static_cast<void*>(iEntity), iName1 ? iName1 : "", iName2 ? iName2 : "");
  // Cleared first, so the caller holds null rather than an old pointer if making the plug throws.
  oPlug = nullptr;
  HRESULT unstream = 0;
  oPlug = ZYLMOMakeDynamicPlug(iEntity, iName1, iName2, unstream);
  ZYLMODebugLine(ZYLMOEnableModelLevel, ZYLMODebugMark::Inside, "ZYLMOEnable::DynamicPlug ZYLMOPlug=%p \n",
                 static_cast<void*>(oPlug));
}

// Returns 0 with the model, or 1 with a null model and a code in oError. The path depends on the
// name first, then on iForRoll, where only the value 1 selects the roll reader.
int ZYLMOEnable::ZYLMOModelRead(const char* iName, ZYLMOModel*& oModel, int& oError, int iForRoll) {
  const char* name = iName ? iName : "";
  ZYLMODebugLine(ZYLMOEnableModelLevel, ZYLMODebugMark::Enter, "ZYLMOEnable::ZYLMOModelRead name=%s forRoll=%d\n",
                 name, iForRoll);
  oError = 0;
  oModel = nullptr;
  // Owns the model until success is certain, so a failure or an exception deletes it.
  std::unique_ptr<ZYLMOModel> model;
  bool ok = false;
  if (!iName) {
    oError = ZYLMOErrStorage;
  } else if (std::strstr(name, ".library")) {
    ZYLMOModel* detail = nullptr;
    ok = CreateFromLibrary(detail, name, oError) == 0;
    // Taken over even when the import failed, so that a partly built model is deleted too. A
    // library detail gets no header swap, recovery or conversion here.
    model.reset(detail);
  } else {
    int c = 0, r = 0, i = 0, li = 0, ld = 0;
    ZYLMOModel* read = nullptr;
    const int rc = iForRoll == 1 ? ReadRollModel(name, c, r, i, read, li, ld, oError)
                                 : ReadModelDocument(name, c, r, i, read, li, ld, oError);
    model.reset(read);
    if (rc == 0 && model) {
      model->MakeCurrent();
      // Must precede Recovery, which works on the model whose header is swapped here.
      if (i == ZYLMOEnableIntOld) swapHeader(1);
      if (model->Recovery(oError, name, ZYLMOEnableRecoveryFlag) == 0) {
        // Lives until the end of this block, so the project stays current during the whole
        // conversion.
        ZYLMOEnableProjectScope project(name);
        if (ConvertDataFormat(model.get(), c, r, i, 1.0) != 0) oError = ZYLMOErrConversion;
        else ok = true;
      }
    } else if (oError == 0) {
      // Used only if the reader gave no code of its own, which also covers a reader that answers 0
      // without a model.
      oError = ZYLMOErrStorage;
    }
  }
  if (!ok) {
    model.reset();
    ZYLMODebugLine(ZYLMOEnableModelLevel, ZYLMODebugMark::LeaveFailed, "ZYLMOEnable::ZYLMOModelRead RC=%d IER=%d\n", 1,
                   oError);
    return 1;
  }
  // Ownership passes to the caller here.
  oModel = model.release();
  ZYLMODebugLine(ZYLMOEnableModelLevel, ZYLMODebugMark::Leave, "ZYLMOEnable::ZYLMOModelRead mnum=%p\n",
                 static_cast<void*>(oModel));
  return 0;
}

// Converts the data first and applies the unit only if that worked. A null model counts as nothing
// to do and gives 0.
int ConvertDataFormat(ZYLMOModel* iModel, int iCodePage, int iRealFormat, int iIntFormat, double iUnit) {
  ZYLMODebugLine(ZYLMOEnableModelLevel, ZYLMODebugMark::Enter, "ConvertDataFormat mnum=%p Format=(%d-%d-%d) Unite(%f)\n",
                 static_cast<void*>(iModel), iCodePage, iRealFormat, iIntFormat, iUnit);
  int rc = 0;
  if (iModel) {
    iModel->MakeCurrent();
    ZYLMOEnableQuery<ZYLIUnitData> unit(iModel->GetRootContainer(), "ZYLIUnitData");
    if (unit.itf) {
      rc = unit.itf->ConvertDataFormat(iCodePage, iRealFormat, iIntFormat);
      if (rc == 0) {
        // Starts as the caller's unit; SetStorageUnit gets whatever the variable holds after
        // giruni, whose result 1 stops the conversion.
        double storageUnit = iUnit;
        int error = 0;
        if (giruni(iModel, storageUnit, error) == 1) rc = 1;
        else rc = unit.itf->SetStorageUnit(storageUnit);
      }
    }
  }
  ZYLMODebugLine(ZYLMOEnableModelLevel, rc ? ZYLMODebugMark::LeaveFailed : ZYLMODebugMark::Leave,
                 "ConvertDataFormat -> RC=%d\n", rc);
  return rc;
}

HRESULT ConvertToLGXFormat(ZYLMOModel* iModel, ZYLMOEntity* iRoot, int& oCodePage, int& oRealFormat,
                           int& oIntFormat) {
  if (!iModel) return E_FAIL;
  iModel->MakeCurrent();
  ZYLMOEnableQuery<ZYLINGXToLGXConvertData> converter(iRoot, "ZYLINGXToLGXConvertData");
  if (!converter.itf) return E_FAIL;
  const int code = ZYLMOEnableCodePages[ZYLMOEnableCodePageIndex()];
  // Checked before the outputs are written, so an early E_FAIL leaves them untouched. A failure of
  // ConvertData itself comes after they are set.
  if (!ZYLLGXCSTableDefinition::IsAvailable(code)) return E_FAIL;
  oCodePage = code;
  const int format = ZYLLGXCSTableDefinition::GetBaseFromNum(code) == 1 ? ZYLMOEnableIntOld : ZYLMOEnableIntNative;
  oRealFormat = format;
  oIntFormat = format;
  // The integer format passed on is fixed at 1, even when oIntFormat comes back as 2.
  return converter.itf->ConvertData(code, oRealFormat, 1);
}

namespace {
// A model converted for the previous generation while it is written: its
// conversion mode on, its header swapped. The scope brings it back (header,
// entities, data format, conversion mode) on every exit, also when the
// write failed.
class ZYLMOEnableWriteScope {
 public:
  // Keeps both pointers without copying, so the model and the name must outlive the scope.
  ZYLMOEnableWriteScope(ZYLMOModel* iModel, const char* iName) : _model(iModel), _name(iName) {}
  ZYLMOEnableWriteScope(const ZYLMOEnableWriteScope&) = delete;
  ZYLMOEnableWriteScope& operator=(const ZYLMOEnableWriteScope&) = delete;
  ~ZYLMOEnableWriteScope() {
    // Runs only after a swap that has not been undone yet. The result is dropped here, which is
    // why the normal path calls Restore itself.
    if (_swapped) Restore();
    _model->SetConversionMode(0);
  }
  // Notes the formats the data is now in, which Restore needs as the starting point of the way
  // back.
  void Converted(int iCodePage, int iRealFormat) {
    _converted = true;
    _codePage = iCodePage;
    _realFormat = iRealFormat;
  }
  void Swapped() { _swapped = true; }
  // Undoes the swap and the conversion: 0, or ZYLMOErrConversion.
  int Restore() {
    // Cleared before any step can fail, so the destructor does not swap the header a second time.
    _swapped = false;
    _model->MakeCurrent();
    swapHeader(1);
    if (!_converted) return 0;
    int error = 0;
    // The entities are rebuilt from the swapped-back header before their data is converted, the
    // same order as in a read.
    if (_model->Recovery(error, _name, ZYLMOEnableRecoveryFlag) != 0 || error != 0) return ZYLMOErrConversion;
    ZYLMOEnableQuery<ZYLIUnitData> unit(_model->GetRootContainer(), "ZYLIUnitData");
    if (!unit.itf) return ZYLMOErrConversion;
    if (unit.itf->ConvertDataFormat(_codePage, _realFormat, ZYLMOEnableIntOld) != 0) return ZYLMOErrConversion;
    return 0;
  }

 private:
  ZYLMOModel* _model;
  const char* _name;
  bool _swapped = false;
  bool _converted = false;
  int _codePage = 0;
  int _realFormat = 0;
};
}  // namespace

// Returns 0, or 1 with a code in oError. The model is made current, cleaned and checked first; its
// root type then decides whether it is converted, and the roll flag and name decide which writer
// gets its areas.
int ZYLMOEnable::ZYLMOModelWrite(ZYLMOModel* iModel, const char* iName, int iCodePage, int iRealFormat,
                                 int iIntFormat, int& oError, int iRoll) {
  const char* name = iName ? iName : "";
  ZYLMODebugLine(ZYLMOEnableModelLevel, ZYLMODebugMark::Enter, "ZYLMOEnable::ZYLMOModelWrite mnum=%p name=%s Roll=%d\n",
                 static_cast<void*>(iModel), name, iRoll);
  oError = 0;
  auto fail = [&]() {
    ZYLMODebugLine(ZYLMOEnableModelLevel, ZYLMODebugMark::LeaveFailed, "ZYLMOEnable::ZYLMOModelWrite IER=%d\n",
                   oError);
    return 1;
  };
  // The pointer is checked before its first use, and before the scope below stores it.
  if (!iName || !ZYLMOModel::CheckAdress(iModel)) {
    oError = ZYLMOErrStorage;
    return fail();
  }
  iModel->MakeCurrent();
  iModel->GarbageCollector(1);
  iModel->Checker(0);
  ZYLMOEntity* root = iModel->GetRootContainer();
  // The error starts at 1, so a model without a root is written without conversion.
  int type = 0, secondary = 0, typeError = 1;
  if (root) lectyp(root->GetJele(), type, secondary, typeError);
  int c = iCodePage, r = iRealFormat, i = iIntFormat;
  // The real format given to a previous-generation file: the code page's
  // format for a converted model.
  int fileFormat = ZYLMOEnableFileFormat;
  // Declared before the conversion mode is switched on, so each later return switches it off
  // again.
  ZYLMOEnableWriteScope scope(iModel, name);
  bool swap = false;
  if (typeError == 0 && type == ZYLMOCurrentGenerationType) {
    swap = true;
    int converted = c;
    // The integer format comes back in fileFormat, not in i. With a code page whose base is 1, r
    // and fileFormat are both 1; otherwise both are 2.
    if (FAILED(ConvertToLGXFormat(iModel, root, converted, r, fileFormat))) {
      oError = ZYLMOErrConversion;
      return fail();
    }
    int out = 0;
    if (trcwmk(converted, out, oError) != 0) {
      oError = ZYLMOErrConversion;
      return fail();
    }
    scope.Converted(out, r);
    // From here on the document writer gets the code page that trcwmk answered, and integer format
    // 1 to match the converted data.
    c = out;
    i = ZYLMOEnableIntOld;
  }
  // Repeated because the conversion has run the root plug's code since the first call.
  iModel->MakeCurrent();
  iModel->SetConversionMode(1);
  int idx[3] = {}, dat[3] = {};
  uint8_t* ges = nullptr;
  ZYLMOWord* index = nullptr;
  ZYLMOWord* data = nullptr;
  // A previous-generation file or an in-storage stream takes the data
  // area's words straight from the entities, unless the model is converted:
  // that one is rebuilt from its packed image once written.
  const bool runs = !swap && iRoll != 1 && ZYLMOWritesDataRuns(name);
  ZYLMODataRuns dataRuns;
  // Fills either dataRuns or data, never both; the choice of writer below follows the same flag.
  if ((runs ? iModel->MemoryBoundaryRuns(idx, dat, ges, index, dataRuns)
            : iModel->MemoryBoundary(idx, dat, ges, index, data)) != 0) {
    oError = ZYLMOErrStorage;
    return fail();
  }
  if (swap) {
    // Comes after the boundaries are taken and before the writer. Swapped then makes sure that a
    // failed write is also undone.
    swapHeader(1);
    scope.Swapped();
  }
  // The roll writer gets the caller's formats and the whole boundary arrays. The document writers
  // get the formats worked out above and one less than the first boundary: 101 becomes 100.
  const int rc = iRoll == 1 ? WriteRollModel(iModel, name, iCodePage, iRealFormat, iIntFormat, idx, dat, ges, index,
                                             data, oError)
                 : runs     ? WriteModelDocument(iModel, name, c, r, i, idx[0] - 1, dat[0] - 1, ges, index, dataRuns,
                                                 oError, fileFormat)
                            : WriteModelDocument(iModel, name, c, r, i, idx[0] - 1, dat[0] - 1, ges, index, data,
                                                 oError, fileFormat);
  if (rc != 0) {
    // Keeps the writer's own code where there is one.
    if (oError == 0) oError = ZYLMOErrStorage;
    return fail();
  }
  if (swap) {
    // Called here rather than left to the destructor, so that a model that cannot be brought back
    // makes the write fail.
    const int restored = scope.Restore();
    if (restored != 0) {
      oError = restored;
      return fail();
    }
  }
  ZYLMODebugLine(ZYLMOEnableModelLevel, ZYLMODebugMark::Leave, "ZYLMOEnable::ZYLMOModelWrite %p\n",
                 static_cast<void*>(iModel));
  return 0;
}

// Prints the error and the stack as plain text first, then passes the error to the current model's
// plug if the switch allows it.
void ZYLMOEnable::Errmsg_panel(int iAbend, int iValue, const char* iText) {
  std::printf("ERRMSG: ZYLMOEnable::Errmsg_panel abend=%d value=%d\n", iAbend, iValue);
  const std::vector<std::string> frames = ZYLStackFrames();
  // Stops at 32 frames or at the end of the stack, whichever comes first.
  for (int n = 0; n < ZYLMOEnableStackLines && n < static_cast<int>(frames.size()); ++n) {
    char line[ZYLMOEnableStackLineBytes];
    // Cuts longer frames to 127 characters plus the terminator.
    std::snprintf(line, sizeof line, "%s", frames[static_cast<size_t>(n)].c_str());
    std::printf("ERRMSG[%2d] : %s\n", n, line);
  }
  // Puts the text out before the message plug runs, so it is not lost if the process ends there.
  std::fflush(stdout);
  // The switch defaults to 0, so without a setting of 1 or more the printed text is all that
  // appears.
  if (ZYLMOERRMSG < 1) return;
  ZYLMOModel* current = ZYLMOModel::GetCurrent();
  if (!current) return;
  ZYLMOEnableQuery<ZYLMOErrMsg> message(current, "ZYLMOErrMsg");
  if (message.itf) message.itf->ErrMsg(iAbend, iValue, iText);
}

// C linkage and default visibility keep the symbol findable under its plain name when the plug-in
// is loaded.
extern "C" __attribute__((visibility("default"))) ZYLMODataPlug* GetDataPlug() {
  // One plug per process: later calls answer it again.
  static ZYLMOEnable* plug = new ZYLMOEnable;
  // Installed again on each call, and the switches below are read again too, so a changed
  // environment takes effect at the next call.
  ZYLMODataPlug::_DataPlugIn = plug;
  ZYLMODataPlug::ZYLMO_DETECT_TEMPORARY = ZYLMOEnableSwitch("ZYLMO_DETECT_TEMPORARY", 0);
  ZYLMODataPlug::ZYLMODataBasicsDEBUG = ZYLMOEnableSwitch("ZYLMODataBasicsDEBUG", 99999);
  ZYLMODataPlug::ZYLMODataBasicsMUTATE = ZYLMOEnableSwitch("ZYLMODataBasicsMUTATE", 0);
  ZYLMODataPlug::ZYLMODataFormatDEBUG = ZYLMOEnableSwitch("ZYLMODataFormatDEBUG", 8);
  ZYLMODataPlug::ZYLMOERRMSG = ZYLMOEnableSwitch("ZYLMOERRMSG", 0);
  ZYLMODataPlug::ZYLMODataFormatTYPE = ZYLMOEnableSwitch("ZYLMODataFormatTYPE", -1);
  ZYLMODebugLine(ZYLMOEnableFactoryLevel, ZYLMODebugMark::Inside, "GetDataPlug -> %p\n", static_cast<void*>(plug));
  return plug;
}

ZYLUnicodeString ZYLOma_use_catalog(const ZYLString& iCatalog, const ZYLString& iKey) {
  return ZYLMsgCatalog::BuildMessage(iCatalog.CastToCharPtr(), iKey.CastToCharPtr(), nullptr, 0, ZYLUnicodeString());
}
