// Procedural reports of the part features and the part's report history.
//
// A report (ZYLIMfProcReport, implemented by ZYLMfProcReport) is made for
// one build of one feature over its operands (feature names) and
// keys (MfKeyNone, MfKeyTop ...). It owns the journal its operators write:
// each creation item (21) carries, as its information number, the 1-based
// position of its key in the report's keys. Storing the report on a body
// makes that body the feature's result.
//
// The history (ZYLMfReportHistory) keeps the part's reports in build
// order: a feature's new report takes the place of its former one (a
// rebuild); ZYLMfCloseReport drops a report after a failed build. The
// current body is the result of the last report that stored one. The
// history is written with the part's geometric container (Write after the
// container, Read once the container is read back): result bodies and
// journal objects by persistent tag.
//
// Bodies let go: a build that replaces a feature's report hands the
// former result to LetGo; the history keeps it (ZYLKRNObject::Keep, so it
// stays whole whoever removes it meanwhile) until RemoveLetGoBodies, which
// the build calls once it no longer reads it (its own result stored). Then
// each body let go that no report of the history or of its peer (the
// part's scope reports) stores leaves its container with what only it
// held: a journal still naming its cells keeps those, and writes them as
// gone. Geometry handles count nothing (a build state's ZYLBody_var does
// not hold its body): a body let go must be one no such state keeps. A
// history set not to remove (SetRemovesBodies(false)) lets nothing go.
//
// Failures: reading a malformed record answers E_FAIL and leaves the
// history as it was; a key number outside the report's keys reads as
// MfKeyNone, but for the two numbers the extrusions give their end faces
// (ZYLTopExtrudeNumbers.h): MfKeyBottom and MfKeyTop, or MfKeyStart and
// MfKeyEnd in a report keyed by those and not by the first two.
#ifndef ZYLMfProcReport_h
#define ZYLMfProcReport_h

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ZYLKRNJournal.h"

class ZYLBody;
class ZYLKRNContainer;
class ZYLMathStream;

extern const char* const MfKeyNone;
extern const char* const MfKeyTop;
extern const char* const MfKeyBottom;
extern const char* const MfKeyStart;
extern const char* const MfKeyEnd;
extern const char* const MfKeyExtrudedFrom;
// The faces a shell makes on the outer and on the inner side of a face of
// its input solid (created from that face).
extern const char* const MfKeyOutsideThickness;
extern const char* const MfKeyInsideThickness;

// The history generation: a process-wide count that every change of a
// report history raises (a history made or destroyed, a report made,
// replaced, dropped or read, a result stored, a journal replaced). With
// the journal generation (ZYLKRNJournalGeneration) it stamps indexes of a
// history: they read it as it is while neither count has moved.
uint64_t ZYLMfHistoryGeneration();
void ZYLMfRaiseHistoryGeneration();

// The operations of a procedural report, as the features building it see
// it. The history owns the report.
class ZYLIMfProcReport {
 public:
  virtual ~ZYLIMfProcReport() = default;
  virtual const std::string& GetFeature() const = 0;
  virtual const std::vector<std::string>& GetOperands() const = 0;
  virtual const std::vector<std::string>& GetKeys() const = 0;
  virtual ZYLKRNJournalList* GetJournal() = 0;
  virtual const ZYLKRNJournalList* GetJournal() const = 0;
  // The key number (1-based) of a key of the report, 0 when it has none.
  virtual int GetKeyNumber(const std::string& iKey) const = 0;
  // The key of a number (MfKeyNone outside the keys).
  virtual std::string GetKey(int iNumber) const = 0;
  // Reports the creation of a cell under a key of the report (a key it
  // lacks is added after its keys).
  virtual void ReportCreation(ZYLGeometry* iCell, const std::string& iKey) = 0;
  // Makes the body the feature's result.
  virtual void StoreBody(ZYLBody* iBody) = 0;
  virtual ZYLBody* GetResult() const = 0;
};

class ZYLMfProcReport : public ZYLIMfProcReport {
 public:
  ZYLMfProcReport(const std::string& iFeature, std::vector<std::string> iOperands, std::vector<std::string> iKeys);
  ZYLMfProcReport(const ZYLMfProcReport&) = delete;
  ZYLMfProcReport& operator=(const ZYLMfProcReport&) = delete;

