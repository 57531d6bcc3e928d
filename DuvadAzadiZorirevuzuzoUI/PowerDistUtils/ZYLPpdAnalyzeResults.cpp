/*
 * Reads fixed-column result files from a folder and answers queries by identifier, which is a
 * node's name or "from->to" for a branch. An analysis empties its result list, reads its files
 * line by line, has UpdateNodeList or UpdateBranchList cut out the fields, and lets Record add or
 * merge them. Text and colour results are kept apart, each in an ordered list that holds the
 * records and a hash that points to the same records, so the two must change together. Queries see
 * only what the last analysis of their kind left.
 */
#include "ZYLPpdAnalyzeResults.h"

#include "ZYLFileServices.h"
#include "ZYLPpdUtilsTrace.h"
#include "ZYLToken.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr const char* ZYLPpdAnalyzeNodeFile = "node.lbl";
constexpr const char* ZYLPpdAnalyzeBranchFile = "branch.lbl";
constexpr const char* ZYLPpdAnalyzeColorFile = "network.clr";
// Columns (0-based offsets) of the two line layouts.
constexpr size_t ZYLPpdAnalyzeNameWidth = 8;
// A node line has its name at offsets 0 to 7 and its value from 9. A branch line has its two names
// at 0 to 7 and 8 to 15 and its value from 17. The single column before each value is not read.
constexpr size_t ZYLPpdAnalyzeNodeValue = 9;
constexpr size_t ZYLPpdAnalyzeBranchValue = 17;

// A file closed on every exit.
struct ZYLPpdAnalyzeFile {
  // Binary mode leaves line ends as they are in the file, so ZYLPpdAnalyzeReadLine has to remove a
  // CR itself.
  explicit ZYLPpdAnalyzeFile(const char* iPath) : _file(std::fopen(iPath, "rb")) {}
  ~ZYLPpdAnalyzeFile() {
    if (_file) std::fclose(_file);
  }
  // A copy would close the same file a second time.
  ZYLPpdAnalyzeFile(const ZYLPpdAnalyzeFile&) = delete;
  ZYLPpdAnalyzeFile& operator=(const ZYLPpdAnalyzeFile&) = delete;
  std::FILE* _file;
};

// The next line of the file, at most iMax characters of it (the rest of a
// longer line is skipped) without its line end; false at the end of the
// file (a last line without line end is still given).
bool ZYLPpdAnalyzeReadLine(std::FILE* iFile, size_t iMax, std::string& oLine) {
  oLine.clear();
  bool any = false;
  size_t length = 0;
  int c;
  // The unlocked read avoids a stream lock for each character. It requires that no other thread
  // uses the file, which holds here because each file is opened and closed within one call.
  while ((c = getc_unlocked(iFile)) != EOF) {
    // Set before the test for the line end, so that a blank line still answers true and does not
    // stop the caller's loop.
    any = true;
    if (c == '\n') break;
    // Counts the whole line, even the part not stored, so that a CR is dropped only where it
    // really ended the line. With iMax 4, "abc" plus CR has length 4 and gives "abc"; "abc", CR,
    // "X" has length 5 and keeps its CR.
    ++length;
    if (length <= iMax) oLine.push_back(static_cast<char>(c));
  }
  // A CR that ended the line (within the characters taken) is its line end.
  if (length <= iMax && !oLine.empty() && oLine.back() == '\r') oLine.pop_back();
  return any;
}

std::string ZYLPpdAnalyzeField(const std::string& iLine, size_t iStart, size_t iLength) {
  // A line too short to reach the field gives an empty one; substr would throw for a start beyond
  // the end.
  if (iStart >= iLine.size()) return std::string();
  return iLine.substr(iStart, iLength);
}

// Makes room in the identifier hash for the lines a file may add (judged
// by its size, bounded), so that a large file is read without rehashing.
void ZYLPpdAnalyzeReserve(std::FILE* iFile, std::unordered_map<std::string, ZYLPpdResultData*>& ioHash) {
  constexpr long kBytesPerLine = 16;        // a name, a separator and a short value
  constexpr long kMostReserved = 1L << 22;  // entries
  if (std::fseek(iFile, 0, SEEK_END) != 0) return;
  const long size = std::ftell(iFile);
  // Measuring the size moved the position to the end, so without this the reading loop would find
  // no lines.
  std::rewind(iFile);
  if (size <= 0) return;
  // A file of 1600 bytes reserves room for 100 more entries, and none reserves more than 4194304.
  // The present size is added because the branch file is read into the hash that already holds the
  // nodes.
  ioHash.reserve(ioHash.size() + static_cast<size_t>(std::min(size / kBytesPerLine, kMostReserved)));
}

