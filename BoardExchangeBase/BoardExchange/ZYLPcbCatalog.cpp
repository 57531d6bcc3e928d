/*
 * Writes part numbers and their objects into catalog documents, finds a part's document in such a
 * catalog, and tells the user how the import ended. CreatePcbCatalog fills and saves a catalog,
 * and InCatalog later searches one by its first keyword. The lookup keeps its opened catalog in
 * the shared ZYLPcbParseContext, so further lookups reuse it. WriteErrorFile and DisplayMess both
 * derive the report's path from the context's catalog path, so the box names the file that was
 * written as long as that path stays the same between the calls.
 */
#include "ZYLPcbCatalog.h"

#include "ZYLPcbImportTrace.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCatalogDocument.h"
#include "ZYLDlgNotify.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLICatalogInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLMsgCatalog.h"

#include <fstream>
#include <memory>

namespace {

// Style of the end-of-import boxes: information, and warning.
constexpr int kCatalogInformationStyle = 1024;
constexpr int kCatalogWarningStyle = 1024 + 134217728;

// The key itself is handed over as the default text, so a missing message can still be recognised
// by its key.
ZYLUnicodeString CatalogText(const char* iKey, const ZYLUnicodeString* iParam = nullptr) {
  return ZYLMsgCatalog::BuildMessage(ZYLPcbCatalogMessages, iKey, iParam, iParam ? 1 : 0, ZYLUnicodeString(iKey));
}

// One known key stands for the whole message file: if it cannot be found, the report and the box
// are given up rather than filled with bare keys.
bool MessagesLoad() {
  ZYLUnicodeString text;
  return ZYLMsgCatalog::FindMessage(ZYLPcbCatalogMessages, "Component.Name", &text) == 1;
}

ZYLICatalogChapterFactory_var CatalogFactoryOf(ZYLDocument* iDocument) {
  if (!iDocument) return ZYLICatalogChapterFactory_var();
  return ZYLICatalogChapterFactory_var(iDocument->GetRootContainer("ZYLICatalogChapterFactory"), ZYLAdopt);
}

// Only the first chapter is used, and the list counts from 1. A missing factory, a missing list
// and an empty list all give an empty chapter. The list belongs to the caller, hence the
// unique_ptr.
ZYLICatalogChapter_var CatalogFirstChapter(const ZYLICatalogChapterFactory_var& iFactory) {
  if (!iFactory) return ZYLICatalogChapter_var();
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> chapters(iFactory->ListChapters());
  if (!chapters || chapters->Size() == 0) return ZYLICatalogChapter_var();
  return ZYLICatalogChapter_var((*chapters)[1].Get());
}

// One description of a part number and its object: 1 when the object was set.
int CatalogDescribe(const ZYLICatalogChapter_var& iChapter, const ZYLUnicodeString& iPartNumber,
             const ZYLUnicodeString& iObject) {
  ZYLICatalogDescription* raw = nullptr;
  if (FAILED(iChapter->AddDescription(raw)) || !raw) return 0;
  ZYLICatalogDescription_var description(raw, ZYLAdopt);
  description->SetValue(ZYLPcbPartNumberKey, iPartNumber);
  // The object decides the answer; the result of setting the part number is not looked at.
  return description->SetObject(iObject, 0) == 0 ? 1 : 0;
}

}  // namespace

