// Writer and reader of the binary form. Reading goes in three steps so that
// a bad file makes nothing: the bytes are decoded into plain records with
// every count checked against the bytes left; the records are checked
// against the schemas (names free, entities known, values fitting their
// attributes, references resolved); only then are schemas registered and
// models, instances and values made.
#include "ZYLSDMBinary.h"

#include "SdaiSession.h"
#include "ZYLTextFile.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <unordered_map>

namespace {

constexpr uint32_t kVersion = 1;
// Bit 0 of the flags word says that every model carries its schema tables. ReadModels refuses a
// file with any other bit set.
constexpr uint32_t kFlagSchema = 1;
constexpr size_t kUuidSize = 16;
// Largest file the reader takes in.
constexpr size_t kMaxFileBytes = size_t(1) << 31;
// Smallest encodings, for the checks of counts against the bytes left.
constexpr size_t kMinModelBytes = 4 + kUuidSize + 4 + 4 + 4;
// Name id, length of the entity name and slot count, 4 bytes each. With 1000 bytes left, at most
// 1000 / 12 = 83 instances are believed, so a false count fails before anything is allocated for
// it.
constexpr size_t kMinInstanceBytes = 4 + 4 + 4;
constexpr size_t kMinValueBytes = 1;
constexpr size_t kMinTextBytes = 4;
// Nesting of aggregates the reader follows.
constexpr int kMaxDepth = 8;

// These numbers are stored in files and Checker::Fits compares them directly with
// UnderlyingTypeCode, so they must stay equal to the type codes. The gaps 7 and 8 are refused by
// ReadValue.
enum Tag : uint8_t {
  kUnset = 0,
  kInteger = 1,
  kReal = 2,
  kBoolean = 3,
  kLogical = 4,
  kString = 5,
  kBinary = 6,
  kReference = 9,
  kAggregate = 10
};

// ------------------------------------------------------------------ writing

class Writer {
 public:
  explicit Writer(std::string& oBytes) : _out(oBytes) {}
  void U8(uint8_t v) { _out.push_back(static_cast<char>(v)); }
  // Low byte first whatever the host's order: 0x01020304 goes out as 04 03 02 01. Reader::U32 puts
  // it together the same way.
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  // The bit pattern is copied, not converted, so a real comes back exactly as it was, given the
  // same double format on both sides.
  void F64(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(bits >> (8 * i)));
  }
  void Bytes(const void* p, size_t n) { _out.append(static_cast<const char*>(p), n); }
  void Text(const std::string& s) {
    U32(static_cast<uint32_t>(s.size()));
    Bytes(s.data(), s.size());
  }

 private:
  std::string& _out;
};

class Encoder {
 public:
  // Keeps references to both arguments, so they must outlive the encoder. A model's position in
  // the list becomes its number in the file, which is what references store.
  Encoder(const std::vector<SdaiModel*>& iModels, std::string& oBytes) : _models(iModels), _w(oBytes) {
    for (size_t i = 0; i < iModels.size(); ++i) _index[iModels[i]] = static_cast<uint32_t>(i);
  }

  // The order of the writes is the format itself. A field added or moved here needs the same
  // change in ReadModels, and a new kVersion to keep older files from being misread.
  void Run(bool iWithSchema) {
    _w.Bytes(ZYLSDMBinary::Magic, ZYLSDMBinary::MagicSize);
    _w.U32(kVersion);
    _w.U32(iWithSchema ? kFlagSchema : 0);
    _w.U32(static_cast<uint32_t>(_models.size()));
    for (SdaiModel* m : _models) Model(m, iWithSchema);
  }
  int32_t Unwritten() const { return _unwritten; }