ZYLUnicodeString ZYLPpdAnalyzeText(const std::string& iText) {
  return ZYLUnicodeString(iText.c_str(), static_cast<int>(iText.size()));
}

ZYLUnicodeString ZYLPpdAnalyzePath(const ZYLUnicodeString& iFolder, const char* iName) {
  char path[ZYLMaxPath];
  if (ZYLMakePath(iFolder.ConvertToChar(), iName, path, sizeof path) != 0) return ZYLUnicodeString();
  return path;
}

bool ZYLPpdAnalyzeFound(const ZYLUnicodeString& iFolder, const char* iName) {
  char path[ZYLMaxPath];
  return ZYLFindPath(iName, iFolder.ConvertToChar(), path, sizeof path) == 0 && path[0];
}
}  // namespace

ZYLPpdAnalyzeResults::ZYLPpdAnalyzeResults() {
  ZYLPpdUtilsTrace(1).TraPrint(1, "<-> ZYLPpdAnalyzeResults::Constructor\n");
}

ZYLPpdAnalyzeResults::ZYLPpdAnalyzeResults(ZYLUnicodeString iTempDirectory) : _tempDirectory(iTempDirectory) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "<-> ZYLPpdAnalyzeResults::Constructor\n");
}

ZYLPpdAnalyzeResults::~ZYLPpdAnalyzeResults() {
  ZYLPpdUtilsTrace(1).TraPrint(1, "<-> ZYLPpdAnalyzeResults::Destructor\n");
  // The lists hold plain pointers, so the records have to be deleted explicitly.
  RemoveAllEntriesFromLists(KindBoth);
}

void ZYLPpdAnalyzeResults::ClearList(ResultList& ioList) {
  if (ioList._list) {
    ZYLListPtrZYLPpdResultData& list = *ioList._list;
    // The records are deleted while the list still has their pointers, then the list is emptied.
    // The hash points to the same records and is cleared below, so that no lookup reaches a
    // deleted one.
    for (int i = list.Size(); i >= 1; --i) delete list[i];
    list.RemoveAll();
  }
  ioList._byId.clear();
}

void ZYLPpdAnalyzeResults::RemoveAllEntriesFromLists(int iKind) {
  if (iKind == KindText || iKind == KindBoth) ClearList(_text);
  if (iKind == KindColor || iKind == KindBoth) ClearList(_color);
}

int ZYLPpdAnalyzeResults::AnalyzeTextAnnotation() {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdAnalyzeResults::AnalyzeTextAnnotation\n");
  ClearList(_text);
  // The old results are dropped before any check, so a run that fails leaves an empty list and not
  // the texts of an earlier run.
  _text._list = std::make_unique<ZYLListPtrZYLPpdResultData>();
  if (_tempDirectory.IsEmpty()) return 1;
  // Both files must be found before either is read; if one is missing, the run answers 1 and
  // records nothing.
  if (!ZYLPpdAnalyzeFound(_tempDirectory, ZYLPpdAnalyzeNodeFile) ||
      !ZYLPpdAnalyzeFound(_tempDirectory, ZYLPpdAnalyzeBranchFile))
    return 1;
  // Nodes are read before branches, so they come first in the list of identifiers. The temporary
  // path lives until the call returns, which keeps the pointer taken from it valid.
  OpenTextAnnotationFile(LayoutNode, ZYLPpdAnalyzePath(_tempDirectory, ZYLPpdAnalyzeNodeFile).ConvertToChar());
  OpenTextAnnotationFile(LayoutBranch, ZYLPpdAnalyzePath(_tempDirectory, ZYLPpdAnalyzeBranchFile).ConvertToChar());
  return 0;
}

