// Knowledge parameters and the relations between them.
//
// A parameter (ZYLCkeParm) is a literal feature of a feature container
// (ZYLSpecLiteral, made from its magnitude's startup literal) that carries
// its value: lengths, angles and reals as reals (lengths in mm, angles in
// degrees: the stored units), integers and enumerations (the 0-based
// index of the value) as integers, strings as texts. Every change goes
// through the literal, so the container's transactions undo it. A
// parameter has a magnitude (ZYLICkeMagnitude: "LENGTH", "ANGLE", "REAL",
// "INTEGER", "STRING", "ENUM"), a user access (ZYLCkeDriven 1 while a
// relation drives it, else ZYLCkeEditable 3) and, when given, a manipulator
// whose TestValue (the virtual one, a derived manipulator's included)
// answers the parameter's TestValue.
//
// Every change of the value, by hand or by a relation, is published by the
// literal as ZYLCkeParmValueChangedEvent (ZYLICkeParm.h, which gives the
// dictionary interfaces the literal answers).
//
// Relations (ZYLCkeRelation) read input parameters a1..an:
//   - symmetry relations (name, comment, family, p1, p2, a, b): p2 = a * p1
//     + b while the relation is active. Such a relation is a feature of the
//     container (an instance of the startup "RelationSymetric", answering
//     ZYLICkeRelation) that keeps its inputs, factors, texts and activity
//     (ZYLCkeParmRecords.h); it is made inactive: it drives nothing and its
//     output stays editable until activated. Its activity is an attribute
//     of the feature, so the container's transactions undo it, and a
//     removed feature's relation is inactive;
//   - formulas: one output = the text's value over the inputs;
//   - checks: the text's comparison over the inputs, kept as the result.
//     A check made with a feature (ZYLCkeParmFactory::CreateCheck with a
//     publisher) is a relation feature too, made inactive, which also keeps
//     its level, its message (ZYLICkeNaming) and, in its attribute
//     "sever", an integer parameter (the severity a feature gives it).
// Formulas, checks without feature and the symmetry relations of files
// written before the relation features are always active.
// A parameter's activity (ZYLCke::True unless deactivated) says whether
// its feature uses it; what that means is the feature's. It is kept on
// the literal, so the container's transactions undo it.
// Valuating a parameter brings every relation downstream up to date, each
// once and after those it reads from (linear in what it reaches). A
// parameter may be the output of several relations, at most one of them
// active at a time (a pad's length held by its inactive symmetry and by a
// formula from another parameter), and no relation may drive one of its own
// inputs, directly or not.
//
// Lifetime: parameters and relations belong to the factory that made them
// (ZYLCkeParmFactory.h); their literals to the container.
//
// Failures (ZYLCkeInputError): a value of the wrong kind for the magnitude
// "WrongMagnitude"; a parameter valuated by hand while an active relation
// drives it, a relation made active (a formula or check without feature,
// one read back active) on an output that an active relation drives, or a
// relation activated while another one drives its output,
// "DrivenParameter" (nothing changed); a relation that would close a
// loop "RelationCycle"; relation texts as ZYLCkeExpression.h says.
#ifndef ZYLCkeParm_h
#define ZYLCkeParm_h

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ZYLCkeExpression.h"
#include "ZYLCkeParmManipulator.h"

class ZYLSpecLiteral;
class ZYLSpecObject;

// The knowledge booleans.
namespace ZYLCke {
enum Boolean : int { False = 0, True = 1 };
}
class ZYLCkeRelation;

class ZYLICkeMagnitude {
 public:
  virtual ~ZYLICkeMagnitude() = default;
  virtual const char* Name() const = 0;
  // The unit values are stored in ("mm", "deg"; "" for the others).
  virtual const char* StorageUnit() const = 0;
  // 1 for the magnitudes kept as reals.
  virtual int IsReal() const = 0;
};

// The magnitudes known, by name (null for another name).
struct ZYLParmDictionary {
  static const ZYLICkeMagnitude* FindMagnitude(const char* iName);
};

enum ZYLCkeUserAccess : int { ZYLCkeDriven = 1, ZYLCkeEditable = 3 };

