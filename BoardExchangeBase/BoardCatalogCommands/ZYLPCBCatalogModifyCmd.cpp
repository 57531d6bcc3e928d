/*
 * Adds the edited or selected board components to a catalog file and saves their documents.
 * BuildGraph first runs GoodPartOrNot, whose survey fills _saveList with pairs of part number and
 * path and _errorList with refused parts; its _status and _padFlag decide between the file box and
 * an error box. After OK, cb_OK_Activation classifies the chosen file in _catalogState, and
 * UpdateCatalog writes the catalog, asking InCatalog first when it exists already, then calls
 * SaveAllParts. WriteErrorFile strips the reasons from _errorList, so nothing may need them after
 * it.
 */
#include "ZYLPCBCatalogModifyCmd.h"

#include "ZYLPCBOpenCatalog.h"
#include "ZYLPCBCommandSupport.h"
#include "ZYLPCBPadLink.h"
#include "ZYLPcbCatalog.h"
#include "ZYLPcbImportTrace.h"

#include "ZYLApplicationFrame.h"
#include "ZYLBoardServices.h"
#include "ZYLCatalogDocument.h"
#include "ZYLDlgNotify.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLFileServices.h"
#include "ZYLICatalogInterfaces.h"
#include "ZYLICatalogManager.h"
#include "ZYLICkeParm.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLIPcbObject.h"
#include "ZYLIProduct.h"
#include "ZYLPathElement.h"
#include "ZYLProductServices.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unordered_map>

ZYLImplementClass(ZYLPCBCatalogModifyCmd, ZYLStateCommand, ZYLImplementation, "ZYLNull",
                  "BoardExchangeBase");

ZYLBaseUnknown* fctCreateZYLPCBCatalogModifyCmd() { return new (std::nothrow) ZYLPCBCatalogModifyCmd; }
ZYLRegisterCreator(ZYLPCBCatalogModifyCmd);

namespace {

constexpr ZYLDlgEngBehavior kModifyBehavior = 64;
constexpr ZYLDlgStyle kQuestionStyle = 8388608;
constexpr ZYLDlgStyle kInformationStyle = 1024;
constexpr ZYLDlgStyle kErrorStyle = 0x8000400;
constexpr const char* kErrorLogVariable = "ZYLErrorLog";
constexpr const char* kErrorBoxReport = "ErrorRecordCatalog.report";
constexpr const char* kRule = "\t---------------------------------------------\n";

// The reasons of the error list, in the report's order, with the comment
// above each section.
constexpr struct {
  // Ends an entry of _errorList, as SurveySelection appends it; a reason added there needs a row
  // here, or WriteErrorFile passes its entries over. The first two cannot be confused: the last
  // four characters of A.NOSAV are OSAV, without the dot.
  const char* suffix;
  const char* comment;
} kReasons[] = {{".SAV", "CommentList1.Message"},
                {".NOSAV", "CommentList1b.Message"},
                {".TYP", "CommentList2.Message"},
                {".PAD", "CommentList3.Message"}};

// 1 when the file can be opened for appending without being created.
int Appendable(const char* iPath) {
  const int fd = ::open(iPath, O_WRONLY | O_APPEND);
  if (fd < 0) return 0;
  ::close(fd);
  return 1;
}

// Tests by opening, so a file that exists but may not be read counts as absent.
int Readable(const char* iPath) {
  std::FILE* file = std::fopen(iPath, "r");
  if (!file) return 0;
  std::fclose(file);
  return 1;
}

ZYLDocument* EditedDocument(ZYLFrmEditor* iEditor) {
  return iEditor ? dynamic_cast<ZYLDocument*>(iEditor->GetDocument()) : nullptr;
}

// The reference product of a product (a new reference), or null.
ZYLIProduct_var ReferenceOf(const ZYLIProduct_var& iProduct) {
  return iProduct ? ZYLIProduct_var(iProduct->GetReferenceProduct(), ZYLAdopt) : ZYLIProduct_var();
}

// The storage name of the document that holds a reference product, empty
// when it has none.
ZYLUnicodeString DocumentPathOf(const ZYLIProduct_var& iReference) {
  ZYLILinkableObject_var linkable(iReference);
  ZYLDocument* document = linkable ? linkable->GetDocument() : nullptr;
  return document ? document->StorageName() : ZYLUnicodeString();
}

ZYLUnicodeString BoardTypeOf(const ZYLIProduct_var& iReference) {
  ZYLUnicodeString type;
  if (ZYLIPcbObject_var object(iReference); object) object->GetClassType(type);
  return type;
}

}  // namespace