int ZYLPpdAnalyzeResults::AnalyzeColorAnnotation() {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdAnalyzeResults::AnalyzeColorAnnotation\n");
  ClearList(_color);
  _color._list = std::make_unique<ZYLListPtrZYLPpdResultData>();
  if (_tempDirectory.IsEmpty()) return 1;
  bool opened = false;
  // The flag tells whether the file could be opened; the return value of OpenColorAnnotationFile
  // is 0 in either case.
  OpenColorAnnotationFile(ZYLPpdAnalyzePath(_tempDirectory, ZYLPpdAnalyzeColorFile).ConvertToChar(), &opened);
  // A colour file that cannot be read is a failure, as missing text files are.
  return opened ? 0 : 1;
}

int ZYLPpdAnalyzeResults::OpenTextAnnotationFile(int iLayout, const char* iPath) {
  ZYLPpdAnalyzeFile file(iPath);
  if (!file._file) {
    ZYLPpdUtilsTrace(2).TraPrint(1, "--> ZYLPpdAnalyzeResults->OpenTextAnnotationFile: Cannot Open Data File\n");
    return 0;
  }
  ZYLPpdAnalyzeReserve(file._file, _text._byId);
  std::string line;
  while (ZYLPpdAnalyzeReadLine(file._file, MaxLineLength, line)) {
    if (iLayout == LayoutNode)
      UpdateNodeList(KindText, line);
    else
      UpdateBranchList(KindText, line);
  }
  return 0;
}

int ZYLPpdAnalyzeResults::OpenColorAnnotationFile(const char* iPath, bool* oOpened) {
  ZYLPpdAnalyzeFile file(iPath);
  if (oOpened) *oOpened = file._file != nullptr;
  if (!file._file) {
    ZYLPpdUtilsTrace(2).TraPrint(1, "--> ZYLPpdAnalyzeResults->OpenColorAnnotationFile: Cannot Open Data File\n");
    return 0;
  }
  ZYLPpdAnalyzeReserve(file._file, _color._byId);
  // One file holds both layouts, switched by heading lines. Lines before the first heading are
  // read as nodes, and a heading may come again to switch back.
  int layout = LayoutNode;
  std::string line;
  while (ZYLPpdAnalyzeReadLine(file._file, MaxLineLength, line)) {
    // The whole line must equal the heading; with a trailing blank it would be taken as a data
    // line.
    if (line == "NODE")
      layout = LayoutNode;
    else if (line == "BRANCH")
      layout = LayoutBranch;
    else if (layout == LayoutNode)
      UpdateNodeList(KindColor, line);
    else
      UpdateBranchList(KindColor, line);
  }
  return 0;
}

// Takes the first token of the field as the name; whatever follows it in the field is dropped.
ZYLUnicodeString ZYLPpdAnalyzeResults::CleanWhiteSpaces(const std::string& iField) {
  ZYLToken token{ZYLString(iField)};
  const ZYLString first = token.GetNextToken();
  return ZYLUnicodeString(first.CastToCharPtr());
}

// "BUS1", five blanks and "12.5" give the node BUS1 with the value "12.5", which starts at offset
// 9. A line without a name is skipped, but one without a value is still recorded with an empty
// text.
void ZYLPpdAnalyzeResults::UpdateNodeList(int iKind, const std::string& iLine) {
  const ZYLUnicodeString node = CleanWhiteSpaces(ZYLPpdAnalyzeField(iLine, 0, ZYLPpdAnalyzeNameWidth));
  if (node.IsEmpty()) return;
  const ZYLUnicodeString value = ZYLPpdAnalyzeText(ZYLPpdAnalyzeField(iLine, ZYLPpdAnalyzeNodeValue, std::string::npos));
  Record(iKind, iKind == KindText ? _text : _color, node, ZYLUnicodeString(), ZYLUnicodeString(), value);
}

