// The close operator: the solid a closed skin bounds, and optionally its
// combination with a body.
//
// Made on a factory with a surface body (shells of faces closing a space)
// and a journal; SetBooleanOperation (type, body, journal) asks Run to
// combine the filled solid with the body as well (1 union, 2 intersection,
// 3 the body minus the solid) by the topology library's booleans, writing
// that journal. Run builds the solid from the skin's faces, a face per
// skin face, its loops kept, oriented so that its material lies inside:
// planar faces of straight edges rebuilt from their corners; a skin with a
// face on another surface or an edge other than a straight one copied face
// by face on their surfaces (uses on copies of their p-curves), the shell's side taken from its faces (as
// given where they cannot tell it); the journal receives each face created
// (21) from the skin face it fills. GetResult answers the solid,
// GetBooleanResult the combination (null when none was asked). Each
// set-up call is recorded by name (GetSetUpCalls).
// Lifetime: the results belong to the factory; the operator to its caller.
// Failures: no factory or skin, a skin that does not close (an edge not
// shared by exactly two faces), a boolean type other than 1 to 3:
// ZYLTopOpInError "InvalidInput"; in a skin copied face by face, those of
// ZYLTopFaceCopies.h (a use without p-curve gets one made from its edge,
// an edge off its face's surface is refused). A failed run leaves the
// factory as it was.
#ifndef ZYLCloseOperator_h
#define ZYLCloseOperator_h

#include <string>
#include <vector>

#include "ZYLTopOperator.h"

class ZYLCloseOperator : public ZYLTopOperator {
 public:
  ZYLCloseOperator(ZYLGeoFactory* iFactory, ZYLBody* iSkin, ZYLKRNJournalList* iJournal);
  void SetBooleanOperation(int iType, ZYLBody* iBody, ZYLKRNJournalList* iJournal);
  int Run() override;
  ZYLBody* GetBooleanResult() const { return _booleanResult; }
  const std::vector<std::string>& GetSetUpCalls() const { return _calls; }

 private:
  ZYLBody* _skin;
  int _type = 0;
  ZYLBody* _body = nullptr;
  ZYLKRNJournalList* _booleanJournal = nullptr;
  ZYLBody* _booleanResult = nullptr;
  std::vector<std::string> _calls;
};

#endif