ZYLPCBCatalogModifyCmd::ZYLPCBCatalogModifyCmd()
    : ZYLStateCommand("ZYLPCBCatalogModifyCmd", kModifyBehavior, ZYLCommandModeExclusive),
      _saveList(std::make_unique<ZYLListValZYLUnicodeString>()),
      _newList(std::make_unique<ZYLListValZYLUnicodeString>()),
      _errorList(std::make_unique<ZYLListValZYLUnicodeString>()) {
  SetRepeatMode(0);
}

ZYLPCBCatalogModifyCmd::~ZYLPCBCatalogModifyCmd() {
  ZYLPcbDestroyLater(_fileBox);
  ZYLPcbDestroyLater(_openBox);
  ZYLPcbDestroyLater(_closeBox);
  ZYLPcbDestroyLater(_cancelBox);
}

void ZYLPCBCatalogModifyCmd::BuildGraph() {
  ZYLPcbImportTrace(2, "-> ZYLPCBCatalogModifyCmd::BuildGraph");
  // Must come first: its result picks the graph built below.
  GoodPartOrNot();
  ZYLDialogState* initial = GetInitialState("");
  if (_status == 1 && _padFlag == 1) {
    ZYLDialogState* second = AddDialogState("");
    _fileBox = new ZYLPCBOpenCatalog;
    _openBox = new ZYLDialogAgent("OpenBOX", ZYLPcbPanelAgentBehavior, ZYLPcbPanelAgentMode);
    _closeBox = new ZYLDialogAgent("CloseBOX", ZYLPcbPanelAgentBehavior, ZYLPcbPanelAgentMode);
    _cancelBox = new ZYLDialogAgent("CancelBOX", ZYLPcbPanelAgentBehavior, ZYLPcbPanelAgentMode);
    _openBox->AcceptOnNotify(_fileBox, _fileBox->GetFileOKNotification());
    _cancelBox->AcceptOnNotify(_fileBox, _fileBox->GetDiaCANCELNotification());
    _closeBox->AcceptOnNotify(_fileBox, _fileBox->GetWindCloseNotification());
    initial->AddDialogAgent(_openBox);
    initial->AddDialogAgent(_cancelBox);
    initial->AddDialogAgent(_closeBox);
    AddTransition(initial, second, IsOutputSetCondition(_openBox), Action(&ZYLPCBCatalogModifyCmd::cb_OK_Activation));
    // No condition, so the update runs as soon as the second state is reached, whatever
    // cb_OK_Activation found; UpdateCatalog reads that from _catalogState.
    AddTransition(second, nullptr, nullptr, Action(&ZYLPCBCatalogModifyCmd::UpdateCatalog));
    AddTransition(initial, nullptr, IsOutputSetCondition(_cancelBox),
                  Action(&ZYLPCBCatalogModifyCmd::cb_Cancel_Activation));
    AddTransition(initial, nullptr, IsOutputSetCondition(_closeBox),
                  Action(&ZYLPCBCatalogModifyCmd::cb_Exit_Activation));
  } else {
    AddTransition(initial, nullptr, nullptr, Action(&ZYLPCBCatalogModifyCmd::cb_Error_Activation));
  }
  ZYLPcbImportTrace(2, "<- ZYLPCBCatalogModifyCmd::BuildGraph");
}