// Returns 1 when at least one description got its object and the catalog was saved, so 1 does not
// mean that all entries went in. iProducts takes precedence, and iTexts is read only when
// iProducts is null.
int CreatePcbCatalog(ZYLListPtrZYLIProduct* iProducts, const char* iPath, unsigned char iIsOld,
                     const ZYLUnicodeString& iDirectory, ZYLListValZYLUnicodeString* iTexts) {
  ZYLPcbImportTrace(2, "-> CreatePcbCatalog");
  if (!iPath) return 0;
  ZYLDocument* document = nullptr;
  ZYLICatalogChapter_var chapter;
  if (iIsOld == 1) {
    // A catalog already in session is taken as it is, and opened from iPath otherwise. The result
    // of Open is not tested here because the null check on the document below covers it.
    if (FAILED(ZYLDocumentServices::GetDocumentInSession(iPath, document)) || !document)
      ZYLDocumentServices::Open(iPath, document, 0);
    chapter = CatalogFirstChapter(CatalogFactoryOf(document));
  } else if (SUCCEEDED(ZYLDocumentServices::New(ZYLCatalogDocumentType, document)) && document) {
    ZYLICatalogChapterFactory_var factory = CatalogFactoryOf(document);
    ZYLICatalogChapter* raw = nullptr;
    if (factory && SUCCEEDED(factory->CreateChapter(CatalogText("Component.Name"), 1, raw)) && raw) {
      chapter = ZYLICatalogChapter_var(raw, ZYLAdopt);
      // The part number must stay the first keyword of a new catalog, since InCatalog compares
      // against the first keyword it lists.
      chapter->AddKeyword(ZYLPcbPartNumberKey, "String");
    }
  }
  if (!document || !chapter) {
    ZYLPcbImportTrace(0, std::string("no catalog at ") + iPath);
    // The exit guard is declared further down and does not yet cover this return, so a document
    // without a usable chapter is removed by hand.
    if (document) ZYLDocumentServices::Remove(document, 1);
    return 0;
  }
  // The new or opened catalog leaves the session on every way out.
  struct RemoveAtExit {
    ZYLDocument* document;
    ~RemoveAtExit() { ZYLDocumentServices::Remove(document, 1); }
  } removeAtExit{document};
  int result = 0;
  if (iProducts) {
    for (int i = 1; i <= iProducts->Size(); ++i) {
      ZYLIProduct* product = (*iProducts)[i];
      if (!product) continue;
      const ZYLUnicodeString part = product->GetPartNumber();
      // No separator is inserted, so iDirectory has to end with one: "lib/" and part "R10" give
      // "lib/R10" followed by the extension.
      if (CatalogDescribe(chapter, part, iDirectory + part + ZYLPcbPartExtension)) result = 1;
    }
  } else if (iTexts) {
    // The texts are pairs of part number and object. With five texts, i takes the values 1 and 3,
    // and the unpaired fifth is ignored.
    for (int i = 1; i + 1 <= iTexts->Size(); i += 2)
      if (CatalogDescribe(chapter, (*iTexts)[i], (*iTexts)[i + 1])) result = 1;
  }
  // The catalog is saved even when no description was added; a failed save turns an earlier 1 back
  // into 0.
  if (FAILED(ZYLDocumentServices::SaveAs(document, iPath, ""))) {
    ZYLPcbImportTrace(0, "non enrg");
    result = 0;
  }
  ZYLPcbImportTrace(2, "<- CreatePcbCatalog " + std::to_string(result));
  return result;
}

// Returns the document behind the first description whose first keyword equals iPartNumber, or
// null. A catalog already held by the context wins over iPath, which is then not read at all, so a
// different path has no effect until the context lets that catalog go.
ZYLDocument* InCatalog(const char* iPath, const ZYLUnicodeString& iPartNumber) {
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  ZYLDocument* catalog = context ? context->GivePointerToCBDCatalog() : nullptr;
  if (!catalog) {
    if (!iPath) return nullptr;
    if (FAILED(ZYLDocumentServices::Open(iPath, catalog, ZYLCatalogDocumentType, 1)) || !catalog) return nullptr;
    // From here on the context holds the catalog, which is why removeOwn leaves it in session.
    if (context) context->OpenCBDCatalog(catalog);
  }
  ZYLInit_var init(catalog);
  if (init) init->Init(0);
  ZYLICatalogChapter_var chapter = CatalogFirstChapter(CatalogFactoryOf(catalog));
  // Without a context the catalog is this lookup's own.
  auto removeOwn = [&] {
    if (!context) ZYLDocumentServices::Remove(catalog, 1);
  };
  if (!chapter) {
    removeOwn();
    return nullptr;
  }
  const ZYLListValZYLUnicodeString keys = chapter->ListKeywords();
  ZYLICatalogQuery_var query(chapter);
  ZYLICatalogQueryResult* raw = nullptr;
  if (keys.Size() == 0 || !query || FAILED(query->Query("", raw)) || !raw) {
    removeOwn();
    return nullptr;
  }
  ZYLICatalogQueryResult_var result(raw, ZYLAdopt);
  ZYLDocument* found = nullptr;
  for (int i = 1; i <= result->GetCount() && !found; ++i) {
    ZYLICatalogDescription_var description(result->GetDescription(i), ZYLAdopt);
    ZYLUnicodeString value;
    // Descriptions that are empty, unreadable or of another part are passed over. The first match
    // ends the search even if its object cannot be had, so later duplicates are not tried.
    if (!description || FAILED(description->GetValue(keys[1], value)) || !(value == iPartNumber)) continue;
    ZYLBaseUnknown* object = nullptr;
    if (FAILED(description->GetObject(object)) || !object) break;
    ZYLILinkableObject_var linkable(object);
    // An object that is not linkable is taken for a container, and the document comes from there.
    // The object is released only after its document has been fetched.
    found = linkable ? linkable->GetDocument() : ZYLDocument::GetDocumentOfContainer(object);
    object->Release();
    break;
  }
  removeOwn();
  return found;
}

