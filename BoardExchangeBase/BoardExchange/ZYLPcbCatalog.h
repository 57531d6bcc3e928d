// The component catalog and the report of a board file import.
//
// The catalog (a "catalog" document): one chapter named by the text of
// "Component.Name" of the message catalog "ZYLPCBCatalog", flag 1, keyed by
// the keyword "PartNumber" of type "String"; one description per component,
// its value the part number and its object <directory><part number>.ZYLPart.
// CreatePcbCatalog fills a new catalog (iIsOld 0) or the first chapter of
// the existing one at iPath (iIsOld 1), from the products' part numbers or,
// without product list, from the texts taken in pairs (part number, object
// path; an odd last text is ignored), saves it under iPath and removes it
// from the session. It answers 1 when a description received its object
// and the catalog was saved, else 0.
//
// InCatalog answers the part document of a part number in the catalog at
// iPath (the first description whose key value is the part number), or
// null. The catalog is opened once per import: it stays recorded in the
// import's context (ZYLPcbParseContext::Ctx), which removes it at the end.
//
// The report: ZYLPcbErrorReportPath gives the catalog path with its first
// ".catalog" removed and "error.report" appended. WriteErrorFile writes the
// part numbers that could not be stored, then, in a section of their own,
// the entries holding ".CBD".
//
// DisplayMess shows the end-of-import box of a code (1 catalog written, 0
// not written, -1 no part saved, 2 parts reported) on the frame's main
// window, when a frame exists and the message catalog loads.
#ifndef ZYLPcbCatalog_h
#define ZYLPcbCatalog_h

#include "ZYLPcbParseContext.h"

#include "ZYLUnicodeString.h"

#include <string>

inline constexpr const char* ZYLPcbCatalogMessages = "ZYLPCBCatalog";
inline constexpr const char* ZYLPcbPartExtension = ".ZYLPart";
inline constexpr const char* ZYLPcbPartNumberKey = "PartNumber";

int CreatePcbCatalog(ZYLListPtrZYLIProduct* iProducts, const char* iPath, unsigned char iIsOld,
                     const ZYLUnicodeString& iDirectory, ZYLListValZYLUnicodeString* iTexts);
ZYLDocument* InCatalog(const char* iPath, const ZYLUnicodeString& iPartNumber);
std::string ZYLPcbErrorReportPath(const std::string& iCatalogPath);
void WriteErrorFile(ZYLListValZYLUnicodeString* iEntries);
void DisplayMess(int iCode);

#endif