// Sets _status and _padFlag and fills the lists from one of three sources: the selection in a
// product document, else the product being edited, or the root product of a part document. _status
// 0 is a path without a slash, 1 a writable file, 2 a selected component without pad or several
// errors, 3 a wrong type, 4 a file that cannot be appended to. Without a document or a product it
// leaves both as they were.
void ZYLPCBCatalogModifyCmd::GoodPartOrNot() {
  ZYLPcbImportTrace(2, "-> ZYLPCBCatalogModifyCmd::GoodPartOrNot");
  const ZYLPCBBusyCursor busy;
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  ZYLDocument* document = EditedDocument(editor);
  if (!document) {
    ZYLPcbImportTrace(0, "no document");
    return;
  }

  // 1. The parameter catalog of the document's root container.
  ZYLPCBOpenParameterCatalog(document, "ZYLPCBCatalogModifyCmd::GoodPartOrNot");

  // 2. The root product: the last root that is a product.
  const ZYLIProduct_var root = ZYLPCBLastRootProduct(document);
  ZYLPcbImportTrace(0, root ? "root product found" : "no root product");

  // 3. Part or product document.
  const bool partDocument = ZYLPCBIsPartDocument(document) != 0;
  ZYLPcbImportTrace(0, std::string(partDocument ? "part" : "product") + " document " + document->StorageName().Std());

  if (!partDocument) {
    // The editor is not null here, since EditedDocument gives a document only for an editor.
    const std::vector<ZYLBaseUnknown*> selection = editor->GetCSO()->GetMembers();
    ZYLPcbImportTrace(0, "selection " + std::to_string(selection.size()));
    if (!selection.empty()) {
      SurveySelection(selection, static_cast<bool>(root));
    } else {
      // 5. The object being edited.
      ZYLIProduct_var element(ZYLBaseUnknown_var(editor->GetUIActiveObject().FindElement(IID_ZYLIProduct), ZYLAdopt));
      const ZYLIProduct_var reference = ReferenceOf(element);
      if (reference) {
        GetPartpath(root ? DocumentPathOf(reference) : ZYLUnicodeString());
        // The path is judged first, so a writable component without a pad leaves _status at 1, for
        // which cb_Error_Activation has its own message.
        if (_status == 1 && PadAndBehaviour(ZYLISpecObject_var(element)))
          AddToSave(reference->GetPartNumber(), root ? DocumentPathOf(reference) : ZYLUnicodeString());
      }
    }
  } else {
    // 6. The part document's own root product.
    ZYLBaseUnknown_var part(editor->GetUIActiveObject().SearchObject("ZYLMOPart"), ZYLAdopt);
    if (part) {
      ZYLIProduct_var candidate(PrdGiveDocRootProduct(document), ZYLAdopt);
      GetPartpath(document->StorageName());
      _partPath = document->StorageName();
      if (candidate && _status == 1 && PadAndBehaviour(ZYLISpecObject_var(root)))
        AddToSave(candidate->GetPartNumber(), _partPath);
    } else {
      ZYLPcbImportTrace(0, "no part in the edited path");
    }
  }
  ZYLPcbImportTrace(1, "status " + std::to_string(_status) + " pad " + std::to_string(_padFlag) + " save " +
                           std::to_string(_saveList->Size()) + " errors " + std::to_string(_errorList->Size()));
  ZYLPcbImportTrace(2, "<- ZYLPCBCatalogModifyCmd::GoodPartOrNot");
}

void ZYLPCBCatalogModifyCmd::SurveySelection(const std::vector<ZYLBaseUnknown*>& iSelection, bool iHasRoot) {
  for (ZYLBaseUnknown* member : iSelection) {
    auto* path = dynamic_cast<ZYLPathElement*>(member);
    if (!path) continue;
    ZYLIProduct_var instance(ZYLBaseUnknown_var(path->FindElement(IID_ZYLIProduct), ZYLAdopt));
    const ZYLIProduct_var reference = ReferenceOf(instance);
    if (!reference) continue;
    const ZYLUnicodeString partNumber = reference->GetPartNumber();
    if (!(BoardTypeOf(reference) == ZYLUnicodeString(ZYLPcbComponentType))) {
      _errorList->Append(partNumber + ".TYP");
      _status = 3;
      continue;
    }
    // Left empty without a root product; GetPartpath then gives status 0 and the part is listed as
    // .SAV.
    const ZYLUnicodeString partPath = iHasRoot ? DocumentPathOf(reference) : ZYLUnicodeString();
    if (iHasRoot && partPath.IsEmpty()) {
      // A component whose reference gives no document cannot be saved.
      ZYLPcbImportTrace(0, "no document for " + partNumber.Std());
      continue;
    }
    GetPartpath(partPath);
    if (_status == 1) {
      // Each component's own pad decides, not an earlier one's.
      if (!PadAndBehaviour(ZYLISpecObject_var(instance))) {
        _errorList->Append(partNumber + ".PAD");
        _status = 2;
      } else {
        AddToSave(partNumber, partPath);
      }
    } else {
      _errorList->Append(partNumber + (_status == 0 ? ".SAV" : ".NOSAV"));
    }
  }
  // One fit component is enough to go on. This overrides the status left by the last member, and
  // the refused ones are reported after the update.
  if (_saveList->Size() > 0) {
    _status = 1;
    _padFlag = 1;
  } else if (_errorList->Size() > 1) {
    // A single error keeps its own status and so its own message: one wrong type stays 3 and shows
    // ERR_OUV5, two of them become 2 and show ERR_OUV7.
    _status = 2;
  }
}