 private:
  void Model(SdaiModel* m, bool iWithSchema) {
    const SdaiSchema* schema = m->Underlying_schema();
    _w.Text(m->Name());
    _w.Bytes(m->Uuid(), kUuidSize);
    _w.Text(schema->Name());
    if (iWithSchema) {
      _w.U32(static_cast<uint32_t>(schema->DefinitionLines().size()));
      for (const std::string& l : schema->DefinitionLines()) _w.Text(l);
      _w.U32(static_cast<uint32_t>(schema->StructureLines().size()));
      for (const std::string& l : schema->StructureLines()) _w.Text(l);
      _w.I32(schema->FormVersion());
      _w.I32(schema->Kept());
    }
    _w.I32(m->NextNameId());
    std::vector<SdaiAppInstance*> instances;
    // The order matters: ReadModels refuses instances whose name ids do not strictly rise.
    m->Contents()->InstancesByNameId(instances);
    _w.U32(static_cast<uint32_t>(instances.size()));
    for (SdaiAppInstance* i : instances) {
      const SdaiEntity* e = i->GetInstanceType();
      _w.I32(i->GetInstanceNameId());
      _w.Text(e->Name());
      _w.U32(static_cast<uint32_t>(e->SlotCount()));
      for (int32_t s = 0; s < e->SlotCount(); ++s) Value(i->SlotValue(s));
    }
  }

  // A reference this file cannot carry.
  bool Outside(const SdaiPrimitiveH& v) const {
    auto* target = static_cast<SdaiAppInstance*>(v.GetInstance());
    return _index.find(target->FindEntityInstanceModel()) == _index.end();
  }

  void Value(const SdaiPrimitiveH& v) {
    switch (v.UnderlyingTypeCode()) {
      case SdaiTypeInteger:
        _w.U8(kInteger);
        _w.I32(v.GetInteger());
        return;
      case SdaiTypeReal:
        _w.U8(kReal);
        _w.F64(v.GetReal());
        return;
      case SdaiTypeBoolean:
        _w.U8(kBoolean);
        _w.U8(static_cast<uint8_t>(v.GetBoolean()));
        return;
      case SdaiTypeLogical:
        _w.U8(kLogical);
        _w.U8(static_cast<uint8_t>(v.GetLogical()));
        return;
      case SdaiTypeString:
        _w.U8(kString);
        _w.Text(v.GetStdString());
        return;
      case SdaiTypeBinary:
        _w.U8(kBinary);
        _w.U32(static_cast<uint32_t>(v.GetBytes().size()));
        _w.Bytes(v.GetBytes().data(), v.GetBytes().size());
        return;
      case SdaiTypeInstance: {
        // The target's model is not in the list, so there is no number to write for it. The slot
        // becomes unset and is counted, and WriteForm reports the total.
        if (Outside(v)) {
          ++_unwritten;
          _w.U8(kUnset);
          return;
        }
        auto* target = static_cast<SdaiAppInstance*>(v.GetInstance());
        _w.U8(kReference);
        // A reference is the model's number plus the name id in that model. It may point forward,
        // to a model later in the file, because the reader resolves references only after decoding
        // everything.
        _w.U32(_index.at(target->FindEntityInstanceModel()));
        _w.I32(target->GetInstanceNameId());
        return;
      }
      case SdaiTypeAggregate: {
        SdaiAggrInstance* a = v.GetAggr();
        std::vector<SdaiPrimitiveH> members = a->Members();
        std::vector<SdaiPrimitiveH> kept;
        for (const SdaiPrimitiveH& m : members) {
          if (m.UnderlyingTypeCode() == SdaiTypeInstance && Outside(m)) {
            ++_unwritten;
            // In an array the position carries meaning, so an unset member holds the place: [a, x,
            // b] with x outside becomes [a, unset, b]. Other aggregates close up to [a, b].
            if (a->GetAggrType() == SdaiAggrArray) kept.emplace_back();
            continue;
          }
          kept.push_back(m);
        }
        _w.U8(kAggregate);
        _w.U8(static_cast<uint8_t>(a->GetAggrType()));
        // The count is that of the kept members, so it can be written only after the filtering
        // above.
        _w.U32(static_cast<uint32_t>(kept.size()));
        for (const SdaiPrimitiveH& m : kept) Value(m);
        return;
      }
      default:
        _w.U8(kUnset);
        return;
    }
  }

