// Restore of schemas from their text tables. The definition lines make the
// objects (schema, entities, attributes, types); the structure lines join
// them. Everything is built into a schema that is not registered yet, then
// checked as a whole; any fault discards the schema, so a bad table leaves
// the dictionary as it was.
#include "SdaiDictionary.h"

#include "SdaiSession.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <functional>

namespace {

// The only version of the table form.
constexpr int32_t kTableFormVersion = 1;

// Null gives an empty text. The cast to unsigned char is needed because toupper is undefined for
// the negative values that bytes above 127 take where char is signed.
std::string Upper(const char* iText) {
  std::string s(iText ? iText : "");
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Whether a name in capitals equals a text of the same length once its
// letters are folded as Upper folds them (the classic locale's letters,
// which are the only ones the run time's character handling knows).
bool SameUpper(const std::string& iUpper, const char* iText) {
  for (size_t i = 0; i < iUpper.size(); ++i) {
    const char c = iText[i];
    const char folded = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (folded != iUpper[i]) return false;
  }
  return true;
}

// "Word(a,b(c,d),e)" -> word and top-level arguments; false when malformed.
bool SplitCall(const std::string& iText, std::string& oWord, std::vector<std::string>& oArgs) {
  // Commas split only at depth 0, so "ExplAttrInfos(StringType(20,FIXED),REQ)" gives two
  // arguments, the first still a call that Type splits again. "Word()" gives no arguments, while
  // "Word(a,)" is refused for its empty second one. A parenthesis closing more than was opened, as
  // in "Word(a)(b)", takes the depth below zero and is refused.
  size_t open = iText.find('(');
  if (open == std::string::npos || open == 0 || iText.back() != ')') return false;
  oWord = iText.substr(0, open);
  oArgs.clear();
  int depth = 0;
  std::string current;
  for (size_t i = open + 1; i + 1 < iText.size(); ++i) {
    char c = iText[i];
    if (c == '(') ++depth;
    if (c == ')') {
      if (--depth < 0) return false;
    }
    if (c == ',' && depth == 0) {
      oArgs.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (depth != 0) return false;
  if (!current.empty() || !oArgs.empty()) oArgs.push_back(current);
  for (const std::string& a : oArgs) {
    if (a.empty()) return false;
  }
  for (char c : oWord) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

// The whole text must be the number: "-1" passes, while "12x", " 12", "+3" and values beyond 32
// bits fail. For "12x" the output already holds 12, so read it only after true.
bool ToInt(const std::string& iText, int32_t& oValue) {
  const char* b = iText.data();
  const char* e = b + iText.size();
  auto r = std::from_chars(b, e, oValue);
  return r.ec == std::errc() && r.ptr == e;
}

bool IsName(const std::string& iText) {
  if (iText.empty() || std::isdigit(static_cast<unsigned char>(iText[0]))) return false;
  for (char c : iText) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- builder

class SdaiSchemaBuilder {
 public:
  // Keeps references, not copies: both line lists must outlive the builder.
  SdaiSchemaBuilder(const std::vector<std::string>& iDefs, const std::vector<std::string>& iStructs)
      : _defs(iDefs), _structs(iStructs) {}

  // All definition lines are read before any structure line, because structure lines name objects
  // by line number and may point forward or back. Finish then needs all the joins in place. Each
  // step that fails has already raised its error, so here it is enough to return null. The
  // finished schema is moved out, which makes a builder good for one call.
  std::unique_ptr<SdaiSchema> Build(int32_t iFormVersion, int32_t iKept) {
    if (iFormVersion != kTableFormVersion) return Fail("form version " + std::to_string(iFormVersion) + " unknown");
    _lines.resize(_defs.size());
    for (size_t i = 0; i < _defs.size(); ++i) {
      if (!Definition(i)) return nullptr;
    }
    if (!_schema) return Fail("no Schema line");
    _schema->_kept = iKept;
    _schema->_formVersion = iFormVersion;
    for (size_t i = 0; i < _structs.size(); ++i) {
      if (!Structure(i)) return nullptr;
    }
    if (!Finish()) return nullptr;
    // Copies of the lines stay with the schema, since the builder only refers to them.
    _schema->_definitions = _defs;
    _schema->_structures = _structs;
    return std::move(_schema);
  }

 private:
  enum LineKind { kNone, kSchema, kEntity, kAttr, kAggr, kDefined };
  // One entry per definition line at the same position, so "#3" means entry 2. The object is not
  // owned here; the kind tells which class it may be cast to.
  struct Line {
    LineKind kind = kNone;
    SdaiObject* object = nullptr;
    std::string element;  // aggregate element, resolved at the end
  };

  // Dropping the schema destroys the objects it owns, and the entries of _lines then point to
  // nothing. Work must stop at the first refusal, which is why callers return at once.
  std::unique_ptr<SdaiSchema> Fail(const std::string& iWhy) {
    SdaiErrorEvent::Raise(SdaiErrBadTable, "schema table refused: " + iWhy);
    _schema.reset();
    return nullptr;
  }
  bool Refuse(const std::string& iWhy) {
    Fail(iWhy);
    return false;
  }

  // Holds an object made before the Schema line. The raw pointer stays good when ownership later
  // moves to the schema, since moving a unique_ptr does not move its object.
  template <class T>
  T* Own(std::unique_ptr<T> iObject) {
    T* raw = iObject.get();
    _pending.push_back(std::move(iObject));
    return raw;
  }

  // Makes the object of one line and joins nothing; the only trace of other lines is the element
  // text of an aggregate. Every word has a fixed argument count and a fixed choice of flag words,
  // and anything else refuses the table.
  bool Definition(size_t iIndex) {
    const std::string& text = _defs[iIndex];
    std::string word;
    std::vector<std::string> a;
    const std::string where = "definition line " + std::to_string(iIndex + 1) + " \"" + text + "\"";
    if (!SplitCall(text, word, a)) return Refuse(where + " is malformed");
    Line& line = _lines[iIndex];
    if (word == "Schema") {
      if (_schema || a.size() != 1 || !IsName(a[0])) return Refuse(where);
      _schema = std::make_unique<SdaiSchema>(a[0]);
      // The Schema line need not come first: objects from earlier lines waited in _pending and
      // pass to the schema here, in their order. Later ones go to it directly through Keep.
      for (auto& p : _pending) _schema->_owned.push_back(std::move(p));
      _pending.clear();
      line.kind = kSchema;
      line.object = _schema.get();
      return true;
    }
    if (word == "Entity") {
      if (a.size() != 4 || !IsName(a[0]) || (a[1] != "INSTANTIABLE" && a[1] != "ABSTRACT") ||
          (a[2] != "SIMPLE" && a[2] != "COMPLEX") || (a[3] != "INDEPENDENT" && a[3] != "DEPENDENT")) {
        return Refuse(where);
      }
      auto e = std::make_unique<SdaiEntity>(a[0]);
      // Only this word is kept in the entity; the two after it must be well formed but are not
      // stored.
      e->_instantiable = a[1] == "INSTANTIABLE";
      line.kind = kEntity;
      line.object = Keep(std::move(e));
      return true;
    }
    if (word == "ExplicitAttr" || word == "InverseAttr" || word == "DerivedAttr") {
      if (a.size() != 1 || !IsName(a[0])) return Refuse(where);
      SdaiAttrKind kind = word == "ExplicitAttr" ? SdaiExplicitAttr
                          : word == "InverseAttr" ? SdaiInverseAttr
                                                  : SdaiDerivedAttr;
      line.kind = kAttr;
      line.object = Keep(std::make_unique<SdaiAttr>(a[0], kind));
      return true;
    }
    if (word == "ListType" || word == "BagType" || word == "SetType" || word == "ArrayType") {
      int32_t lo = 0;
      int32_t hi = 0;
      // For example "ArrayType(#7,1,3,OPT,NOTUNIQUE)" has five arguments and gives bounds 1 and 3,
      // optional true and unique false. A list has one flag word; bags and sets have none.
      const size_t want = word == "ListType" ? 4 : word == "ArrayType" ? 5 : 3;
      if (a.size() != want || !ToInt(a[1], lo) || !ToInt(a[2], hi)) return Refuse(where);
      bool unique = word == "SetType";
      bool optional = false;
      // The starting values are those of SetType, which has no branch of its own below: a set is
      // unique without saying so.
      SdaiAggrKind kind = SdaiAggrSet;
      if (word == "ListType") {
        if (a[3] != "DUPL" && a[3] != "NODUPL") return Refuse(where);
        unique = a[3] == "NODUPL";
        kind = SdaiAggrList;
      } else if (word == "BagType") {
        kind = SdaiAggrBag;
      } else if (word == "ArrayType") {
        if ((a[3] != "OPT" && a[3] != "REQ") || (a[4] != "UNIQUE" && a[4] != "NOTUNIQUE")) return Refuse(where);
        optional = a[3] == "OPT";
        unique = a[4] == "UNIQUE";
        kind = SdaiAggrArray;
      }
      line.kind = kAggr;
      line.object = Keep(std::make_unique<SdaiAggrType>(kind, lo, hi, unique, optional));
      // Kept as text because the element may be a line not read yet; Finish resolves it.
      line.element = a[0];
      return true;
    }
    if (word == "DefinedType") {
      if (a.size() != 1 || !IsName(a[0])) return Refuse(where);
      line.kind = kDefined;
      line.object = Keep(std::make_unique<SdaiDefinedType>(a[0]));
      return true;
    }
    return Refuse(where + ": unknown word " + word);
  }

  // Gives the object to the schema if there is one, otherwise to the waiting list, and returns the
  // address that _lines keeps in either case.
  template <class T>
  T* Keep(std::unique_ptr<T> iObject) {
    if (_schema) {
      T* raw = iObject.get();
      _schema->_owned.push_back(std::move(iObject));
      return raw;
    }
    return Own(std::move(iObject));
  }

  // "#k" -> line index, -1 when not a reference or out of range.
  int Ref(const std::string& iText) const {
    if (iText.size() < 2 || iText[0] != '#') return -1;
    int32_t k = 0;
    if (!ToInt(iText.substr(1), k) || k < 1 || static_cast<size_t>(k) > _lines.size()) return -1;
    return k - 1;
  }

  // Resolves a type argument, either "#k" for an entity, aggregate or defined type, or the word of
  // a simple type. Each simple word makes a new object owned by the schema, so two attributes of
  // type IntegerType have different type objects and addresses must not be compared to tell types
  // apart. Null means unknown, and the caller raises the error with its line.
  const SdaiType* Type(const std::string& iText) {
    if (!iText.empty() && iText[0] == '#') {
      int k = Ref(iText);
      if (k < 0) return nullptr;
      const Line& l = _lines[static_cast<size_t>(k)];
      // The cast below is valid only for these kinds; the schema and attribute lines are not
      // types.
      if (l.kind != kEntity && l.kind != kAggr && l.kind != kDefined) return nullptr;
      return static_cast<const SdaiType*>(l.object);
    }
    std::string word = iText;
    std::vector<std::string> a;
    // A bare "StringType" keeps width -1 and is not fixed; "StringType(20,FIXED)" sets 20 and
    // true. No other word than StringType and BinaryType may carry a width.
    int32_t width = -1;
    bool fixed = false;
    if (iText.find('(') != std::string::npos) {
      if (!SplitCall(iText, word, a) || a.size() != 2 || !ToInt(a[0], width) ||
          (a[1] != "FIXED" && a[1] != "VARYING")) {
        return nullptr;
      }
      fixed = a[1] == "FIXED";
      if (word != "StringType" && word != "BinaryType") return nullptr;
    }
    int32_t code = 0;
    if (word == "IntegerType") code = SdaiTypeInteger;
    // NumberType shares the code of RealType, so the two cannot be told apart afterwards.
    if (word == "RealType" || word == "NumberType") code = SdaiTypeReal;
    if (word == "BooleanType") code = SdaiTypeBoolean;
    if (word == "LogicalType") code = SdaiTypeLogical;
    if (word == "StringType") code = SdaiTypeString;
    if (word == "BinaryType") code = SdaiTypeBinary;
    if (code == 0) return nullptr;
    return Keep(std::make_unique<SdaiSimpleType>(code, width, fixed));
  }

  // Turns "#k" arguments into line indexes and insists that each is of the wanted kind, which is
  // what makes the casts in EntityAt and AttrAt valid. No arguments give an empty list and true,
  // so "Supertypes()" is accepted.
  bool RefList(const std::vector<std::string>& iArgs, LineKind iKind, std::vector<int>& oLines) {
    oLines.clear();
    for (const std::string& s : iArgs) {
      int k = Ref(s);
      if (k < 0 || _lines[static_cast<size_t>(k)].kind != iKind) return false;
      oLines.push_back(k);
    }
    return true;
  }

  // These two casts check nothing: the caller must have tested the kind of the line first.
  SdaiEntity* EntityAt(int k) { return static_cast<SdaiEntity*>(_lines[static_cast<size_t>(k)].object); }
  SdaiAttr* AttrAt(int k) { return static_cast<SdaiAttr*>(_lines[static_cast<size_t>(k)].object); }

  // Applies one line of the form "#4.Attributes(#5,#6)": the part before the first dot picks the
  // object, here the fourth definition line, and the call after it says what to join. Each word
  // checks the kind of that object before casting it. A line may change the schema and then be
  // refused, which does no harm because the whole schema is discarded.
  bool Structure(size_t iIndex) {
    const std::string& text = _structs[iIndex];
    const std::string where = "structure line " + std::to_string(iIndex + 1) + " \"" + text + "\"";
    size_t dot = text.find('.');
    if (dot == std::string::npos) return Refuse(where + " is malformed");
    int k = Ref(text.substr(0, dot));
    if (k < 0) return Refuse(where + ": dangling reference");
    std::string word;
    std::vector<std::string> a;
    if (!SplitCall(text.substr(dot + 1), word, a)) return Refuse(where + " is malformed");
    Line& line = _lines[static_cast<size_t>(k)];
    std::vector<int> refs;
    if (word == "SchemaVersionRelease") {
      if (line.kind != kSchema || a.size() != 2 || !ToInt(a[0], _schema->_version) ||
          !ToInt(a[1], _schema->_release)) {
        return Refuse(where);
      }
      return true;
    }
    if (word == "Entities") {
      // A second Entities line is refused, so the list comes from one line and its order is
      // settled there.
      if (line.kind != kSchema || _sawEntities || !RefList(a, kEntity, refs)) return Refuse(where);
      _sawEntities = true;
      for (int r : refs) {
        SdaiEntity* e = EntityAt(r);
        if (_schema->_entities.IsMember(e)) return Refuse(where + ": an entity twice");
        _schema->_entities.Add(e);
      }
      return true;
    }
    if (word == "InteroperableSchemas") {
      if (line.kind != kSchema) return Refuse(where);
      // Only the names are kept; the schemas they stand for need not be in the dictionary.
      for (const std::string& n : a) {
        if (!IsName(n)) return Refuse(where);
        _schema->_interoperable.push_back(n);
      }
      return true;
    }
    if (word == "Supertypes") {
      if (line.kind != kEntity || !RefList(a, kEntity, refs)) return Refuse(where);
      SdaiEntity* e = EntityAt(k);
      for (int r : refs) {
        // Catches an entity named as its own supertype and a supertype listed twice. Longer loops,
        // such as A under B under A, show only when Finish walks the chains.
        if (r == k || e->_supertypes.IsMember(EntityAt(r))) return Refuse(where);
        e->_supertypes.Add(EntityAt(r));
      }
      return true;
    }
    if (word == "Composition") {
      if (line.kind != kEntity || !RefList(a, kEntity, refs)) return Refuse(where);
      if (std::find(refs.begin(), refs.end(), k) == refs.end()) return Refuse(where + ": the entity is missing");
      _compositions[k] = refs;
      return true;
    }
    if (word == "Attributes") {
      if (line.kind != kEntity || !RefList(a, kAttr, refs)) return Refuse(where);
      SdaiEntity* e = EntityAt(k);
      for (int r : refs) {
        SdaiAttr* at = AttrAt(r);
        // One owner per attribute: Complete settles the underlying domain through the owner, and
        // Finish refuses an attribute that has none.
        if (at->_parent) return Refuse(where + ": an attribute with two owners");
        at->_parent = e;
        e->_attributes.Add(at);
      }
      return true;
    }
    if (word == "ExplAttrInfos") {
      // A domain already set means the infos came before, so a second line for the same attribute
      // is refused.
      if (line.kind != kAttr || AttrAt(k)->_kind != SdaiExplicitAttr || a.size() != 2 ||
          (a[1] != "REQ" && a[1] != "OPT") || AttrAt(k)->_domain) {
        return Refuse(where);
      }
      const SdaiType* t = Type(a[0]);
      if (!t) return Refuse(where + ": unknown type");
      AttrAt(k)->_domain = t;
      AttrAt(k)->_optional = a[1] == "OPT";
      return true;
    }
    if (word == "DerivedAttrInfos") {
      if (line.kind != kAttr || AttrAt(k)->_kind != SdaiDerivedAttr || a.size() != 1 || AttrAt(k)->_domain) {
        return Refuse(where);
      }
      const SdaiType* t = Type(a[0]);
      if (!t) return Refuse(where + ": unknown type");
      AttrAt(k)->_domain = t;
      return true;
    }
    if (word == "InvAttrInfos") {
      int32_t lo = 0;
      int32_t hi = 0;
      int32_t kept = 0;
      if (line.kind != kAttr || AttrAt(k)->_kind != SdaiInverseAttr || a.size() != 6 || AttrAt(k)->_domain ||
          !ToInt(a[2], lo) || !ToInt(a[3], hi) || (a[4] != "DUPL" && a[4] != "NODUPL") || !ToInt(a[5], kept)) {
        return Refuse(where);
      }
      // The first argument is the entity at the other end and the second the explicit attribute
      // being inverted. The domain becomes that entity, so SdaiAttr::Type has to treat inverse
      // attributes apart.
      int ek = Ref(a[0]);
      int ak = Ref(a[1]);
      if (ek < 0 || ak < 0 || _lines[static_cast<size_t>(ek)].kind != kEntity ||
          _lines[static_cast<size_t>(ak)].kind != kAttr || AttrAt(ak)->_kind != SdaiExplicitAttr) {
        return Refuse(where + ": dangling reference");
      }
      SdaiAttr* at = AttrAt(k);
      at->_domain = EntityAt(ek);
      at->_inverted = AttrAt(ak);
      at->_invLower = lo;
      at->_invUpper = hi;
      at->_invUnique = a[4] == "NODUPL";
      at->_invKept = kept;
      return true;
    }
    if (word == "UnderlyingType") {
      if (line.kind != kDefined || a.size() != 1) return Refuse(where);
      auto* d = static_cast<SdaiDefinedType*>(line.object);
      const SdaiType* t = Type(a[0]);
      if (!t || d->_underlying) return Refuse(where);
      d->_underlying = t;
      return true;
    }
    return Refuse(where + ": unknown word " + word);
  }

  // Checks and completes the joined schema, in an order that matters: first that nothing is
  // missing, then that types end, then that supertypes end. Complete follows chains of defined
  // types without a limit, so a cycle of types has to be refused before it runs.
  bool Finish() {
    if (!_sawEntities) return Refuse("no Entities line");
    for (size_t i = 0; i < _lines.size(); ++i) {
      const Line& l = _lines[i];
      const std::string where = "definition line " + std::to_string(i + 1);
      switch (l.kind) {
        case kEntity: {
          auto* e = static_cast<SdaiEntity*>(l.object);
          // The visits and the name tables below go through the Entities list, so an entity
          // outside it would never be completed.
          if (!_schema->_entities.IsMember(e)) return Refuse(where + ": entity not in Entities");
          e->_schema = _schema.get();
          break;
        }
        case kAttr: {
          auto* at = static_cast<SdaiAttr*>(l.object);
          if (!at->_parent) return Refuse(where + ": attribute of no entity");
          // A derived attribute may go without a domain; code reading one must expect null.
          if (!at->_domain && at->_kind != SdaiDerivedAttr) return Refuse(where + ": attribute without infos");
          break;
        }
        case kAggr: {
          auto* t = static_cast<SdaiAggrType*>(l.object);
          t->_element = Type(l.element);
          if (!t->_element || t->_element == t) return Refuse(where + ": unknown element type");
          // Members are single values: an aggregate of aggregates is not taken.
          if (dynamic_cast<const SdaiAggrType*>(t->_element)) return Refuse(where + ": aggregate of aggregates");
          break;
        }
        case kDefined:
          if (!static_cast<SdaiDefinedType*>(l.object)->_underlying) return Refuse(where + ": no underlying type");
          break;
        default: break;
      }
    }
    // Defined types and aggregate types must bottom out.
    for (size_t i = 0; i < _lines.size(); ++i) {
      if (_lines[i].kind != kDefined && _lines[i].kind != kAggr) continue;
      const SdaiType* t = static_cast<const SdaiType*>(_lines[i].object);
      size_t steps = 0;
      // Counts the types met on the way down. The Schema line is one of the lines and no type, so
      // a chain without a cycle meets at most _lines.size() types, its final simple type or entity
      // included. With three lines and two defined types over an integer the count ends at 3 and
      // passes. If the two name each other the loop stops only on its limit, with the count at 5,
      // and the table is refused.
      while (t && steps++ <= _lines.size()) {
        if (auto* d = dynamic_cast<const SdaiDefinedType*>(t)) {
          t = d->_underlying;
        } else if (auto* g = dynamic_cast<const SdaiAggrType*>(t)) {
          t = g->_element;
        } else {
          break;
        }
      }
      if (steps > _lines.size()) return Refuse("a cycle of types at definition line " + std::to_string(i + 1));
    }
    // Supertype chains, with a cycle check.
    std::vector<int> state(_lines.size(), 0);
    std::function<bool(SdaiEntity*)> visit = [&](SdaiEntity* e) -> bool {
      // 0 is not visited, 1 is in progress and 2 is complete. Meeting a 1 means the entity is its
      // own ancestor. Meeting a 2 is normal when two subtypes share a supertype, and keeps
      // Complete from running twice.
      int& s = state[LineOf(e)];
      if (s == 2) return true;
      if (s == 1) return false;
      s = 1;
      for (const SdaiEntity* sup : e->_supertypes) {
        if (!visit(const_cast<SdaiEntity*>(sup))) return false;
      }
      // Runs only after all supertypes are complete, because it copies their attribute lists and
      // chains.
      Complete(e);
      s = 2;
      return true;
    };
    for (const SdaiEntity* e : _schema->_entities) {
      if (!visit(const_cast<SdaiEntity*>(e))) return Refuse(std::string("a cycle of supertypes at ") + e->Name());
    }
    for (const SdaiEntity* e : _schema->_entities) {
      // Filled once everything has passed. Of entities whose names differ only in case, the
      // capitals table keeps one, while the exact table keeps them all.
      _schema->_byName[e->_name] = e;
      _schema->_byUpperName[Upper(e->Name())] = e;
    }
    return true;
  }

  // A linear search, called with entities that come from lines and so are found; the 0 at the end
  // is no sign of failure.
  size_t LineOf(const SdaiObject* iObject) const {
    for (size_t i = 0; i < _lines.size(); ++i) {
      if (_lines[i].object == iObject) return i;
    }
    return 0;
  }

  // Builds the inherited view of an entity whose supertypes are complete; it appends, so it must
  // run once per entity. Inherited attributes come first, in supertype order, then its own. For D
  // under B and C, both under A, the attributes run A, B, C, D with A's taken once, and the chain
  // of kinds becomes D, B, A, C.
  static void Complete(SdaiEntity* e) {
    std::unordered_set<const SdaiAttr*> seen;
    for (const SdaiEntity* sup : e->_supertypes) {
      for (const SdaiAttr* at : sup->_all) {
        if (seen.insert(at).second) e->_all.Add(at);
      }
      for (const SdaiEntity* c : sup->_chain) {
        if (e->_ancestors.insert(c).second) e->_chain.push_back(c);
      }
    }
    for (const SdaiAttr* at : e->_attributes) {
      if (seen.insert(at).second) e->_all.Add(at);
      auto* own = const_cast<SdaiAttr*>(at);
      // The domain is resolved before the flag is set, because UnderlyingDomain returns the stored
      // value once the flag is true.
      own->_underlying = own->UnderlyingDomain();
      own->_underlyingKnown = true;
    }
    // The entity counts as its own ancestor, so IsSubtypeOf answers true for the entity itself and
    // subtypes inherit it through the chain.
    e->_ancestors.insert(e);
    e->_chain.insert(e->_chain.begin(), e);
    for (const SdaiEntity* c : e->_chain) e->_kindNames.push_back(Upper(c->Name()));
    for (const SdaiAttr* at : e->_all) {
      // emplace keeps the first attribute of a name, so where a name repeats the lookup gives the
      // earlier one in _all.
      e->_byName.emplace(at->Name(), at);
      if (at->_kind == SdaiExplicitAttr) {
        // Slots number the explicit attributes only, from 0 in _all order. With an inherited
        // explicit i, an inverse v and an own explicit r, i has slot 0, r has slot 1 and v has
        // none. Instance data depends on this order, so a change here moves stored values.
        e->_slotOf[at] = static_cast<int32_t>(e->_slots.size());
        e->_slots.push_back(at);
      }
    }
  }

  const std::vector<std::string>& _defs;
  const std::vector<std::string>& _structs;
  std::vector<Line> _lines;
  std::unique_ptr<SdaiSchema> _schema;
  // Objects of the lines before the Schema line; emptied when that line comes, or destroyed with
  // the builder if it never does.
  std::vector<std::unique_ptr<SdaiObject>> _pending;
  std::unordered_map<int, std::vector<int>> _compositions;
  bool _sawEntities = false;
};

// -------------------------------------------------------------------- types

bool SdaiSimpleType::IsKindOf(const char* iName) const {
  return iName && (std::strcmp(iName, "SimpleType") == 0 || std::strcmp(iName, GetTypeName()) == 0);
}

const char* SdaiSimpleType::GetTypeName() const {
  switch (_code) {
    case SdaiTypeInteger: return "IntegerType";
    case SdaiTypeReal: return "RealType";
    case SdaiTypeBoolean: return "BooleanType";
    case SdaiTypeLogical: return "LogicalType";
    case SdaiTypeString: return "StringType";
    case SdaiTypeBinary: return "BinaryType";
    default: return "SimpleType";
  }
}

bool SdaiDefinedType::IsKindOf(const char* iName) const {
  return iName && (std::strcmp(iName, "DefinedType") == 0 || std::strcmp(iName, "NamedType") == 0);
}

bool SdaiAggrType::IsKindOf(const char* iName) const {
  return iName && std::strcmp(iName, "AggregateType") == 0;
}

// Looks through defined types to the aggregate type and answers null when there is none, as for an
// inverse attribute, whose domain is an entity. A factory set on the attribute takes precedence
// over the type's own choice of class and receives the same facts: kind, element code, bounds,
// flags and entity name.
SdaiAggrInstance* SdaiAttr::NewAggregate() const {
  const SdaiType* domain = _domain;
  while (auto* d = dynamic_cast<const SdaiDefinedType*>(domain)) domain = d->Domain();
  auto* type = dynamic_cast<const SdaiAggrType*>(domain);
  if (!type) return nullptr;
  if (!_aggrFactory) return type->NewAggregate();
  const SdaiType* element = type->Element_type();
  while (auto* d = dynamic_cast<const SdaiDefinedType*>(element)) element = d->Domain();
  auto* entity = dynamic_cast<const SdaiEntity*>(element);
  return _aggrFactory(type->Kind(), element ? element->UnderlyingTypeCode() : 0, type->Lower(), type->Upper(),
                      type->Unique() || type->Kind() == SdaiAggrSet, type->Optional(), entity ? entity->Name() : nullptr);
}

// Sets and lists of instances get their own classes; bags, arrays and aggregates of plain values
// use the general one. The element is looked up through defined types, so a defined type over an
// entity counts as an instance.
SdaiAggrInstance* SdaiAggrType::NewAggregate() const {
  const SdaiType* element = _element;
  while (auto* d = dynamic_cast<const SdaiDefinedType*>(element)) element = d->Domain();
  const char* entity = nullptr;
  if (auto* e = dynamic_cast<const SdaiEntity*>(element)) entity = e->Name();
  int32_t code = element ? element->UnderlyingTypeCode() : 0;
  if (code == SdaiTypeInstance && _kind == SdaiAggrSet) return new SdaiSetClassOfSdaiAppInstanceH(_lower, _upper, entity);
  if (code == SdaiTypeInstance && _kind == SdaiAggrList) {
    return new SdaiListClassOfSdaiAppInstanceH(_lower, _upper, _unique, entity);
  }
  return new SdaiAggrInstance(_kind, code, _lower, _upper, _unique, _optional, entity);
}

bool SdaiAttr::IsKindOf(const char* iName) const {
  if (!iName) return false;
  return std::strcmp(iName, "Attribute") == 0 || std::strcmp(iName, GetTypeName()) == 0;
}

const char* SdaiAttr::GetTypeName() const {
  switch (_kind) {
    case SdaiExplicitAttr: return "ExplicitAttribute";
    case SdaiInverseAttr: return "InverseAttribute";
    default: return "DerivedAttribute";
  }
}

int32_t SdaiAttr::Type() const {
  // The domain of an inverse attribute is the entity at the other end, whose code would describe a
  // single instance and not the collection the attribute holds.
  if (_kind == SdaiInverseAttr) return SdaiTypeAggregate;
  return _domain ? _domain->UnderlyingTypeCode() : 0;
}

// ----------------------------------------------------------------- entities

bool SdaiEntity::IsKindOf(const char* iName) const {
  return iName && (std::strcmp(iName, "Entity") == 0 || std::strcmp(iName, "NamedType") == 0);
}

// Finds inherited attributes too, since the table is built from the full list. Letter case must
// match.
const SdaiAttr* SdaiEntity::AttrDefinition(const char* iName) const {
  if (!iName) return nullptr;
  auto it = _byName.find(iName);
  return it == _byName.end() ? nullptr : it->second;
}

const SdaiType* SdaiAttr::UnderlyingDomain() const {
  // Once the schema is complete this is a plain read. Before that the chain is walked, which ends
  // only because Finish has refused cycles of types by then.
  if (_underlyingKnown) return _underlying;
  const SdaiType* type = _domain;
  while (auto* defined = dynamic_cast<const SdaiDefinedType*>(type)) type = defined->Domain();
  return type;
}

bool SdaiEntity::IsSubtypeOf(const SdaiEntity* iOther) const { return _ancestors.count(iOther) != 0; }

// The names of the entity and its supertypes compared in place, letters in
// either case: no text is made per question, and only names of the same
// length are read.
bool SdaiEntity::IsKindOfName(const char* iName) const {
  if (!iName) return false;
  const size_t length = std::strlen(iName);
  for (const std::string& kind : _kindNames)
    if (kind.size() == length && SameUpper(kind, iName)) return true;
  return false;
}

// Answers -1 for inverse and derived attributes and for those of unrelated entities; test it
// before using it as an index.
int32_t SdaiEntity::SlotOf(const SdaiAttr* iAttr) const {
  auto it = _slotOf.find(iAttr);
  return it == _slotOf.end() ? -1 : it->second;
}

SdaiAppInstance* SdaiEntity::CreateEntityInstance(SdaiModel* iModel) const {
  if (!iModel) {
    SdaiErrorEvent::Raise(SdaiErrEntityUnknown, std::string("no model for an instance of ") + Name());
    return nullptr;
  }
  if (!_instantiable) {
    SdaiErrorEvent::Raise(SdaiErrAbstract, std::string("entity ") + Name() + " is not instantiable");
    return nullptr;
  }
  // Compares the schema objects, not their names: an entity must come from the very schema the
  // model was made with.
  if (iModel->Underlying_schema() != _schema) {
    SdaiErrorEvent::Raise(SdaiErrEntityUnknown, std::string("entity ") + Name() + " is not of the model's schema");
    return nullptr;
  }
  return iModel->NewInstance(this);
}

// ------------------------------------------------------------------ schemas

SdaiSchema::~SdaiSchema() = default;

bool SdaiSchema::IsKindOf(const char* iName) const { return iName && std::strcmp(iName, "Schema") == 0; }

// The exact name is tried first, which costs no new text. Only a miss makes the capitals, so
// "domain_item" still finds DOMAIN_ITEM on the second try.
const SdaiEntity* SdaiSchema::GetEntityDefinition(const char* iName) const {
  if (!iName) return nullptr;
  auto it = _byName.find(iName);
  if (it != _byName.end()) return it->second;
  auto up = _byUpperName.find(Upper(iName));
  return up == _byUpperName.end() ? nullptr : up->second;
}

bool SdaiSchema::IsInteroperableWith(const char* iSchemaName) const {
  if (!iSchemaName) return false;
  return std::find(_interoperable.begin(), _interoperable.end(), iSchemaName) != _interoperable.end();
}

// The schema it returns is in no dictionary yet; the caller registers it or lets it go. Null means
// the reason has already been raised.
std::unique_ptr<SdaiSchema> SdaiSchema::Parse(const std::vector<std::string>& iDefinitions,
                                              const std::vector<std::string>& iStructures, int32_t iFormVersion,
                                              int32_t iKept) {
  SdaiSchemaBuilder builder(iDefinitions, iStructures);
  return builder.Build(iFormVersion, iKept);
}

// --------------------------------------------------------------- dictionary

SdaiDictionaryRepo* SdaiDictionaryRepo::TheOne() {
  // Lives until the process ends: typed classes and models keep pointers
  // into it, also while other statics are destroyed.
  static SdaiDictionaryRepo* one = new SdaiDictionaryRepo();
  return one;
}

bool SdaiDictionaryRepo::IsKindOf(const char* iName) const {
  return iName && (std::strcmp(iName, "Repository") == 0 || std::strcmp(iName, "DictionaryRepository") == 0);
}

int32_t SdaiDictionaryRepo::RestoreSchema(int32_t iDefinitionCount, const char* const* iDefinitions,
                                          int32_t iStructureCount, const char* const* iStructures,
                                          int32_t iFormVersion, int32_t iKept) {
  if (iDefinitionCount < 0 || iStructureCount < 0 || (iDefinitionCount > 0 && !iDefinitions) ||
      (iStructureCount > 0 && !iStructures)) {
    SdaiErrorEvent::Raise(SdaiErrBadTable, "schema table refused: bad counts");
    return SdaiErrBadTable;
  }
  std::vector<std::string> defs;
  std::vector<std::string> structs;
  // A null entry becomes an empty line and is not skipped, so line numbers stay as given; the
  // parser then refuses the empty line as malformed.
  for (int32_t i = 0; i < iDefinitionCount; ++i) defs.emplace_back(iDefinitions[i] ? iDefinitions[i] : "");
  for (int32_t i = 0; i < iStructureCount; ++i) structs.emplace_back(iStructures[i] ? iStructures[i] : "");
  std::unique_ptr<SdaiSchema> schema = SdaiSchema::Parse(defs, structs, iFormVersion, iKept);
  if (!schema || !Register(std::move(schema))) return SdaiErrBadTable;
  return SdaiNoError;
}

bool SdaiDictionaryRepo::Register(std::unique_ptr<SdaiSchema> iSchema) {
  if (!iSchema) return false;
  // A registered schema is never replaced, because models and entities hold pointers into it.
  if (_byName.count(iSchema->Name())) {
    SdaiErrorEvent::Raise(SdaiErrBadTable, std::string("schema table refused: schema ") + iSchema->Name() +
                                               " is already in the dictionary");
    return false;
  }
  // Taken before the move, which leaves iSchema empty. Moving the owner does not move the schema,
  // so the address in the map and the set stays good.
  const SdaiSchema* raw = iSchema.get();
  _byName[raw->Name()] = raw;
  _set.Add(raw);
  _schemas.push_back(std::move(iSchema));
  return true;
}

// The loader is only noted here and runs when the schema is first asked for. The caller must keep
// the returned declaration, since destroying it withdraws a loader that has not run.
std::unique_ptr<SdaiSchemaDeclaration> SdaiDictionaryRepo::RegisterSchemaLoader(const char* iSchemaName,
                                                                                SdaiSchemaLoader iLoader) {
  if (!iSchemaName || !*iSchemaName || !iLoader) return nullptr;
  _loaders.emplace_back(iSchemaName, iLoader);
  return std::make_unique<SdaiSchemaDeclaration>(iSchemaName);
}

void SdaiDictionaryRepo::RunLoader(const std::string& iName) {
  for (auto it = _loaders.begin(); it != _loaders.end(); ++it) {
    if (it->first == iName) {
      // The loader is copied and its entry erased before the call: it may ask for schemas or add
      // loaders itself, which would invalidate the iterator, and a request for its own name must
      // not start it again. iName can refer to the erased entry, as when Schemata passes the first
      // one, so nothing may read it after the erase.
      SdaiSchemaLoader loader = it->second;
      _loaders.erase(it);
      loader();
      return;
    }
  }
}

const SdaiSchema* SdaiDictionaryRepo::FindSchema(const char* iName) {
  if (!iName) return nullptr;
  auto it = _byName.find(iName);
  if (it != _byName.end()) return it->second;
  // The loader is expected to register the schema under this name, hence the second lookup. If it
  // does not, the answer is null, and later calls do not retry because the entry is gone.
  RunLoader(iName);
  it = _byName.find(iName);
  return it == _byName.end() ? nullptr : it->second;
}

// Runs the loaders still waiting so that the set is complete. Each run removes an entry before
// calling it, so the loop moves on even when a loader fails, and takes in loaders added meanwhile.
const SdaiObjectSet<const SdaiSchema>& SdaiDictionaryRepo::Schemata() {
  while (!_loaders.empty()) RunLoader(_loaders.front().first);
  return _set;
}

// Withdraws the loader if it is still waiting and does nothing once it has run; a schema already
// loaded stays registered.
SdaiSchemaDeclaration::~SdaiSchemaDeclaration() {
  auto& loaders = SdaiDictionaryRepo::TheOne()->_loaders;
  for (auto it = loaders.begin(); it != loaders.end(); ++it) {
    if (it->first == _name) {
      loaders.erase(it);
      return;
    }
  }
}