// "BUS1", four blanks, "BUS2", five blanks and "0.8" give the branch BUS1->BUS2 with the value
// "0.8" from offset 17. Both names are needed, or the line is skipped.
void ZYLPpdAnalyzeResults::UpdateBranchList(int iKind, const std::string& iLine) {
  const ZYLUnicodeString from = CleanWhiteSpaces(ZYLPpdAnalyzeField(iLine, 0, ZYLPpdAnalyzeNameWidth));
  const ZYLUnicodeString to =
      CleanWhiteSpaces(ZYLPpdAnalyzeField(iLine, ZYLPpdAnalyzeNameWidth, ZYLPpdAnalyzeNameWidth));
  if (from.IsEmpty() || to.IsEmpty()) return;
  const ZYLUnicodeString value =
      ZYLPpdAnalyzeText(ZYLPpdAnalyzeField(iLine, ZYLPpdAnalyzeBranchValue, std::string::npos));
  Record(iKind, iKind == KindText ? _text : _color, ZYLUnicodeString(), from, to, value);
}

void ZYLPpdAnalyzeResults::Record(int iKind, ResultList& ioList, const ZYLUnicodeString& iNode,
                                  const ZYLUnicodeString& iFrom, const ZYLUnicodeString& iTo,
                                  const ZYLUnicodeString& iValue) {
  if (!ioList._list) ioList._list = std::make_unique<ZYLListPtrZYLPpdResultData>();
  const bool isNode = !iNode.IsEmpty();
  // The direction counts: A->B and B->A are two records. Callers look up branches with this same
  // spelling, so changing it here would break their searches.
  const std::string id = isNode ? iNode.Std() : iFrom.Std() + "->" + iTo.Std();
  if (ZYLPpdResultData* found = SearchForNodeBranch(ioList, id)) {
    // A text line adds its text; the first colour line of an identifier counts.
    if (iKind == KindText) found->AddResult(iValue);
    return;
  }
  auto data = isNode ? std::make_unique<ZYLPpdResultData>(iKind, iNode, iValue)
                     : std::make_unique<ZYLPpdResultData>(iKind, iFrom, iTo, iValue);
  // The hash gets the pointer while data still owns the record; release then hands it to the list,
  // from which ClearList deletes it. Appending keeps the records in the order in which their
  // identifiers first appeared.
  ioList._byId.emplace(id, data.get());
  ioList._list->Append(data.release());
}

ZYLPpdResultData* ZYLPpdAnalyzeResults::SearchForNodeBranch(const ResultList& iList, const std::string& iId) {
  auto found = iList._byId.find(iId);
  return found == iList._byId.end() ? nullptr : found->second;
}

// Only the two single kinds can be searched; any other, KindBoth included, finds nothing.
const ZYLPpdResultData* ZYLPpdAnalyzeResults::DoesNodeBranchExist(int iKind, const ZYLUnicodeString& iId) const {
  if (iKind == KindText) return SearchForNodeBranch(_text, iId.Std());
  if (iKind == KindColor) return SearchForNodeBranch(_color, iId.Std());
  return nullptr;
}

ZYLListValZYLUnicodeString ZYLPpdAnalyzeResults::GetListOfNodesBranches(const int& iKind) const {
  ZYLListValZYLUnicodeString ids;
  const ZYLListPtrZYLPpdResultData* list =
      iKind == KindText ? ListTxtResultsData() : iKind == KindColor ? ListClrResultsData() : nullptr;
  if (!list) return ids;
  // The lists count from 1. The identifiers come out in list order, which is the order users see
  // in the combo.
  for (int i = 1; i <= list->Size(); ++i) {
    const ZYLUnicodeString id = (*list)[i]->GetIdentifier();
    if (!id.IsEmpty()) ids.Append(id);
  }
  return ids;
}

ZYLListValZYLUnicodeString ZYLPpdAnalyzeResults::GetListOfTxtResults(const ZYLUnicodeString& iId) const {
  if (iId.IsEmpty()) return ZYLListValZYLUnicodeString();
  const ZYLPpdResultData* found = DoesNodeBranchExist(KindText, iId);
  return found ? found->GetListOfTextResults() : ZYLListValZYLUnicodeString();
}

EDSA_RGB ZYLPpdAnalyzeResults::GetRGBColor(const ZYLUnicodeString& iId, int& oSubType) const {
  // Set first, so that an empty or unknown identifier answers subtype 0 along with a default
  // colour.
  oSubType = 0;
  const ZYLPpdResultData* found = iId.IsEmpty() ? nullptr : DoesNodeBranchExist(KindColor, iId);
  if (!found) return EDSA_RGB();
  oSubType = found->GetResultSubType();
  return found->GetColorAnnotationResultColor();
}