  const std::string& GetFeature() const override { return _feature; }
  const std::vector<std::string>& GetOperands() const override { return _operands; }
  const std::vector<std::string>& GetKeys() const override { return _keys; }
  ZYLKRNJournalList* GetJournal() override { return _journal.get(); }
  const ZYLKRNJournalList* GetJournal() const override { return _journal.get(); }
  int GetKeyNumber(const std::string& iKey) const override;
  std::string GetKey(int iNumber) const override;
  void ReportCreation(ZYLGeometry* iCell, const std::string& iKey) override;
  // The same for a cell made from those objects (the creation's origins).
  void ReportCreation(const ZYLListPtrZYLGeometry& iFrom, ZYLGeometry* iCell, const std::string& iKey);
  void StoreBody(ZYLBody* iBody) override {
    ZYLMfRaiseHistoryGeneration();
    _result = iBody;
  }
  ZYLBody* GetResult() const override { return _result; }
  // Takes the journal (owned from now on) in the place of the report's own
  // (deleted); null leaves the report without journal.
  void ReplaceJournal(std::unique_ptr<ZYLKRNJournalList> iJournal) {
    ZYLMfRaiseHistoryGeneration();
    _journal = std::move(iJournal);
  }

 private:
  friend class ZYLMfReportHistory;
  std::string _feature;
  std::vector<std::string> _operands, _keys;
  std::unique_ptr<ZYLKRNJournalList> _journal;
  ZYLBody* _result = nullptr;
};

class ZYLMfReportHistory {
 public:
  ZYLMfReportHistory();
  ~ZYLMfReportHistory();
  ZYLMfReportHistory(const ZYLMfReportHistory&) = delete;
  ZYLMfReportHistory& operator=(const ZYLMfReportHistory&) = delete;

  // A new report of the feature, in the place of its former one (which is
  // dropped), else after the others.
  ZYLMfProcReport* CreateReport(const std::string& iFeature, const std::vector<std::string>& iOperands,
                                const std::vector<std::string>& iKeys);
  ZYLMfProcReport* Find(const std::string& iFeature) const;
  // Drops the report (a failed build); nothing for one of no history.
  void Close(ZYLMfProcReport* iReport);
  int GetNumberOfReports() const { return static_cast<int>(_reports.size()); }
  ZYLMfProcReport* GetReport(int iIndex) const;  // 0-based, null outside
  int IndexOf(const ZYLMfProcReport* iReport) const;
  ZYLBody* GetCurrentBody() const;
  // Takes the feature's report out of the history (null when none), its
  // place given; Restore puts a report taken so back in that place (in
  // place of the feature's report made since, which is dropped). For a
  // build that runs another feature's build without losing its report.
  std::unique_ptr<ZYLMfProcReport> Take(const std::string& iFeature, int& oIndex);
  void Restore(std::unique_ptr<ZYLMfProcReport> iReport, int iIndex);

  void Write(ZYLMathStream& iStream) const;
  HRESULT Read(ZYLMathStream& iStream, const ZYLKRNContainer& iContainer);

  // The history whose reports' bodies are never removed as let go by this
  // one (not owned; null: none).
  void SetPeer(const ZYLMfReportHistory* iPeer) { _peer = iPeer; }
  void SetRemovesBodies(bool iRemoves) { _removes = iRemoves; }
  // A former result of a report the caller replaces or closes (null: none;
  // see above).
  void LetGo(ZYLBody* iBody);
  // Removes the bodies let go that no report stores any more (see above);
  // answers how many were removed.
  int RemoveLetGoBodies();
  // Whether a report of the history stores the body.
  bool Stores(const ZYLBody* iBody) const;

 private:
  class Kept;
  std::vector<std::unique_ptr<ZYLMfProcReport>> _reports;
  std::unique_ptr<Kept> _letGo;
  const ZYLMfReportHistory* _peer = nullptr;
  bool _removes = true;
};

// Drops the report of a failed build from its history.
void ZYLMfCloseReport(ZYLMfReportHistory& iHistory, ZYLMfProcReport* iReport);

#endif