// The suffix is cut and the report name appended directly: "lib/board.catalog" gives
// "lib/boarderror.report". A path without ".catalog" is traced and kept whole, so "board.txt"
// gives "board.txterror.report".
std::string ZYLPcbErrorReportPath(const std::string& iCatalogPath) {
  std::string path = iCatalogPath;
  const size_t at = path.find(".catalog");
  if (at == std::string::npos)
    ZYLPcbImportTrace(0, "Problems with input file name " + path);
  else
    path.erase(at, std::string(".catalog").size());
  return path + "error.report";
}

void WriteErrorFile(ZYLListValZYLUnicodeString* iEntries) {
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  const std::string catalogPath = context && context->GetCatalogPath() ? context->GetCatalogPath() : "";
  std::ofstream out(ZYLPcbErrorReportPath(catalogPath), std::ios::out | std::ios::trunc);
  if (!out) {
    ZYLPcbImportTrace(0, "the error report cannot be written");
    return;
  }
  // The file has already been truncated at this point, so without messages or entries an empty
  // report replaces the one from an earlier run.
  if (!MessagesLoad() || !iEntries) return;
  out << "\n\t---------------------------------------------\n";
  out << "\t" << CatalogText("Begin0.Message").Std() << "\t" << CatalogText("Begin1.Message").Std();
  out << "\t---------------------------------------------\n\n\n";
  const ZYLUnicodeString library(context && context->GetLib() ? context->GetLib() : "");
  const ZYLUnicodeString catalog(catalogPath.c_str());
  bool parts = false, cbds = false;
  for (int i = 1; i <= iEntries->Size(); ++i) {
    const std::string& entry = (*iEntries)[i].Std();
    // The entries are walked twice to group them: those without ".CBD" come first, the others in
    // the second loop. Each heading is written with the first entry of its group, so an empty
    // group leaves no heading.
    if (entry.find(".CBD") != std::string::npos) continue;
    if (!parts) {
      out << CatalogText("Comment1.Message", &library).Std() << CatalogText("Comment2.Message").Std()
          << CatalogText("Comment3.Message").Std() << "\n";
      parts = true;
    }
    out << "\t- " << entry << "\n";
  }
  for (int i = 1; i <= iEntries->Size(); ++i) {
    const std::string& entry = (*iEntries)[i].Std();
    const size_t at = entry.find(".CBD");
    if (at == std::string::npos) continue;
    if (!cbds) {
      out << CatalogText("Comment4.Message", &catalog).Std() << CatalogText("Comment4b.Message").Std()
          << CatalogText("Comment5.Message").Std();
      cbds = true;
    }
    std::string bare = entry;
    // Four characters is the length of ".CBD", so "R10.CBD" is listed next to "R10".
    bare.erase(at, 4);
    out << "\t" << entry << "\t\t\t" << bare << "\n";
  }
}

// Codes 1 and -1 give an information box, and other codes a warning. Just 1, -1, 0 and 2 have a
// text, so a new code needs its own line here or its box stays empty. Without an application frame
// nothing is shown.
void DisplayMess(int iCode) {
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  if (!frame || !MessagesLoad()) return;
  const bool information = iCode == 1 || iCode == -1;
  ZYLUnicodeString text;
  if (iCode == 1) text = CatalogText("CatSuccess.Message");
  if (iCode == -1) text = CatalogText("CatNoSuccess.Message");
  if (iCode == 0) text = CatalogText("CatNoSuccess1.Message");
  if (iCode == 2) {
    ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
    const ZYLUnicodeString report(
        ZYLPcbErrorReportPath(context && context->GetCatalogPath() ? context->GetCatalogPath() : "").c_str());
    text = CatalogText("CatNoSuccess2.Message", &report);
  }
  ZYLDlgNotify* box = new ZYLDlgNotify(frame->GetMainWindow(), information ? "info" : "info2",
                                       information ? kCatalogInformationStyle : kCatalogWarningStyle);
  // DisplayBlocked holds the import until the user closes the box, and only then is its
  // destruction requested.
  box->DisplayBlocked(text.Std(), CatalogText(information ? "Info.title" : "Warning1.title").Std());
  box->RequestDelayedDestruction();
}
