// The protocol every topological operator shares.
//
// An operator is made on a geometric factory (whose bodies BrepTopology's
// cell factory answers), given its inputs and options, run, and asked for
// its result, which may be null. Everything an operator creates lies under
// its result body: removing that body through the factory (cascade) leaves
// the factory as it was before the run. The operator itself belongs to the
// caller (delete or std::unique_ptr); the result body does not die with it.
//
// The journal, when given, receives the operator's report: 21 for every
// created face, edge and vertex, made from the input cells it stands for.
//
// Errors: ZYLTopOpInError for unusable input, ZYLTopOpIntError for what the
// operator cannot do; errors of the topology library met during a run are
// handed on converted to those two classes (ZYLTopOpErrors.h).
#ifndef ZYLTopOperator_h
#define ZYLTopOperator_h

class ZYLBody;
class ZYLGeoFactory;
class ZYLKRNJournalList;

class ZYLTopOperator {
 public:
  ZYLTopOperator(ZYLGeoFactory* iFactory, ZYLKRNJournalList* iJournal);
  virtual ~ZYLTopOperator();
  ZYLTopOperator(const ZYLTopOperator&) = delete;
  ZYLTopOperator& operator=(const ZYLTopOperator&) = delete;

  // Computes the result; raises on failure (the result then stays null and
  // nothing is left in the factory).
  virtual int Run() = 0;
  // The result body of the last run (null before it or when none).
  ZYLBody* GetResult() const { return _result; }
  ZYLGeoFactory* GetFactory() const { return _factory; }
  ZYLKRNJournalList* GetJournal() const { return _journal; }

 protected:
  void SetResult(ZYLBody* iBody) { _result = iBody; }

 private:
  ZYLGeoFactory* _factory;
  ZYLKRNJournalList* _journal;
  ZYLBody* _result = nullptr;
};

#endif