void ZYLPCBCatalogModifyCmd::AddToSave(const ZYLUnicodeString& iPartNumber, const ZYLUnicodeString& iPartPath) {
  // Several instances of one component give one pair, with the first path met.
  if (!_saved.insert(iPartNumber.Std()).second) return;
  _saveList->Append(iPartNumber);
  _saveList->Append(iPartPath);
}

void ZYLPCBCatalogModifyCmd::GetPartpath(const ZYLUnicodeString& iPath) {
  const std::string path = iPath.Std();
  if (path.find('/') == std::string::npos) {
    ZYLPcbImportTrace(0, "Problems with input file name " + path);
    _status = 0;
    return;
  }
  _status = 1;
  if (!Appendable(path.c_str())) {
    ZYLPcbImportTrace(0, "le fichier est en lecture seule " + path);
    _status = 4;
  }
}

// Sets _padFlag when a pad is found and does not clear it otherwise, so a caller that checks
// several components must use the return value.
int ZYLPCBCatalogModifyCmd::PadAndBehaviour(const ZYLISpecObject_var& iObject) {
  if (!ZYLPCBHasPad(iObject)) return 0;
  _padFlag = 1;
  ZYLPcbImportTrace(0, "==========> Deja pris ");
  return 1;
}

// Compares _saveList with the catalog's first chapter and collects in _newList the pairs it lacks.
// Answers -1 when the catalog cannot be read or is empty, 0 when there are parts to add, else the
// position of the last part found. With P1 at 3, P2 at 5 and both to save, it answers 5 and adds
// nothing; if P2 is missing, _newList gets P2 with its path and the answer is 0. _newList is not
// emptied first, so a second call would add the pairs again.
int ZYLPCBCatalogModifyCmd::InCatalog(const char* iCatalogPath) {
  ZYLPcbImportTrace(2, "-> ZYLPCBCatalogModifyCmd::InCatalog");
  if (!iCatalogPath) return -1;
  ZYLDocument* catalog = ZYLDocument::Create(ZYLCatalogDocumentType, iCatalogPath);
  if (!catalog) return -1;
  // Declared before the handles below and so destroyed after them: on each return they let go of
  // the document before it is removed.
  struct RemoveAtExit {
    ZYLDocument* catalog;
    ~RemoveAtExit() {
      if (LifeCycleObject_var life(catalog); life) life->remove(0);
    }
  } removeAtExit{catalog};
  if (ZYLIPersistent_var persistent(catalog); persistent) persistent->Load(iCatalogPath, 1);
  ZYLInit_var init(catalog);
  if (!init) return -1;
  init->Init(0);
  ZYLBaseUnknown_var root(init->GetRootContainer("ZYLIContainer"), ZYLAdopt);
  ZYLICatalogChapterFactory_var factory(root);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> chapters(factory ? factory->ListChapters() : nullptr);
  if (!chapters || chapters->Size() == 0) return -1;
  ZYLICatalogChapter_var chapter((*chapters)[1].Get());
  const ZYLListValZYLUnicodeString keywords = chapter ? chapter->ListKeywords() : ZYLListValZYLUnicodeString();
  ZYLICatalogQuery_var query(chapter);
  ZYLICatalogQueryResult* raw = nullptr;
  if (keywords.Size() == 0 || !query || FAILED(query->Query("", raw)) || !raw) return -1;
  ZYLICatalogQueryResult_var result(raw, ZYLAdopt);
  const int count = result->GetCount();
  if (count == 0) return -1;
  // The descriptions by part number, the first in order for each.
  std::unordered_map<std::string, int> positions;
  positions.reserve(static_cast<size_t>(count));
  for (int i = 1; i <= count; ++i) {
    ZYLICatalogDescription_var description(result->GetDescription(i), ZYLAdopt);
    ZYLUnicodeString value;
    // The first keyword's value is matched against the part numbers. emplace keeps the entry
    // already there, so a number found at 2 and 7 stays at 2.
    if (description && SUCCEEDED(description->GetValue(keywords[1], value))) positions.emplace(value.Std(), i);
  }
  int last = 0;
  // i stands on a part number and i + 1 on its path; the bound drops a last number without a path.
  for (int i = 1; i + 1 <= _saveList->Size(); i += 2) {
    const auto found = positions.find((*_saveList)[i].Std());
    if (found != positions.end()) {
      last = found->second;
      continue;
    }
    _newList->Append((*_saveList)[i]);
    _newList->Append((*_saveList)[i + 1]);
  }
  ZYLPcbImportTrace(1, "new " + std::to_string(_newList->Size()));
  return _newList->Size() > 0 ? 0 : last;
}