class ZYLCkeParm {
 public:
  ZYLCkeParm(const ZYLICkeMagnitude* iMagnitude, ZYLSpecLiteral* iLiteral);
  ~ZYLCkeParm();
  ZYLCkeParm(const ZYLCkeParm&) = delete;
  ZYLCkeParm& operator=(const ZYLCkeParm&) = delete;

  std::string GetName() const;
  void SetName(const std::string& iName);
  const ZYLICkeMagnitude* GetMagnitude() const { return _magnitude; }
  ZYLSpecLiteral* GetLiteral() const { return _literal; }
  // The parameter of a literal: the living one made for it, else, for an
  // instance of a parameter startup without one (read back from a file, or
  // whose factory is gone), the one its container's factory makes from what
  // the literal stores (ZYLCkeParmFactory::ReadBack). Null for another
  // feature, or a literal outside a container.
  static ZYLCkeParm* FromLiteral(const ZYLSpecObject* iLiteral);
  // Driven while its relation is active; otherwise the access an editor
  // gave it (SetUserAccess: ZYLCkeDriven shown only, ZYLCkeEditable), kept
  // on the literal; editable until given.
  int GetUserAccess() const;
  // Another value than ZYLCkeDriven or ZYLCkeEditable is refused (nothing
  // kept).
  void SetUserAccess(int iAccess);
  // 1 when its literal is a dimension (of a dimension startup), else 0.
  int IsADimension() const;
  // The relation that drives it: the active one, else the first made of
  // those whose output it is (null when none).
  ZYLCkeRelation* GetDriver() const;
  // Every relation whose output it is, active or not, in the order made.
  const std::vector<ZYLCkeRelation*>& GetDrivers() const { return _drivers; }
  // The relations that read it, in the order they were made.
  const std::vector<ZYLCkeRelation*>& GetReaders() const { return _readers; }

  // The value in stored units (reals), as an integer (integers and
  // enumerations), as a text (strings; the others their value written).
  double Value() const;
  int ValueAsInt() const;
  std::string Show() const;
  // Valuations by hand: refused while driven.
  void Valuate(double iValue);
  void Valuate(int iValue);
  void Valuate(const std::string& iValue);
  // ZYLIParmAsStored: the same values in the stored units.
  double GetValueStored() const { return Value(); }
  void SetValueStored(double iValue) { Valuate(iValue); }

  // Enumerations: the names of the values (index 0 first).
  const std::vector<std::string>& GetEnumValues() const { return _enumValues; }

  // The manipulator's range, steps and values are kept as they are now and,
  // for a ZYLCkeParmManipulator, after each of its changes.
  void SetManipulator(std::shared_ptr<ZYLIParmManipulator> iManipulator);
  ZYLIParmManipulator* GetManipulator() const { return _manipulator.get(); }
  // The manipulator's test of iValue; valid (0) without manipulator.
  int TestValue(double iValue) const;
  // The editing mode a feature gives its parameter (a limit's length: 3
  // for the dimension kind, 1 for the others); 0 until set. Kept on the
  // literal (ZYLCkeParmRecords.h), as the manipulator given is.
  void SetMode(int iMode);
  int GetMode() const { return _mode; }
  // The activity: ZYLCke::True until deactivated (read from the literal).
  ZYLCke::Boolean GetActivity() const;
  void SetActivity(ZYLCke::Boolean iActivity);

 private:
  friend class ZYLCkeRelation;
  friend class ZYLCkeParmFactory;
  friend class ZYLCkeParmManipulator;
  // Keeps the manipulator's state on the literal.
  void RecordManipulator() const;
  // The living parameter made for a literal (null when none).
  static ZYLCkeParm* Living(const ZYLSpecObject* iLiteral);
  void Store(double iValue);
  // The value changed: what depends on the literal is out of date, and its
  // subscribers are told.
  void Notify();
  void Propagate();
  bool Driven() const;
  // The active relation whose output it is, other than iBesides (null when
  // none).
  ZYLCkeRelation* ActiveDriver(const ZYLCkeRelation* iBesides = nullptr) const;

