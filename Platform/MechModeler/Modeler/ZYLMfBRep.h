// B-rep references: cells of a part's current body named so that they are
// found again after the part is saved and read back, and after the
// features before them are rebuilt.
//
// Featurizing a cell (ZYLMfFeaturize) names it by the feature whose report
// created it, the key of that creation and the cell's rank among that
// report's creations under that key (the journal path): from the newest
// report back, the items that produced the cell are followed to their old
// objects until a creation is reached. The name's printable text is
//   <label> ":(" "Brp:(" <feature> ";" <key> ":(" <rank> "))" ";" <holder> ")"
// with the label "Vertex", "Edge" or "Face" by the cell's dimension and
// the holder the feature whose report made the current body when the cell
// was named (ZYLMfBuildBRepName joins exactly these pieces in this order).
//
// Decoding (ZYLBRepDecode) reads such a text back, takes the created cell
// from the feature's current report and follows it through that report's
// journal and every later report's (FindLasts, request 0) to the current
// body, keeping the images that are cells of that body. ZYLMfBRep holds a
// name; its IsSolvable answers 0 once the cell is lost (deleted by a later
// report, or gone with its feature).
//
// Failures: a cell no report created raises ZYLReportConnexityError
// 0x20002; a text that is not such a name, ZYLReportConnexityError 0x20001.
// Decoding a name whose cells are lost answers no cell, without error.
#ifndef ZYLMfBRep_h
#define ZYLMfBRep_h

#include <memory>
#include <string>
#include <vector>

class ZYLCell;
class ZYLMfReportHistory;

struct ZYLMfBRepName {
  std::string label;    // "Face", "Edge", "Vertex"
  std::string feature;  // the creating feature
  std::string key;      // the creation's key
  int rank = 0;         // 1-based among the report's creations of that key
  std::string holder;   // the feature that held the body when named
};

// The printable text of a B-rep name from its pieces.
std::string ZYLMfBuildBRepName(const std::string& iLabel, const std::string& iFeature, const std::string& iKey,
                               const std::string& iPath, const std::string& iHolder);
std::string ZYLMfPrintable(const ZYLMfBRepName& iName);
// Reads a printable text; false when it is not one.
bool ZYLMfParseBRepName(const std::string& iText, ZYLMfBRepName& oName);

ZYLMfBRepName ZYLMfFeaturize(ZYLCell* iCell, const ZYLMfReportHistory& iHistory);
// The cells of the current body the text names (empty when lost).
std::vector<ZYLCell*> ZYLBRepDecode(const std::string& iText, const ZYLMfReportHistory& iHistory);

// Many names at once: the session indexes the history once (each journal's
// items by the objects they produce and consume, the creations by key, the
// current body's cells), so that each name then costs the length of its
// own path. It reads the history as it is when made: it must not outlive a
// change of the history, its reports' journals or the current body.
// ZYLMfFeaturize and ZYLBRepDecode make one for their single name.
class ZYLMfDecodeSession {
 public:
  explicit ZYLMfDecodeSession(const ZYLMfReportHistory& iHistory);
  ~ZYLMfDecodeSession();
  ZYLMfDecodeSession(const ZYLMfDecodeSession&) = delete;
  ZYLMfDecodeSession& operator=(const ZYLMfDecodeSession&) = delete;
  ZYLMfBRepName Featurize(ZYLCell* iCell) const;
  std::vector<ZYLCell*> Decode(const ZYLMfBRepName& iName) const;
  std::vector<ZYLCell*> Decode(const std::string& iText) const;

  struct Index;

 private:
  const ZYLMfReportHistory& _history;
  std::unique_ptr<Index> _index;
};

class ZYLMfBRep {
 public:
  ZYLMfBRep(ZYLCell* iCell, const ZYLMfReportHistory& iHistory);
  ZYLMfBRep(const std::string& iText, const ZYLMfReportHistory& iHistory);
  const ZYLMfBRepName& GetName() const { return _name; }
  std::string GetPrintable() const { return ZYLMfPrintable(_name); }
  // The cells it stands for on the current body.
  std::vector<ZYLCell*> GetCells() const;
  // 1 while at least one cell is found, else 0.
  int IsSolvable() const { return GetCells().empty() ? 0 : 1; }

 private:
  ZYLMfBRepName _name;
  const ZYLMfReportHistory* _history;
};

#endif