// Saves each document under its own path, opening it when it is not in the session. A pair that
// cannot be opened is logged and skipped, so the rest are still saved.
void ZYLPCBCatalogModifyCmd::SaveAllParts(ZYLListValZYLUnicodeString* iPairs) {
  if (!iPairs) return;
  for (int i = 1; i + 1 <= iPairs->Size(); i += 2) {
    const ZYLUnicodeString& path = (*iPairs)[i + 1];
    ZYLDocument* document = nullptr;
    bool opened = false;
    if (FAILED(ZYLDocumentServices::GetDocumentInSession(path, document)) || !document) {
      document = nullptr;
      opened = SUCCEEDED(ZYLDocumentServices::Open(path, document, 0)) && document;
    }
    if (!document) {
      ZYLPcbImportTrace(0, "cannot open " + path.Std());
      continue;
    }
    const bool saved = SUCCEEDED(ZYLDocumentServices::SaveAs(document, path, "", 1));
    ZYLPcbImportTrace(0, saved ? "enrg" : "non enrg");
    // Only what this command opened is closed, and never unsaved.
    if (opened && saved) ZYLDocumentServices::Remove(document, 1);
  }
}

// With no catalog chosen yet, as when BuildGraph goes straight to the error box, the report goes
// to the folder of the file named by the ZYLErrorLog variable. When that is not set, the folder
// stays empty and the path is built from the report's name alone.
std::string ZYLPCBCatalogModifyCmd::ErrorReportPath() const {
  if (!_catalogPath.empty()) return ZYLPcbErrorReportPath(_catalogPath);
  const char* log = std::getenv(kErrorLogVariable);
  char folder[ZYLMaxPath] = "";
  char file[ZYLMaxPath] = "";
  if (log) ZYLSplitPath(log, folder, file);
  char path[ZYLMaxPath] = "";
  ZYLMakePath(folder, kErrorBoxReport, path);
  return path;
}

