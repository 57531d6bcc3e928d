// The parameter factory of a feature container (ZYLICkeParmFactory): it
// makes the parameters, relations and manipulators of the container and
// owns them; their literals belong to the container.
//
// Every parameter is an instance, in the container, of its magnitude's
// literal startup ("CkeLength", "CkeAngle", "CkeReal", "CkeInteger",
// "CkeString", "CkeEnum"; a dimension of "CkeLengthDimension",
// "CkeAngleDimension" or "CkeRealDimension"), named as asked and valuated with its initial
// value (stored units: mm, degrees). The startup is the container's own
// when it has one, else the literals' catalog's (ZYLMOLiteralsCatalog,
// found along "ZYLGraphicPath" and linked to the container, whose document
// keeps it open), else one the first parameter of the magnitude makes in
// the container (a container outside a document, no catalog found).
// Formulas and checks are valued at once: their outputs follow their
// inputs from then on. A symmetry relation is a feature of the container,
// an instance of the startup "RelationSymetric" (the container's own, else
// the literals' catalog's, else one made in the container), named as the
// relation and made inactive (ZYLCkeParm.h).
//
// Failures: relations raise what ZYLCkeParm.h and ZYLCkeExpression.h say,
// before anything is kept; an enumeration index out of its values
// "WrongMagnitude". A null container is a programming error the
// constructor refuses with ZYLCkeInputError "WrongMagnitude".
#ifndef ZYLCkeParmFactory_h
#define ZYLCkeParmFactory_h

#include <memory>
#include <string>
#include <vector>

#include "ZYLCkeParm.h"

class ZYLFeatContainer;
class ZYLIParmPublisher;

// The literal startups of the parameters: one per magnitude, and one more
// per real magnitude for its dimensions ("CkeLengthDimension" ...): the
// magnitude's name, the startup's name, its literal kind and whether its
// literals are dimensions. The literals' catalog written in the build holds
// exactly these.
struct ZYLCkeStartUpEntry {
  const char* magnitude;
  const char* name;
  int kind;
  int dimension;
};
const std::vector<ZYLCkeStartUpEntry>& ZYLCkeParmStartUps();
class ZYLSpecLiteral;
class ZYLSpecObject;
class ZYLUnicodeString;

// The startup of the relation features, "RelationSymetric", and its making
// in a container (the literals' catalog holds one).
extern const char* const ZYLCkeRelationStartUpName;
// The attribute of a check feature that holds its severity parameter.
extern const char* const ZYLCkeSeverityAttribute;
ZYLSpecObject* ZYLCkeMakeRelationStartUp(ZYLFeatContainer* iContainer);

class ZYLCkeParmFactory {
 public:
  explicit ZYLCkeParmFactory(ZYLFeatContainer* iContainer);
  ~ZYLCkeParmFactory();
  ZYLCkeParmFactory(const ZYLCkeParmFactory&) = delete;
  ZYLCkeParmFactory& operator=(const ZYLCkeParmFactory&) = delete;

  ZYLCkeParm* CreateLength(const std::string& iName, double iValue);
  ZYLCkeParm* CreateAngle(const std::string& iName, double iValue);
  ZYLCkeParm* CreateReal(const std::string& iName, double iValue);
  ZYLCkeParm* CreateInteger(const std::string& iName, int iValue);
  ZYLCkeParm* CreateString(const std::string& iName, const std::string& iValue);
  // An enumerated parameter over the names given, valued with the index.
  ZYLCkeParm* CreateEnum(const std::string& iName, const std::vector<std::string>& iValues, int iIndex);

  // A dimension parameter: a literal of its magnitude's dimension startup
  // (a real magnitude of ZYLParmDictionary), valued in its stored unit;
  // null for another magnitude.
  ZYLCkeParm* CreateDimension(const ZYLICkeMagnitude* iMagnitude, const std::string& iName, double iValue);

