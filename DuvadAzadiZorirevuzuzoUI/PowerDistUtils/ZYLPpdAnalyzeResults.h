// The reader of the analysis result files of a network: "node.lbl" and
// "branch.lbl" (text annotations) and "network.clr" (colour annotations),
// read from the analysis folder into a text list and a colour list.
//
// File layout (columns from 1; at most 79 characters of a line are taken, the
// rest of a longer line is skipped; a final CR is dropped):
//   node line    1-8 name, 9 separator, 10.. value
//   branch line  1-8 from, 9-16 to, 17 separator, 18.. value (both names needed)
// A name field is its first blank-separated token; an empty one drops the
// line. "network.clr" starts in its node section; a line "NODE" or "BRANCH"
// switches section. Within a list an identifier (node name, or from "->" to)
// is unique: a later text line adds its text, a later colour line is ignored.
//
// Ownership: the reader owns both lists and their results; it is not copied.
// Identifiers are found through a hash kept beside each list.
// Failures: a missing folder or file answers 1 (see each operation); a file
// that cannot be opened is traced on channel 2; nothing is raised.
#ifndef ZYLPpdAnalyzeResults_h
#define ZYLPpdAnalyzeResults_h

#include "ZYLPpdResultData.h"
#include "ZYLUnicodeString.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>

class ZYLPpdAnalyzeResults {
 public:
  static constexpr int KindText = 1;
  static constexpr int KindColor = 2;
  static constexpr int KindBoth = 3;
  static constexpr int LayoutNode = 1;
  static constexpr int LayoutBranch = 2;
  // Characters of a line that are read; the rest of a longer line is skipped.
  static constexpr int MaxLineLength = 79;

  ZYLPpdAnalyzeResults();
  explicit ZYLPpdAnalyzeResults(ZYLUnicodeString iTempDirectory);
  virtual ~ZYLPpdAnalyzeResults();
  ZYLPpdAnalyzeResults(const ZYLPpdAnalyzeResults&) = delete;
  ZYLPpdAnalyzeResults& operator=(const ZYLPpdAnalyzeResults&) = delete;

  void SetAnalysisTempDirectory(ZYLUnicodeString iDirectory) { _tempDirectory = iDirectory; }
  const ZYLUnicodeString& GetAnalysisTempDirectory() const { return _tempDirectory; }

  // Replaces the text results with those of "node.lbl" and "branch.lbl":
  // 0 when both files are in the folder, 1 otherwise (results then empty).
  int AnalyzeTextAnnotation();
  // Replaces the colour results with those of "network.clr": 0 when read, 1
  // when the folder is empty or the file cannot be opened (results empty).
  int AnalyzeColorAnnotation();
  // Identifiers of the kind's results in list order; empty for another kind.
  ZYLListValZYLUnicodeString GetListOfNodesBranches(const int& iKind) const;
  // The texts of the identifier's text result; empty when none.
  ZYLListValZYLUnicodeString GetListOfTxtResults(const ZYLUnicodeString& iId) const;
  // The colour of the identifier's colour result and its subtype (1 node,
  // 2 branch); (-1, -1, -1) and 0 when none.
  EDSA_RGB GetRGBColor(const ZYLUnicodeString& iId, int& oSubType) const;
  // Always null.
  ZYLListPtrZYLPpdResultData* ListResultsData() const { return nullptr; }

 private:
  // One list of results with the hash of its identifiers.
  struct ResultList {
    std::unique_ptr<ZYLListPtrZYLPpdResultData> _list;
    std::unordered_map<std::string, ZYLPpdResultData*> _byId;
  };

  ZYLListPtrZYLPpdResultData* ListTxtResultsData() const { return _text._list.get(); }
  ZYLListPtrZYLPpdResultData* ListClrResultsData() const { return _color._list.get(); }
  int OpenTextAnnotationFile(int iLayout, const char* iPath);
  int OpenColorAnnotationFile(const char* iPath, bool* oOpened);
  void RemoveAllEntriesFromLists(int iKind);
  static ZYLUnicodeString CleanWhiteSpaces(const std::string& iField);
  void UpdateNodeList(int iKind, const std::string& iLine);
  void UpdateBranchList(int iKind, const std::string& iLine);
  void Record(int iKind, ResultList& ioList, const ZYLUnicodeString& iNode, const ZYLUnicodeString& iFrom,
              const ZYLUnicodeString& iTo, const ZYLUnicodeString& iValue);
  const ZYLPpdResultData* DoesNodeBranchExist(int iKind, const ZYLUnicodeString& iId) const;
  static ZYLPpdResultData* SearchForNodeBranch(const ResultList& iList, const std::string& iId);
  static void ClearList(ResultList& ioList);

  ResultList _text;
  ResultList _color;
  ZYLUnicodeString _tempDirectory;
};

#endif