  // What a propagation reads first, in the parameter's first line.
  const ZYLICkeMagnitude* _magnitude;
  ZYLSpecLiteral* _literal;
  std::vector<ZYLCkeRelation*> _readers;  // relations reading this parameter
  std::vector<ZYLCkeRelation*> _drivers;  // relations whose output it is
  std::shared_ptr<ZYLIParmManipulator> _manipulator;
  std::vector<std::string> _enumValues;
  int _mode = 0;
};

class ZYLCkeRelation {
 public:
  enum Kind : int { SymRel = 1, Formula = 2, Check = 3 };
  // iFeatureToCome: the relation gets its feature after it is made (the
  // factory's relation features, made inactive), so an active relation on
  // its output does not refuse it.
  ZYLCkeRelation(Kind iKind, const std::string& iName, const std::string& iComment, const std::string& iFamily,
                 std::vector<ZYLCkeParm*> iInputs, ZYLCkeParm* iOutput, const std::string& iText, double iA = 1.0,
                 double iB = 0.0, ZYLSpecObject* iFeature = nullptr, bool iFeatureToCome = false);
  ZYLCkeRelation(const ZYLCkeRelation&) = delete;
  ZYLCkeRelation& operator=(const ZYLCkeRelation&) = delete;
  ~ZYLCkeRelation();

  Kind GetKind() const { return _kind; }
  const std::string& GetName() const { return _name; }
  const std::string& GetComment() const { return _comment; }
  const std::string& GetFamily() const { return _family; }
  const std::vector<ZYLCkeParm*>& GetInputs() const { return _inputs; }
  ZYLCkeParm* GetOutput() const { return _output; }
  // A "SymRel"'s factors (1 and 0 for the others); a formula's or a
  // check's text (empty for a "SymRel").
  double GetFactor() const { return _a; }
  double GetOffset() const { return _b; }
  std::string GetText() const { return _expression ? _expression->GetText() : std::string(); }
  // Computes the relation now (its output valuated, or its check result
  // kept) without going further downstream.
  void Evaluate();
  // A check's result: 1 when the comparison holds at the last evaluation.
  int GetResult() const { return _result; }

  // The feature of a symmetry relation (null for the others).
  ZYLSpecObject* GetFeature() const { return _feature; }
  // The relation of a relation feature: the living one, else the one its
  // container's factory reads back from what the feature keeps. Null for
  // another feature or one whose parameters are gone.
  static ZYLCkeRelation* FromFeature(const ZYLSpecObject* iFeature);
  // 1 while the relation takes effect: always for a relation without
  // feature, else as its feature's activity says.
  int IsActive() const;
  // Activation computes the output at once and everything downstream of
  // it; deactivation leaves the output's value and frees it. Both change
  // the feature's activity only (nothing for a relation without feature or
  // whose feature was removed). Activating a relation whose output another
  // active relation drives raises "DrivenParameter" (/p1 the output, /p2
  // the relation in place), nothing changed.
  void Activate();
  void Deactivate();
  // A relation feature's level and message (0 and empty until set, and for
  // a relation without feature, which keeps neither).
  int GetLevel() const;
  void SetLevel(int iLevel);
  std::string GetMessage() const;
  void SetMessage(const std::string& iMessage);

 private:
  friend class ZYLCkeParm;
  friend class ZYLCkeParmFactory;
  // Gives the relation its feature (once, on creation).
  void SetFeature(ZYLSpecObject* iFeature);
  // The living relation made for a feature (null when none).
  static ZYLCkeRelation* Living(const ZYLSpecObject* iFeature);
  // What a propagation reads comes first, the expression in the relation
  // itself: a step downstream reads the relation's first lines and its
  // expression's nodes, not a block of its own between them.
  Kind _kind;
  int _result = 0;
  std::vector<ZYLCkeParm*> _inputs;
  ZYLCkeParm* _output;
  // Propagation bookkeeping: the pass that reached it, its inputs still due.
  uint64_t _pass = 0;
  int _pending = 0;
  double _a, _b;
  std::optional<ZYLCkeExpression> _expression;
  std::string _name, _comment, _family;
  ZYLSpecObject* _feature;
};

#endif
