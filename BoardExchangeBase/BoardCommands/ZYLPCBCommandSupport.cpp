/*
 * Gives the board commands their common ground: traces, blocking message boxes, and lookups that
 * start from the current frame or editor. The box functions build on one another, from a key or a
 * caught error to a refusal and then to ZYLPCBShowBox, which replaces the box in the caller's
 * member. The lookups fetch the frame or editor anew on each call and answer null, empty or 0 when
 * there is none, so callers test the result instead of the editor.
 */
#include "ZYLPCBCommandSupport.h"

#include "ZYLApplicationFrame.h"
#include "ZYLBoardServices.h"
#include "ZYLDocument.h"
#include "ZYLICatalogManager.h"
#include "ZYLICkeParm.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIPcbObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLISpecObject.h"
#include "ZYLMOMechanical.h"
#include "ZYLPCBProductExt.h"
#include "ZYLPcbObjectImpl.h"
#include "ZYLPcbTrace.h"

#include <memory>

namespace {

constexpr const char* kChannels = "BOARDEXCHANGE";
constexpr const char* kParameterCatalog = "Literals.feat";
constexpr const char* kRefusalBoxName = "__";
// The factory's error for a target that has a behaviour already, and what
// the commands show for it.
constexpr const char* kHasBehaviour = "ERR_1000";
constexpr const char* kHasBehaviourMessage = "ERR_1001";
constexpr const char* kErrorTitle = "ERR_0001";

// The channels are made at load, beside the other board libraries'.
[[maybe_unused]] ZYLTrace* const zylBoardCommandChannels = &ZYLPcbTraceChannelOf(kChannels, 0);

}  // namespace

void ZYLPCBCmdTrace(int iChannel, const std::string& iLine) { ZYLPcbTraceLineOf(kChannels, iChannel, iLine); }

bool ZYLPCBCmdTraceActive(int iChannel) {
  // The board libraries' channels share their switches by number.
  return ZYLPcbTraceActive(iChannel);
}

// The pointer comes by reference so that the owner's member is null afterwards; a second call then
// does nothing.
void ZYLPCBReleaseBox(ZYLDlgNotify*& ioBox) {
  if (ioBox) ioBox->RequestDelayedDestruction();
  ioBox = nullptr;
}

int ZYLPCBShowBox(ZYLDlgNotify*& ioBox, const char* iName, ZYLDlgStyle iStyle, const ZYLUnicodeString& iMessage,
                  const ZYLUnicodeString& iTitle) {
  ZYLDialog* window = ZYLPCBMainWindow();
  // Tested before the old box is let go, so without a window the caller's member keeps the box it
  // had.
  if (!window) return 0;
  ZYLPCBReleaseBox(ioBox);
  ioBox = new ZYLDlgNotify(window, iName, iStyle);
  return ioBox->DisplayBlocked(iMessage.Std(), iTitle.Std());
}

int ZYLPCBShowRefusal(ZYLDlgNotify*& ioBox, const ZYLUnicodeString& iMessage, const ZYLUnicodeString& iTitle) {
  return ZYLPCBShowBox(ioBox, kRefusalBoxName, ZYLPCBRefusalStyle, iMessage, iTitle);
}

int ZYLPCBShowRefusalKeys(ZYLDlgNotify*& ioBox, const char* iMessageKey, const char* iTitleKey) {
  return ZYLPCBShowRefusal(ioBox, BuildMessZYLUni(iMessageKey, ZYLPCBErrorMessages),
                           BuildMessZYLUni(iTitleKey, ZYLPCBErrorMessages));
}

void ZYLPCBShowCaughtError(ZYLDlgNotify*& ioBox, ZYLError* iError, const char* iWhere) {
  if (!iError) return;
  // A null identifier or catalog becomes "", because a std::string must not be built from a null
  // pointer.
  const std::string id = iError->GetMsgId() ? iError->GetMsgId() : "";
  const std::string catalog = iError->GetMsgCatalog() ? iError->GetMsgCatalog() : "";
  const ZYLUnicodeString text = iError->GetNLSMessage();
  ZYLPCBCmdTrace(2, std::string(iWhere) + " ***ERROR***");
  ZYLPCBCmdTrace(2, "MsgId = " + id);
  ZYLPCBCmdTrace(2, "Catalog = " + catalog);
  ZYLPCBCmdTrace(2, "Message = " + text.Std());
  const ZYLUnicodeString title = BuildMessZYLUni(kErrorTitle, catalog.c_str());
  if (id == kHasBehaviour)
    ZYLPCBShowRefusal(ioBox, BuildMessZYLUni(kHasBehaviourMessage, catalog.c_str()), title);
  else
    ZYLPCBShowRefusal(ioBox, text, title);
}