// Writes _errorList grouped by reason, in the order of kReasons. Each matched entry loses its
// suffix in the file and in the list, so the list no longer tells the reasons afterwards.
void ZYLPCBCatalogModifyCmd::WriteErrorFile() {
  const std::string path = ErrorReportPath();
  ZYLPcbImportTrace(0, "report " + path);
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  if (!out || !ZYLPcbCatalogMessagesLoad()) return;
  out << "\n" << kRule;
  out << "\t" << ZYLPcbCatalogText("Begin0.Message").Std() << "\t" << ZYLPcbCatalogText("Begin1.Message").Std();
  out << kRule << "\n\n";
  // The reason ends the entry, and an entry once written is not read again:
  // a part number holding a later reason (A.PAD.SAV) is listed once.
  std::vector<bool> done(static_cast<size_t>(_errorList->Size()), false);
  int written = 0;
  for (const auto& reason : kReasons) {
    if (written == _errorList->Size()) break;
    bool first = true;
    const std::string suffix = reason.suffix;
    for (int i = 1; i <= _errorList->Size(); ++i) {
      if (done[static_cast<size_t>(i - 1)]) continue;
      std::string entry = (*_errorList)[i].Std();
      if (entry.size() < suffix.size() || entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
        continue;
      done[static_cast<size_t>(i - 1)] = true;
      if (first) out << ZYLPcbCatalogText(reason.comment).Std();
      first = false;
      entry.erase(entry.size() - suffix.size());
      (*_errorList)[i] = ZYLUnicodeString(entry.c_str());
      out << "\t- " << entry << "\n";
      ++written;
    }
  }
}

// Sets _catalogState to 0 for a file that cannot be read, 1 for one that can be read but not
// appended to, 2 for a writable one. For 0 the user is asked: Yes clears _catalogIsOld and sets 2,
// so that a new catalog is made; another answer leaves 0 and UpdateCatalog shows nothing. The
// return is 1 in each case, since the outcome travels in _catalogState.
ZYLBoolean ZYLPCBCatalogModifyCmd::cb_OK_Activation(void*) {
  ZYLPcbImportTrace(2, "-> ZYLPCBCatalogModifyCmd::cb_OK_Activation");
  const std::string selection = _fileBox ? _fileBox->GetSelection().CastToCharPtr() : "";
  _catalogPath = ZYLPcbCatalogSelectionPath(selection);
  if (!Readable(_catalogPath.c_str())) {
    _catalogState = 0;
  } else {
    _catalogState = 2;
    if (!Appendable(_catalogPath.c_str())) _catalogState = 1;
  }
  if (_catalogState == 0) {
    auto* question = new ZYLDlgNotify(ZYLPCBMainWindow(), "__1", kQuestionStyle);
    const int answer = question->DisplayBlocked(BuildMessZYLUni("ERR_OUV", ZYLPcbCatalogMessages).Std(),
                                                BuildMessZYLUni("Question.title", ZYLPcbCatalogMessages).Std());
    question->RequestDelayedDestruction();
    if (answer == ZYLDlgNfyYes) {
      _catalogIsOld = 0;
      _catalogState = 2;
    }
  }
  if (_fileBox) _fileBox->SetVisibility(ZYLDlgHide);
  ZYLPcbImportTrace(1, "catalog " + _catalogPath + " state " + std::to_string(_catalogState));
  return 1;
}

ZYLBoolean ZYLPCBCatalogModifyCmd::UpdateCatalog(void*) {
  ZYLPcbImportTrace(2, "-> ZYLPCBCatalogModifyCmd::UpdateCatalog");
  const int loaded = ZYLPcbCatalogMessagesLoad();
  auto text = [loaded](const char* iKey) { return loaded ? ZYLPcbCatalogText(iKey).Std() : std::string(); };
  auto* box = new ZYLDlgNotify(ZYLPCBMainWindow(), "noerror", kInformationStyle);
  const std::string title = text("Info.title");
  if (_catalogState == 2) {
    // A new catalog has nothing to compare, so 0 stands for parts to add. Another result, -1 for
    // an unusable catalog or a position when the parts are all in it, changes nothing.
    const int found = _catalogIsOld ? InCatalog(_catalogPath.c_str()) : 0;
    std::string message;
    if (found != 0) {
      ZYLPcbImportTrace(0, "Rien n est modifie");
      message = text("CatNoSuccess.Message");
    } else {
      ZYLListValZYLUnicodeString* pairs = _catalogIsOld ? _newList.get() : _saveList.get();
      const int written = CreatePcbCatalog(nullptr, _catalogPath.c_str(), static_cast<unsigned char>(_catalogIsOld),
                                           _partPath, pairs);
      SaveAllParts(pairs);
      message = text(written == 1 ? "CatSuccess.Message" : "CatNoSuccess1.Message");
    }
    box->DisplayBlocked(message, title);
    // The survey may have refused some parts while others went through; they are reported now that
    // the catalog path is known.
    if (_errorList->Size() > 0) WriteErrorFile();
  } else if (_catalogState == 1) {
    box->DisplayBlocked(text("CatNoSuccess3.Message"), title);
  }
  box->RequestDelayedDestruction();
  return 1;
}

ZYLBoolean ZYLPCBCatalogModifyCmd::cb_Cancel_Activation(void*) {
  if (_fileBox) _fileBox->SetVisibility(ZYLDlgHide);
  return 1;
}

ZYLBoolean ZYLPCBCatalogModifyCmd::cb_Exit_Activation(void*) {
  if (_fileBox) _fileBox->SetVisibility(ZYLDlgHide);
  return 1;
}

ZYLBoolean ZYLPCBCatalogModifyCmd::cb_Error_Activation(void*) {
  if (_errorList->Size() > 0) WriteErrorFile();
  // Covers status 0, a path without a slash, and what is not tested below.
  const char* key = "ERR_OUV2";
  if (_status == 2) key = "ERR_OUV7";
  if (_status == 3) key = "ERR_OUV5";
  if (_status == 4) key = "ERR_OUV6";
  if (_status == 1 && _padFlag == 0) key = "ERR_OUV4";
  auto* box = new ZYLDlgNotify(ZYLPCBMainWindow(), "__", kErrorStyle);
  box->DisplayBlocked(BuildMessZYLUni(key, ZYLPcbCatalogMessages).Std(),
                      BuildMessZYLUni("Warning1.title", ZYLPcbCatalogMessages).Std());
  box->RequestDelayedDestruction();
  return 1;
}
