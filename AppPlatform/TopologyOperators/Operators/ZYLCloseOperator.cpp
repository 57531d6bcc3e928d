#include "ZYLCloseOperator.h"

#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNObject.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPlanarSolid.h"
#include "ZYLTopResultScope.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr const char* CloseName = "ZYLCloseOperator";
enum CloseBoolean : int { CloseUnion = 1, CloseIntersection = 2, CloseRemoval = 3 };

}  // namespace

ZYLCloseOperator::ZYLCloseOperator(ZYLGeoFactory* iFactory, ZYLBody* iSkin, ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _skin(iSkin) {
  if (!iFactory) ZYLTopOpBadInput(CloseName, "no factory");
  if (!iSkin || !dynamic_cast<ZYLCXBody*>(iSkin->GetImpl())) ZYLTopOpBadInput(CloseName, "no skin body");
}

void ZYLCloseOperator::SetBooleanOperation(int iType, ZYLBody* iBody, ZYLKRNJournalList* iJournal) {
  _calls.emplace_back("SetBooleanOperation");
  if (iType < CloseUnion || iType > CloseRemoval) ZYLTopOpBadInput(CloseName, "a boolean type other than 1, 2, 3");
  if (!iBody) ZYLTopOpBadInput(CloseName, "no body to combine with");
  _type = iType, _body = iBody, _booleanJournal = iJournal;
}

int ZYLCloseOperator::Run() {
  SetResult(nullptr);
  _booleanResult = nullptr;
  ZYLGeoFactory* factory = GetFactory();
  ZYLTopOpConverting([&] {
    ZYLTopResultScope scope(factory);
    ZYLTopPlanarSolid filler(factory, CloseName);
    ZYLBody* solid = filler.Build(_skin, [](const ZYLMathPoint& p) { return p; });
    scope.Keep(solid);
    const auto report = [&] {
      if (ZYLKRNJournalList* journal = GetJournal())
        for (const auto& [from, face] : filler.GetMade()) {
          ZYLListPtrZYLGeometry sources;
          sources.Append(from);
          journal->ReportCreation(sources, face);
        }
      SetResult(solid);
    };
    if (!_body) return report();
    try {
      ZYLTopResultScope combination(factory);
      ZYLBody* result = nullptr;
      {
        ZYLTopologicalOperator op(factory, _booleanJournal, nullptr);
        result = _type == CloseUnion ? op.Union(_body, solid) : _type == CloseIntersection ? op.Inter(_body, solid)
                                                                                        : op.Diff(_body, solid);
      }
      if (result) combination.Keep(result);
      _booleanResult = result;
    } catch (...) {
      factory->Remove(dynamic_cast<ZYLKRNObject*>(solid->GetImpl()));
      throw;
    }
    report();
  });
  return 0;
}