  const std::vector<SdaiModel*>& _models;
  Writer _w;
  std::unordered_map<const SdaiModel*, uint32_t> _index;
  int32_t _unwritten = 0;
};

// ------------------------------------------------------------------ reading

struct ValueRec {
  // The tag decides which fields count: i holds an integer, a boolean, a logical or the name id of
  // a reference; model goes with references, kind and members with aggregates.
  uint8_t tag = kUnset;
  int32_t i = 0;
  double r = 0.0;
  std::string text;  // strings and binaries
  uint32_t model = 0;
  uint8_t kind = 0;
  std::vector<ValueRec> members;
};

struct InstanceRec {
  int32_t nameId = 0;
  std::string entity;
  std::vector<ValueRec> slots;
  // Null after decoding; Decode fills it from the schema before the Checker runs.
  const SdaiEntity* def = nullptr;
};

struct ModelRec {
  std::string name;
  uint8_t uuid[kUuidSize] = {};
  std::string schemaName;
  bool hasTables = false;
  std::vector<std::string> defs;
  std::vector<std::string> structs;
  int32_t formVersion = 0;
  int32_t kept = 0;
  int32_t nextNameId = 1;
  std::vector<InstanceRec> instances;
  const SdaiSchema* schema = nullptr;
  // Name id to position in instances, filled by Decode so that references can be checked before
  // any instance exists.
  std::unordered_map<int32_t, size_t> byNameId;
};

