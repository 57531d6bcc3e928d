/*
 * Records calls made through a data extension and plays out failures that a test asks for. Its
 * methods append their name and arguments to one shared FakeTypeLog, then read the flags there to
 * choose their outcome. They return no status for a transfer: a failure is left on the session as
 * a save/load error and an abort as a session flag, so a session must exist before either is asked
 * for.
 */
#include "FakeDocumentType.h"

#include "ZYLDocument.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLOMErrors.h"
#include "ZYLSession.h"

#include <fstream>

ZYLImplementClass(FakePartPersistent, ZYLExtensionAdapter, ZYLDataExtension, "ZYLPart", "ObjectModelerTests");
ZYLBindInterface(ZYLIPersistent, FakePartPersistent);
ZYLBindInterface(ZYLInit, FakePartPersistent);

namespace {
// The same extension serves "asm" documents too.
[[maybe_unused]] const HRESULT kAlsoAsm = FakePartPersistent::MetaObject()->SetExtensionOf("asm");

void FailTransfer(int iId, const char* iKey, const char* iPath) {
  ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
  auto* error = new ZYLSaveLoadError(static_cast<uint32_t>(iId), iKey, "ZYLOsmSaveLoadError");
  const char* parameters[1] = {iPath};
  error->SetNLSParameters(1, parameters);
  keeper->SetSaveLoadError(error);
}
}  // namespace

FakeTypeLog& FakeTypeLog::Get() {
  // One log serves the whole process, so calls and flags last from test to test until Reset.
  static FakeTypeLog log;
  return log;
}

int FakePartPersistent::Dirty() {
  FakeTypeLog::Get()._calls.push_back("Dirty");
  return FakeTypeLog::Get()._dirty;
}

void FakePartPersistent::Save() { FakeTypeLog::Get()._calls.push_back("Save"); }

void FakePartPersistent::SaveAs(const char* iPath, int iFlag) {
  FakeTypeLog::Get()._calls.push_back(std::string("SaveAs ") + (iPath ? iPath : "") + " " + std::to_string(iFlag));
  if (FakeTypeLog::Get()._failSave) {
    FailTransfer(29, "ERR_0029", iPath);
    // Leaving here means a failed save writes no file at the path.
    return;
  }
  std::ofstream(iPath) << "fake document\n";
}

void FakePartPersistent::Load(const char* iPath, int iFlag) {
  // A null path is logged as empty text, so Load(nullptr, 0) gives "Load  0" with two spaces.
  FakeTypeLog::Get()._calls.push_back(std::string("Load ") + (iPath ? iPath : "") + " " + std::to_string(iFlag));
  if (FakeTypeLog::Get()._failLoad) FailTransfer(30, "ERR_0030", iPath);
  // The two flags are independent: with both set, the error is stored first and the transfer is
  // then marked aborted as well.
  if (FakeTypeLog::Get()._abortLoad) ZYLSession::GetPtrSession()->SetTransferAborted(1);
}

void FakePartPersistent::Init(int iFlag) { FakeTypeLog::Get()._calls.push_back("Init " + std::to_string(iFlag)); }