  // A symmetry relation named iType: p2 = iA * p1 + iB once activated. Its
  // feature is GetFeature(); the relation is inactive until Activate.
  ZYLCkeRelation* CreateRelation(const std::string& iType, const std::string& iComment, const std::string& iFamily,
                                 ZYLCkeParm* iP1, ZYLCkeParm* iP2, double iA, double iB);
  ZYLCkeRelation* CreateFormula(const std::string& iName, const std::string& iComment, const std::string& iFamily,
                                ZYLCkeParm* iOutput, const std::vector<ZYLCkeParm*>& iInputs,
                                const std::string& iText);
  ZYLCkeRelation* CreateCheck(const std::string& iName, const std::string& iComment, const std::string& iFamily,
                              const std::vector<ZYLCkeParm*>& iInputs, const std::string& iText);
  // A check that is a relation feature of the container (GetFeature(), an
  // instance of "RelationSymetric" named iName, numbered when empty): made
  // inactive, with level 0, no message and, in its attribute "sever", an
  // integer parameter "sever" valued 0. The publisher (the feature whose
  // parameters the check reads, or null) and iReserved are taken as the
  // platform's form of the call asks; nothing here depends on them.
  ZYLCkeRelation* CreateCheck(const std::string& iName, const std::string& iComment, const std::string& iFamily,
                              const std::vector<ZYLCkeParm*>& iInputs, const std::string& iText,
                              ZYLIParmPublisher* iPublisher, bool iReserved);
  // A formula that is a relation feature of the container (GetFeature(),
  // an instance of "RelationSymetric" named iName, numbered when empty),
  // made inactive: its output is free until Activate computes it, and free
  // again after Deactivate. The publisher and iReserved as for the
  // featured check.
  ZYLCkeRelation* CreateFormula(const std::string& iName, const std::string& iComment, const std::string& iFamily,
                                ZYLCkeParm* iOutput, const std::vector<ZYLCkeParm*>& iInputs,
                                const std::string& iText, ZYLIParmPublisher* iPublisher, bool iReserved);
  std::shared_ptr<ZYLCkeParmManipulator> CreateManipulator() const;

  // The parameter of a literal of this container that is an instance of a
  // parameter startup (by its late type): its living parameter, else one
  // made now over it, with the name, value and magnitude the literal stores
  // (a literal read back from a file) and the mode, enumeration names and
  // manipulator it keeps (ZYLCkeParmRecords.h). The first parameter made so
  // brings back the relations kept in the container, each between the
  // parameters of its literals, unless its output's (a check's first
  // input's) parameter was living already: that one's factory holds it.
  // A kept relation that cannot be made again (a loop, a second active driver, a
  // text that does not read) is left out. Null for another feature or a
  // startup.
  ZYLCkeParm* ReadBack(ZYLSpecLiteral* iLiteral);
  // The relation of a relation feature of this container: the living one,
  // else one made now from what the feature keeps, between the parameters
  // of its literals, with its activity. Null for another feature, or when
  // the feature keeps no whole relation or it cannot be made again (a
  // second active driver, a loop). The first parameter read back in the container
  // reads every relation feature back (ReadBack).
  ZYLCkeRelation* ReadBackRelation(ZYLSpecObject* iFeature);

  ZYLFeatContainer* GetContainer() const { return _container; }

 private:
  ZYLSpecObject* Shared(const ZYLUnicodeString& iName);
  ZYLSpecLiteral* StartUp(const ZYLCkeStartUpEntry& iEntry);
  ZYLCkeParm* Make(const char* iMagnitude, const std::string& iName, int iDimension = 0);
  ZYLCkeRelation* Keep(std::unique_ptr<ZYLCkeRelation> iRelation);
  // The relations kept on the literals of the container, made again
  // (ReadBack); iMade is the literal whose parameter was just made.
  void ReadRelationsBack(const ZYLSpecLiteral* iMade);

  ZYLFeatContainer* _container;
  std::vector<std::unique_ptr<ZYLCkeParm>> _parms;
  std::vector<std::unique_ptr<ZYLCkeRelation>> _relations;
  bool _relationsReadBack = false;
};

#endif
