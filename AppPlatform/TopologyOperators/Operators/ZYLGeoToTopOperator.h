// The base of the operators that turn geometry into topology (wires from
// curves, skins from p-curves, edges from a curve): a topological operator
// (ZYLTopOperator.h) made on a factory, a body to build in (null: the
// operator makes its own), a freeze mode and a journal.
//
// GetResult answers the result body; with the freeze mode on
// (ZYLBodyFreezeOn) it first freezes that body and marks it completed, so
// that a caller who wants to look at a body before freezing it sets the
// mode off, reads the result, then sets it on and reads it again.
// ReportCreation records, in the journal when there is one, a created cell
// made from the geometry it stands for (21).
// Lifetime: the operator belongs to its caller; the bodies to the factory.
#ifndef ZYLGeoToTopOperator_h
#define ZYLGeoToTopOperator_h

#include "ZYLBody.h"
#include "ZYLTopOperator.h"

class ZYLCell;
class ZYLGeometry;

class ZYLGeoToTopOperator : public ZYLTopOperator {
 public:
  ZYLGeoToTopOperator(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLBodyFreezeMode iFreezeMode,
                      ZYLKRNJournalList* iJournal);

  ZYLBody* GetResult();
  ZYLBody* GetBody() const { return _body; }
  ZYLBodyFreezeMode GetFreezeMode() const { return _freezeMode; }
  void SetFreezeMode(ZYLBodyFreezeMode iMode) { _freezeMode = iMode; }

 protected:
  void ReportCreation(ZYLGeometry* iFrom, ZYLCell* iCell) const;

 private:
  ZYLBody* _body;
  ZYLBodyFreezeMode _freezeMode;
};

#endif