ZYLDialog* ZYLPCBMainWindow() {
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

ZYLBaseUnknown* ZYLPCBCurrentDocument() {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  return editor ? editor->GetDocument() : nullptr;
}

int ZYLPCBIsPartDocument(ZYLBaseUnknown* iDocument) {
  auto* document = dynamic_cast<ZYLDocument*>(iDocument);
  // A null document, or an object that is not a ZYLDocument, fails the cast and gives 0. The text
  // may stand anywhere in the storage name, not just at its end.
  return document && document->StorageName().Std().find(".ZYLPart") != std::string::npos ? 1 : 0;
}

ZYLIProduct_var ZYLPCBLastRootProduct(ZYLBaseUnknown* iDocument) {
  ZYLIProduct_var root;
  ZYLIDocRoots_var roots(iDocument);
  if (!roots) return root;
  // The list is owned here and deleted on return; the product kept in root holds its own handle.
  const std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(roots->GiveDocRoots());
  // Positions count from 1, and a later match overwrites an earlier one: with the roots product A,
  // a non-product and product B, the answer is B. A null list skips the loop and leaves root
  // empty.
  for (int i = 1; list && i <= list->Size(); ++i)
    if (ZYLIProduct_var product((*list)[i]); product) root = product;
  return root;
}

ZYLBaseUnknown_var ZYLPCBActiveElement(const IID& iIID) {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  if (!editor) return ZYLBaseUnknown_var();
  // The smart pointer takes over the reference that FindElement hands out, so callers have nothing
  // to release.
  return ZYLBaseUnknown_var(editor->GetUIActiveObject().FindElement(iIID), ZYLAdopt);
}

ZYLIProduct_var ZYLPCBEditedProduct() { return ZYLIProduct_var(ZYLPCBActiveElement(ZYLIProduct::ClassId())); }

std::string ZYLPCBClassType(ZYLBaseUnknown* iObject) {
  ZYLIPcbObject_var object(iObject);
  ZYLUnicodeString type;
  if (object) object->GetClassType(type);
  return type.Std();
}

ZYLPathElement* ZYLPCBSingleSelectedPath() {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  ZYLCSO* selection = editor ? editor->GetCSO() : nullptr;
  // Two or more selected objects count as no selection. A single one that is not a path element
  // also ends as null, through the cast below.
  if (!selection || selection->GetSize() != 1) return nullptr;
  return dynamic_cast<ZYLPathElement*>(selection->GetElement(1));
}

ZYLPCBBusyCursor::ZYLPCBBusyCursor() {
  if (ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame()) frame->SetBusyCursor(1);
}

// Runs on every way out of the scope, early returns included, so MakeBoard and MakeZone can return
// anywhere without resetting the cursor themselves.
ZYLPCBBusyCursor::~ZYLPCBBusyCursor() {
  if (ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame()) frame->SetBusyCursor(0);
}

void ZYLPCBOpenParameterCatalog(ZYLBaseUnknown* iDocument, const char* iWhere) {
  ZYLInit_var init(iDocument);
  ZYLBaseUnknown_var container(init ? init->GetRootContainer("ZYLIContainer") : nullptr, ZYLAdopt);
  if (!container) {
    ZYLPCBCmdTrace(2, std::string(iWhere) + " : no root container");
    return;
  }
  ZYLICatalogManager_var catalogs(container);
  // A missing catalog manager ends the call silently; only the missing container above is traced.
  if (!catalogs) return;
  ZYLICkeParmFactory_var factory(ZYLBaseUnknown_var(catalogs->OpenCatalog(kParameterCatalog, "ZYLICkeParmFactory"), ZYLAdopt));
  if (factory) factory->GetFactory();
}

// The suffix goes after whatever name the part has now: "Part1" with "_BOARD" becomes
// "Part1_BOARD". An answer of 0 means that nothing was renamed, and the callers decide whether to
// trace it.
int ZYLPCBRenameActivePart(const std::string& iSuffix) {
  ZYLISpecObject_var part(ZYLPCBActiveElement(ZYLMOPart::ClassId()));
  if (!part) return 0;
  part->SetName(ZYLUnicodeString((part->GetName().Std() + iSuffix).c_str()));
  part->Update(nullptr);
  return 1;
}

void ZYLPCBSetBoardContext(const char* iName) {
  if (ZYLPCBContext* context = ZYLPCBProductExt::GetCurrentContextPtr()) context->SetContext(iName);
}