// Each read tests the bytes left before it touches them, so _at never passes _n and Left cannot
// wrap around. After a false result the position may already have moved, so the caller must give
// up.
class Reader {
 public:
  Reader(const uint8_t* p, size_t n) : _p(p), _n(n) {}
  size_t Left() const { return _n - _at; }
  bool U8(uint8_t& v) {
    if (Left() < 1) return false;
    v = _p[_at++];
    return true;
  }
  bool U32(uint32_t& v) {
    if (Left() < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(_p[_at + static_cast<size_t>(i)]) << (8 * i);
    _at += 4;
    return true;
  }
  bool I32(int32_t& v) {
    uint32_t u = 0;
    if (!U32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool F64(double& v) {
    if (Left() < 8) return false;
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(_p[_at + static_cast<size_t>(i)]) << (8 * i);
    _at += 8;
    std::memcpy(&v, &bits, sizeof v);
    return true;
  }
  bool Bytes(void* out, size_t n) {
    // Compared with the bytes left rather than as _at + n, which could overflow for a huge n.
    if (Left() < n) return false;
    std::memcpy(out, _p + _at, n);
    _at += n;
    return true;
  }
  bool Text(std::string& s) {
    uint32_t n = 0;
    // The length is checked before the string is assigned, so a false length in a short file costs
    // no memory.
    if (!U32(n) || Left() < n) return false;
    s.assign(reinterpret_cast<const char*>(_p + _at), n);
    _at += n;
    return true;
  }
  // A count of items of at least iMinBytes each that the bytes left can hold.
  bool Count(uint32_t& n, size_t iMinBytes) { return U32(n) && n <= Left() / iMinBytes; }

 private:
  const uint8_t* _p;
  size_t _n;
  size_t _at = 0;
};

// The depth starts at 0 for a slot and grows by one for each aggregate, so eight nested levels
// decode and a ninth is refused. This bounds the recursion whatever the bytes say.
bool ReadValue(Reader& r, ValueRec& v, int iDepth) {
  if (!r.U8(v.tag)) return false;
  switch (v.tag) {
    case kUnset: return true;
    case kInteger: return r.I32(v.i);
    case kReal: return r.F64(v.r);
    case kBoolean: {
      uint8_t b = 0;
      if (!r.U8(b) || b > 1) return false;
      v.i = b;
      return true;
    }
    case kLogical: {
      uint8_t b = 0;
      if (!r.U8(b) || (b != sdaiLFALSE && b != sdaiLTRUE && b != sdaiUNKNOWN)) return false;
      v.i = b;
      return true;
    }
    case kString:
    case kBinary: return r.Text(v.text);
    // Name ids start at 1, so 0 or a negative id can never resolve and is refused at once.
    case kReference: return r.U32(v.model) && r.I32(v.i) && v.i > 0;
    case kAggregate: {
      uint32_t n = 0;
      if (iDepth >= kMaxDepth || !r.U8(v.kind) || v.kind < SdaiAggrArray || v.kind > SdaiAggrSet ||
          !r.Count(n, kMinValueBytes)) {
        return false;
      }
      v.members.resize(n);
      for (ValueRec& m : v.members) {
        if (!ReadValue(r, m, iDepth + 1)) return false;
      }
      return true;
    }
    default: return false;
  }
}

// Returns false at the first thing that does not read, leaving oModels partly filled; Decode then
// drops it. Only the form is judged here, the schemas are not looked at.
bool ReadModels(Reader& r, std::vector<ModelRec>& oModels) {
  char magic[ZYLSDMBinary::MagicSize];
  uint32_t version = 0;
  uint32_t flags = 0;
  uint32_t count = 0;
  if (!r.Bytes(magic, sizeof magic) || std::memcmp(magic, ZYLSDMBinary::Magic, ZYLSDMBinary::MagicSize) != 0) return false;
  if (!r.U32(version) || version != kVersion || !r.U32(flags) || (flags & ~kFlagSchema) != 0) return false;
  if (!r.Count(count, kMinModelBytes)) return false;
  oModels.resize(count);
  for (ModelRec& m : oModels) {
    if (!r.Text(m.name) || !r.Bytes(m.uuid, kUuidSize) || !r.Text(m.schemaName)) return false;
    if (flags & kFlagSchema) {
      m.hasTables = true;
      uint32_t n = 0;
      if (!r.Count(n, kMinTextBytes)) return false;
      m.defs.resize(n);
      for (std::string& s : m.defs) {
        if (!r.Text(s)) return false;
      }
      if (!r.Count(n, kMinTextBytes)) return false;
      m.structs.resize(n);
      for (std::string& s : m.structs) {
        if (!r.Text(s)) return false;
      }
      if (!r.I32(m.formVersion) || !r.I32(m.kept)) return false;
    }
    uint32_t instances = 0;
    if (!r.I32(m.nextNameId) || m.nextNameId < 1 || !r.Count(instances, kMinInstanceBytes)) return false;
    m.instances.resize(instances);
    int32_t previous = 0;
    for (InstanceRec& i : m.instances) {
      uint32_t slots = 0;
      // Ids must rise strictly from at least 1 and stay below nextNameId. This excludes
      // duplicates: with a next id of 5, the ids 1, 4, 4 fail at the third. It also keeps ids
      // given out later from meeting loaded ones.
      if (!r.I32(i.nameId) || i.nameId <= previous || i.nameId >= m.nextNameId) return false;
      previous = i.nameId;
      if (!r.Text(i.entity) || !r.Count(slots, kMinValueBytes)) return false;
      i.slots.resize(slots);
      for (ValueRec& v : i.slots) {
        if (!ReadValue(r, v, 0)) return false;
      }
    }
  }
  // Bytes left over after the last model make the file invalid too.
  return r.Left() == 0;
}

// Follows defined types through their domains to the first type that is not one. A missing domain
// ends the loop with null, which Fits refuses.
const SdaiType* Underlying(const SdaiType* t) {
  while (auto* d = dynamic_cast<const SdaiDefinedType*>(t)) t = d->Domain();
  return t;
}

// Does the record fit the type (and resolve, for references)?
class Checker {
 public:
  explicit Checker(const std::vector<ModelRec>& iModels) : _models(iModels) {}

  // Needs def and byNameId filled for all models, not just the one being checked, since a
  // reference may lead to any of them.
  bool Fits(const ValueRec& v, const SdaiType* iType, bool iMayBeUnset) const {
    const SdaiType* t = Underlying(iType);
    if (!t) return false;
    // Tested before the type code, because an unset value has no code to compare. Decode allows
    // unset in every slot; for members the aggregate's Optional decides.
    if (v.tag == kUnset) return iMayBeUnset;
    const int32_t code = t->UnderlyingTypeCode();
    if (static_cast<int32_t>(v.tag) != code) return false;
    if (v.tag == kString || v.tag == kBinary) {
      auto* simple = dynamic_cast<const SdaiSimpleType*>(t);
      // Only a fixed width has to be met exactly, counted in bytes of the stored text. A string
      // fixed at 4 refuses "abc" and "abcde" alike.
      if (simple && simple->IsFixed() && simple->Width() >= 0 && v.text.size() != static_cast<size_t>(simple->Width())) {
        return false;
      }
    }
    if (v.tag == kReference) {
      // The number comes from the file, so it must be checked before it indexes _models.
      if (v.model >= _models.size()) return false;
      const ModelRec& m = _models[v.model];
      auto it = m.byNameId.find(v.i);
      if (it == m.byNameId.end()) return false;
      const SdaiEntity* target = m.instances[it->second].def;
      return target && target->IsSubtypeOf(static_cast<const SdaiEntity*>(t));
    }
    if (v.tag == kAggregate) {
      auto* a = static_cast<const SdaiAggrType*>(t);
      if (v.kind != a->Kind()) return false;
      // An upper bound of 0 or less sets no limit here. Arrays are left to the next test, which
      // wants an exact size.
      if (a->Kind() != SdaiAggrArray && a->Upper() > 0 && v.members.size() > static_cast<size_t>(a->Upper())) {
        return false;
      }
      // An array over 1 to 3 must have 3 - 1 + 1 = 3 members, unset ones included. With a negative
      // lower bound, or an upper one below the lower, the size is not checked.
      if (a->Kind() == SdaiAggrArray && a->Lower() >= 0 && a->Upper() >= a->Lower() &&
          v.members.size() != static_cast<size_t>(a->Upper() - a->Lower()) + 1) {
        return false;
      }
      // Each member becomes a text key of its tag, i, model and text, so the integer 5 and the
      // reference to #5 differ by their tag. Unset members may repeat.
      if (a->Kind() == SdaiAggrSet || a->Unique()) {
        std::set<std::string> seen;
        for (const ValueRec& m : v.members) {
          if (m.tag == kUnset) continue;
          std::string key(1, static_cast<char>(m.tag));
          key += std::to_string(m.i) + ":" + std::to_string(m.model) + ":" + m.text;
          // to_string would round reals and make near values look equal, so their bytes are used.
          // As a result 0.0 and -0.0 count as different.
          if (m.tag == kReal) key.append(reinterpret_cast<const char*>(&m.r), sizeof m.r);
          if (!seen.insert(key).second) return false;
        }
      }
      for (const ValueRec& m : v.members) {
        if (m.tag == kAggregate) return false;  // members are not aggregates here
        if (!Fits(m, a->Element_type(), a->Optional())) return false;
      }
    }
    return true;
  }

 private:
  const std::vector<ModelRec>& _models;
};

// References are looked up in the models already made, so all instances must exist before the
// first call. iMade must be in file order, since v.model indexes it. Unset gives an empty handle;
// Decode builds aggregates itself.
SdaiPrimitiveH Make(const ValueRec& v, const std::vector<SdaiModel*>& iMade) {
  switch (v.tag) {
    case kInteger: return SdaiPrimitiveH(SdaiInteger(v.i));
    case kReal: return SdaiPrimitiveH(SdaiReal(v.r));
    case kBoolean: return SdaiPrimitiveH(v.i ? sdaiTRUE : sdaiFALSE);
    case kLogical: return SdaiPrimitiveH(static_cast<SdaiLogical>(v.i));
    case kString: return SdaiPrimitiveH(SdaiString(v.text));
    case kBinary:
      return SdaiPrimitiveH(SdaiBinary(reinterpret_cast<const uint8_t*>(v.text.data()), v.text.size()));
    case kReference:
      return SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(iMade[v.model]->RetrieveInstance(v.i)));
    default: return {};
  }
}

// Models made by a read that has not finished yet; deleted unless kept.
class MadeModels {
 public:
  explicit MadeModels(SdaiRepo* iRepo) : _repo(iRepo) {}
  // Runs on every early return of Decode once models are being made, so a failure halfway takes
  // back the models added so far.
  ~MadeModels() {
    if (_kept) return;
    for (SdaiModel* m : _models) _repo->DeleteModel(m);
  }
  void Add(SdaiModel* m) { _models.push_back(m); }
  const std::vector<SdaiModel*>& Models() const { return _models; }
  void Keep() { _kept = true; }

 private:
  SdaiRepo* _repo;
  std::vector<SdaiModel*> _models;
  bool _kept = false;
};

}  // namespace

// References to models outside the list do not make it fail; the caller learns of them through
// oUnwritten.
int ZYLSDMBinary::Encode(const std::vector<SdaiModel*>& iModels, bool iWithSchema, std::string& oBytes,
                         int32_t& oUnwritten) {
  oBytes.clear();
  Encoder encoder(iModels, oBytes);
  encoder.Run(iWithSchema);
  oUnwritten = encoder.Unwritten();
  return ZYLSDMBinaryOk;
}

// The steps must keep their order: decode, find schemas and entities, check values, check names,
// then make. Up to the registering of schemas neither dictionary nor target is changed, so those
// failures can simply return.
int ZYLSDMBinary::Decode(const uint8_t* iBytes, size_t iSize, SdaiRepo* iTarget, std::vector<SdaiModel*>& oModels) {
  oModels.clear();
  if (!iBytes && iSize) return ZYLSDMBinaryErrFormat;
  std::vector<ModelRec> models;
  Reader reader(iBytes, iSize);
  if (!ReadModels(reader, models)) {
    SdaiErrorEvent::Raise(SdaiErrFile, "the binary form does not read");
    return ZYLSDMBinaryErrFormat;
  }
  // Schemas: from the dictionary, else from the tables carried along.
  SdaiDictionaryRepo* dictionary = SdaiDictionaryRepo::TheOne();
  std::map<std::string, std::unique_ptr<SdaiSchema>> restored;
  for (ModelRec& m : models) {
    // A schema the dictionary already knows wins over the tables in the file, and the instances
    // are then checked against that one.
    m.schema = dictionary->FindSchema(m.schemaName.c_str());
    if (!m.schema) {
      // Several models may carry the same schema. It is parsed for the first one and shared by the
      // rest, so each name is registered once.
      auto it = restored.find(m.schemaName);
      if (it == restored.end() && m.hasTables) {
        std::unique_ptr<SdaiSchema> s = SdaiSchema::Parse(m.defs, m.structs, m.formVersion, m.kept);
        // Tables that parse under another name are refused, since the models are later created by
        // m.schemaName.
        if (!s || m.schemaName != s->Name()) return ZYLSDMBinaryErrSchema;
        it = restored.emplace(m.schemaName, std::move(s)).first;
      }
      if (it == restored.end()) {
        SdaiErrorEvent::Raise(SdaiErrSchemaUnknown, "schema " + m.schemaName + " of the binary form is unknown");
        return ZYLSDMBinaryErrSchema;
      }
      m.schema = it->second.get();
    }
    for (size_t k = 0; k < m.instances.size(); ++k) {
      InstanceRec& i = m.instances[k];
      i.def = m.schema->GetEntityDefinition(i.entity.c_str());
      // The slot counts must agree exactly, because the loops below index i.slots up to SlotCount.
      if (!i.def || !i.def->Instantiable() || static_cast<int32_t>(i.slots.size()) != i.def->SlotCount()) {
        SdaiErrorEvent::Raise(SdaiErrFile, "instance #" + std::to_string(i.nameId) + " does not fit its schema");
        return ZYLSDMBinaryErrFormat;
      }
      m.byNameId[i.nameId] = k;
    }
  }
  Checker checker(models);
  // A loop of its own, after the one above has finished for all models: a value in the first model
  // may refer to an instance in the last.
  for (const ModelRec& m : models) {
    for (const InstanceRec& i : m.instances) {
      for (int32_t s = 0; s < i.def->SlotCount(); ++s) {
        if (!checker.Fits(i.slots[static_cast<size_t>(s)], i.def->SlotAttr(s)->Domain(), true)) {
          SdaiErrorEvent::Raise(SdaiErrFile, "a value of instance #" + std::to_string(i.nameId) +
                                                 " does not fit attribute " + i.def->SlotAttr(s)->Name());
          return ZYLSDMBinaryErrFormat;
        }
      }
    }
  }
  // Names must be free in the target and in the file.
  SdaiRepo* target = iTarget;
  for (size_t a = 0; a < models.size(); ++a) {
    for (size_t b = a + 1; b < models.size(); ++b) {
      if (models[a].name == models[b].name) return ZYLSDMBinaryErrNameTaken;
    }
    // Without a target the models go into a new repository, so only the names within the file can
    // clash.
    if (models[a].name.empty() || (target && target->FindModel(models[a].name.c_str()))) {
      SdaiErrorEvent::Raise(SdaiErrModelNameTaken, "model name " + models[a].name + " is taken");
      return ZYLSDMBinaryErrNameTaken;
    }
  }
  if (target && !target->IsOpen()) return ZYLSDMBinaryErrNameTaken;
  // Everything fits: make it.
  for (auto& [name, schema] : restored) {
    // The def pointers found above are used again below, so the schema objects must stay where
    // they are when ownership passes to the dictionary.
    if (!dictionary->Register(std::move(schema))) return ZYLSDMBinaryErrSchema;
  }
  // Opened only after all checks have passed, so a refused file leaves no empty repository behind.
  if (!target) target = SdaiSession::OpenSession()->OpenNewVolatileModelRepo();
  MadeModels made(target);
  for (const ModelRec& m : models) {
    SdaiModel* model = target->CreateModel(m.name.c_str(), m.schemaName.c_str());
    if (!model) return ZYLSDMBinaryErrNameTaken;
    made.Add(model);
    model->InnerRecord()->SetUuid(m.uuid);
    // All instances of all models are made first, without values. The second pass can then set
    // references in any direction, even two instances that refer to each other.
    for (const InstanceRec& i : m.instances) {
      if (!model->NewInstance(i.def, i.nameId)) return ZYLSDMBinaryErrFormat;
    }
    // Restores the writer's counter, which may lie beyond the highest id present: with ids 1 and 2
    // and a next id of 9, the numbers 3 to 8 stay unused.
    model->SetNextNameId(m.nextNameId);
  }
  for (size_t k = 0; k < models.size(); ++k) {
    SdaiModel* model = made.Models()[k];
    for (const InstanceRec& i : models[k].instances) {
      SdaiAppInstance* inst = model->RetrieveInstance(i.nameId);
      for (int32_t s = 0; s < i.def->SlotCount(); ++s) {
        const ValueRec& v = i.slots[static_cast<size_t>(s)];
        if (v.tag == kUnset) continue;
        if (v.tag == kAggregate) {
          // An aggregate is made in its slot by the instance and then filled, while other values
          // are loaded whole through LoadSlot.
          SdaiAggrInstance* aggr = inst->CreateAggrInstance(i.def->SlotAttr(s));
          if (!aggr) return ZYLSDMBinaryErrFormat;
          const bool bounded = aggr->GetAggrType() == SdaiAggrArray && aggr->GetLowerBound() >= 0 &&
                               aggr->GetUpperBound() >= aggr->GetLowerBound();
          for (size_t p = 0; p < v.members.size(); ++p) {
            SdaiPrimitiveH member = Make(v.members[p], made.Models());
            // In a bounded array the position in the file gives the index: with an index base of
            // 1, the third member goes to index 3. An unset member is not put at all, but its
            // place still counts. Other aggregates take their members in file order.
            bool ok = bounded ? (!member.exists() || aggr->IndexedPut(aggr->IndexBase() + static_cast<int32_t>(p), member))
                              : aggr->InsertInternal(member);
            if (!ok) return ZYLSDMBinaryErrFormat;
          }
          continue;
        }
        if (!inst->LoadSlot(s, Make(v, made.Models()))) return ZYLSDMBinaryErrFormat;
      }
    }
  }
  // Comes after the last step that can fail; from here on the destructor leaves the models in the
  // target.
  made.Keep();
  oModels = made.Models();
  return ZYLSDMBinaryOk;
}

// A null path becomes an empty one, which WriteForm and Read both answer with an I/O error.
ZYLSDMBinary::ZYLSDMBinary(const char* iPath) : _path(iPath ? iPath : "") {}
// Only the address is kept, so the stream must outlive this object.
ZYLSDMBinary::ZYLSDMBinary(std::iostream& iStream) : _stream(&iStream) {}
ZYLSDMBinary::~ZYLSDMBinary() = default;

int ZYLSDMBinary::Add(SdaiModel* iModel) {
  // A model listed twice would be written twice, and the reader would refuse the file for its
  // repeated name. Null and repeated models get the same answer.
  if (!iModel || std::find(_models.begin(), _models.end(), iModel) != _models.end()) return ZYLSDMBinaryErrNoModel;
  _models.push_back(iModel);
  return ZYLSDMBinaryOk;
}

int ZYLSDMBinary::Write() { return WriteForm(false); }
int ZYLSDMBinary::WriteWithSchema() { return WriteForm(true); }

int ZYLSDMBinary::WriteForm(bool iWithSchema) {
  std::string bytes;
  Encode(_models, iWithSchema, bytes, _unwritten);
  // A warning only: the form is still written, with those references unset or dropped from their
  // aggregates, and the result can still be Ok.
  if (_unwritten > 0) {
    SdaiErrorEvent::Raise(SdaiErrUnwrittenRef, std::to_string(_unwritten) +
                                                   " references to models outside the binary form were written unset");
  }
  // A stream, when given, is used instead of the path. The flush comes before the state is tested,
  // so errors that show only on flushing count too.
  if (_stream) {
    _stream->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    _stream->flush();
    return _stream->good() ? ZYLSDMBinaryOk : ZYLSDMBinaryErrIO;
  }
  if (_path.empty() || ZYLWriteTextFileAtomic(_path, bytes) != 0) {
    SdaiErrorEvent::Raise(SdaiErrFile, "cannot write the binary form to " + _path);
    return ZYLSDMBinaryErrIO;
  }
  return ZYLSDMBinaryOk;
}

int ZYLSDMBinary::Read(SdaiRepo* iTarget) {
  // Cleared first, so a failed read leaves an empty list and not the models of an earlier one.
  _read.clear();
  std::string bytes;
  if (_stream) {
    // Takes everything from the stream's current position to its end; Decode refuses trailing
    // bytes, so nothing else may follow the form.
    bytes.assign(std::istreambuf_iterator<char>(*_stream), std::istreambuf_iterator<char>());
    if (_stream->bad()) return ZYLSDMBinaryErrIO;
  } else if (_path.empty() || ZYLReadTextFile(_path, kMaxFileBytes, &bytes) != 0) {
    SdaiErrorEvent::Raise(SdaiErrFile, "cannot read the binary form from " + _path);
    return ZYLSDMBinaryErrIO;
  }
  return Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), iTarget, _read);
}
