// What a parameter keeps on its literal besides its value, so that a
// parameter read back from a file (ZYLCkeParmFactory::ReadBack) has it
// again: its editing mode, the names of its enumeration's values, its
// manipulator's range, steps and values, and its relations.
//
// Layout: attributes of the literal, declared when first written:
//   "CkeMode"            integer, the editing mode;
//   "CkeActivity"        integer, 0 once deactivated (missing or 1: active);
//   "CkeUserAccess"      integer, the access an editor gave (1 or 3);
//   "CkeEnumValues"      list of strings, the value names, index 0 first;
//   "CkeManipulator"     list of reals: the record's version (1), low, low
//                        bound kind, high, high bound kind, steps count,
//                        values count, then the steps, the values and the
//                        enumerated values, each list preceded by its size;
//   "CkeManipulatorTexts" list of strings, the texts the manipulator offers
//                        (declared once it offered some);
//   "CkeRelations"       list of reals, four per relation: kind, a, b and
//                        its inputs' count;
//   "CkeRelationTexts"   list of strings, four per relation: name, comment,
//                        family, text;
//   "CkeRelationInputs"  list of features: the inputs' literals, relation
//                        after relation.
// A relation is kept on its output's literal, a check on its first input's
// (a check without inputs is not kept). A relation feature (a symmetry
// relation) keeps itself instead, in attributes of the feature:
//   "CkeRelationInput"    feature, the input's literal;
//   "CkeRelationOutput"   feature, the output's literal;
//   "CkeRelationFactors"  list of reals: a, b;
//   "CkeRelationNotes"    list of strings: comment, family;
//   "CkeRelationActivity" integer, 1 while active (missing: inactive);
// its name is the feature's. A check feature keeps instead of the input,
// output and factors:
//   "CkeCheckInputs"      list of features, the inputs' literals;
//   "CkeCheckText"        string, the comparison;
// a formula feature those two (its text the formula's) and its output's
// literal in "CkeRelationOutput"; and any relation feature its level and message once given:
//   "CkeRelationLevel"    integer;
//   "CkeRelationMessage"  string. A manipulator is kept as a
// ZYLCkeParmManipulator holds it: one of a derived class reads back as the
// plain manipulator with the same range, steps and values.
//
// Lifetime: the records are values of the literal (its container's, undone
// with its transactions).
//
// Failures: none raised. A record missing (a file written before these
// records), of another kind or of a wrong length reads as none: the
// parameter then has its name, value and magnitude only.
#ifndef ZYLCkeParmRecords_h
#define ZYLCkeParmRecords_h

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZYLCkeParmManipulator;
class ZYLCkeRelation;
class ZYLIParmManipulator;
class ZYLSpecLiteral;
class ZYLSpecObject;

void ZYLCkeRecordMode(ZYLSpecLiteral* iLiteral, int iMode);
int ZYLCkeReadMode(const ZYLSpecLiteral* iLiteral);
void ZYLCkeRecordParmActivity(ZYLSpecLiteral* iLiteral, int iActive);
int ZYLCkeReadParmActivity(const ZYLSpecLiteral* iLiteral);
// The user access an editor gave the parameter ("CkeUserAccess", integer);
// 0 when never given.
void ZYLCkeRecordUserAccess(ZYLSpecLiteral* iLiteral, int iAccess);
int ZYLCkeReadUserAccess(const ZYLSpecLiteral* iLiteral);

void ZYLCkeRecordEnumValues(ZYLSpecLiteral* iLiteral, const std::vector<std::string>& iValues);
std::vector<std::string> ZYLCkeReadEnumValues(const ZYLSpecLiteral* iLiteral);

// A null manipulator empties the record.
void ZYLCkeRecordManipulator(ZYLSpecLiteral* iLiteral, const ZYLIParmManipulator* iManipulator);
// Null when there is no valid record.
std::shared_ptr<ZYLCkeParmManipulator> ZYLCkeReadManipulator(const ZYLSpecLiteral* iLiteral);

// A relation as kept: its kind (ZYLCkeRelation::Kind), texts, factors,
// inputs and output (null for a check).
struct ZYLCkeRelationRecord {
  int _kind = 0;
  std::string _name, _comment, _family, _text;
  double _a = 1.0, _b = 0.0;
  std::vector<ZYLSpecLiteral*> _inputs;
  ZYLSpecLiteral* _output = nullptr;
};
void ZYLCkeRecordRelation(const ZYLCkeRelation& iRelation);
// The relations kept on the literal; those with an input gone are left out.
std::vector<ZYLCkeRelationRecord> ZYLCkeReadRelations(const ZYLSpecLiteral* iLiteral);

// The relation features' startup declares the records' attributes, so that
// its instances share them (an instance of a startup without them declares
// its own).
void ZYLCkeDeclareRelationRecords(ZYLSpecObject* iStartUp);
// A relation feature's record (its activity apart); none when the feature
// keeps no whole relation.
void ZYLCkeRecordRelationFeature(ZYLSpecObject* iFeature, const ZYLCkeRelation& iRelation);
std::optional<ZYLCkeRelationRecord> ZYLCkeReadRelationFeature(const ZYLSpecObject* iFeature);
void ZYLCkeRecordActivity(ZYLSpecObject* iFeature, int iActive);
int ZYLCkeReadActivity(const ZYLSpecObject* iFeature);
void ZYLCkeRecordLevel(ZYLSpecObject* iFeature, int iLevel);
int ZYLCkeReadLevel(const ZYLSpecObject* iFeature);
void ZYLCkeRecordMessage(ZYLSpecObject* iFeature, const std::string& iMessage);
std::string ZYLCkeReadMessage(const ZYLSpecObject* iFeature);

#endif
