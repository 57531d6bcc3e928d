// The open-interface fake's session and calls. Every call passes through
// Enter, which answers without a session and applies the scripted faults
// (matched on the fixture's own tags and on layer numbers).
#include "ZYLUgFixture.h"
#include "ZYLUgOpenApi.h"
#include "ZYLUgOpenApiTesting.h"

#include "ZYLEnv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

// What a tag can stand for. Dead marks the slot of a facet model that was dropped; the slot stays,
// so that its tag is not handed out again and later tags keep their place in _Objects.
enum class Kind { Part, Body, Refset, Instance, Occurrence, Csys, Matrix, FacetModel, Dead };

// _Index counts within _Part, except for an occurrence, where it counts within _Parent's
// components. An occurrence of an unresolved component has a null _Part but still a _Parent; a
// root occurrence is the reverse, with _Index -1.
struct Object {
  Kind _Kind = Kind::Dead;
  ZYLUgPart* _Part = nullptr;  // owning part (for an occurrence: the part it stands for, may be null)
  int _Index = 0;              // body, refset or component index in the owning part
  ZYLUgPart* _Parent = nullptr;  // occurrences: the part whose component this is
  int _Local = 0;                // the fixture's tag, for faults
};

// The vectors run parallel to the part's _Bodies, _Refsets and _Components: entry i is the tag of
// fixture record i. _RootOccurrence stays 0 for a part without components.
struct PartTags {
  ZYLUfTag _Part = 0, _Csys = 0, _Matrix = 0, _RootOccurrence = 0;
  std::vector<ZYLUfTag> _Bodies, _Refsets, _Instances;
};

// A copy of the facets of one body. The session holds at most one, and each facet query compares
// its tag, so the tag of a replaced model is refused.
struct FacetModel {
  ZYLUfTag _Tag = 0;
  ZYLUgPart* _Part = nullptr;
  std::vector<std::vector<std::array<double, 6>>> _Facets;
};

// All state behind the C calls. Objects and tag tables point into parts owned by _Store, so they
// are valid just as long as the store is not cleared; Reset clears all of them together.
struct Session {
  bool _Initialized = false;
  bool _Dropped = false;
  ZYLUgPartStore _Store;
  ZYLFixtureFaults _Faults;
  std::map<int, std::string> _Messages;
  std::map<int, ZYLUgFixtureColor> _Colors;
  std::string _LastError;
  std::vector<Object> _Objects;  // tag = index + 1
  std::map<const ZYLUgPart*, PartTags> _Tags;
  std::map<std::pair<ZYLUfTag, int>, ZYLUfTag> _Children;  // (occurrence, component) -> occurrence
  std::vector<ZYLUgPart*> _Open;                            // the last is the work part
  std::unique_ptr<FacetModel> _Facets;
  std::set<void*> _Allocations;
  ZYLUfAssemOptions _Options{};

  // Leaves _LastError alone: UF_initialize stores the reason for a bad script and then calls
  // Reset, and the text must still be readable afterwards.
  void Reset() {
    for (void* p : _Allocations) std::free(p);
    _Allocations.clear();
    _Facets.reset();
    _Open.clear();
    _Children.clear();
    _Tags.clear();
    _Objects.clear();
    _Colors.clear();
    _Messages.clear();
    _Faults.Clear();
    _Store.Clear();
    _Initialized = _Dropped = false;
    _Options = ZYLUfAssemOptions{};
  }

  // The first object gets tag 1, which leaves 0 free for no tag. Growing the vector can move its
  // elements, so an Object pointer from Find must not be used after Add.
  ZYLUfTag Add(Object iObject) {
    _Objects.push_back(iObject);
    return static_cast<ZYLUfTag>(_Objects.size());
  }
  Object* Find(ZYLUfTag iTag) {
    return iTag >= 1 && iTag <= _Objects.size() && _Objects[iTag - 1]._Kind != Kind::Dead ? &_Objects[iTag - 1]
                                                                                            : nullptr;
  }
  Object* Find(ZYLUfTag iTag, Kind iKind) {
    Object* o = Find(iTag);
    return o && o->_Kind == iKind ? o : nullptr;
  }
  ZYLUgPart* Work() { return _Open.empty() ? nullptr : _Open.back(); }

  void* Alloc(size_t iBytes) {
    // At least one byte is asked for, so an empty list can still have a non-null pointer that the
    // caller passes to UF_free. The memory is zeroed, and Reset frees what is still in the set.
    void* p = std::calloc(1, iBytes ? iBytes : 1);
    if (p) _Allocations.insert(p);
    return p;
  }

  // Tags for every object of a newly read part.
  void Register(ZYLUgPart* iPart) {
    // Runs once for a part, when it is first read, so opening it again adds neither tags nor
    // faults. Colours and messages go into session-wide tables, where the part registered last
    // wins for a shared index or status.
    PartTags& t = _Tags[iPart];
    t._Part = Add({Kind::Part, iPart, 0, nullptr, 0});
    t._Csys = Add({Kind::Csys, iPart, 0, nullptr, 0});
    t._Matrix = Add({Kind::Matrix, iPart, 0, nullptr, 0});
    for (size_t i = 0; i < iPart->_Bodies.size(); ++i)
      t._Bodies.push_back(Add({Kind::Body, iPart, int(i), nullptr, iPart->_Bodies[i]._Tag}));
    for (size_t i = 0; i < iPart->_Refsets.size(); ++i) t._Refsets.push_back(Add({Kind::Refset, iPart, int(i), nullptr, 0}));
    for (size_t i = 0; i < iPart->_Components.size(); ++i)
      t._Instances.push_back(Add({Kind::Instance, iPart, int(i), nullptr, iPart->_Components[i]._Instance}));
    // The root stands for no component, hence index -1 and no parent. Occurrences below it are
    // made when UF_ASSEM_ask_part_occ_children first asks for them.
    if (!iPart->_Components.empty()) t._RootOccurrence = Add({Kind::Occurrence, iPart, -1, nullptr, 0});
    for (const auto& [index, color] : iPart->_Colors) _Colors[index] = color;
    for (const auto& [status, text] : iPart->_Messages) _Messages[status] = text;
    _Faults.Append(iPart->_Faults);
  }

  // The tag of a fixture's local tag in a part: a body or an instance.
  ZYLUfTag Local(const ZYLUgPart* iPart, int iLocal) {
    // Bodies are searched before components, so a local tag used by both means the body. 0 says
    // that neither has it.
    const PartTags& t = _Tags[iPart];
    for (size_t i = 0; i < iPart->_Bodies.size(); ++i)
      if (iPart->_Bodies[i]._Tag == iLocal) return t._Bodies[i];
    for (size_t i = 0; i < iPart->_Components.size(); ++i)
      if (iPart->_Components[i]._Instance == iLocal) return t._Instances[i];
    return 0;
  }
};

Session& S() {
  static Session session;
  return session;
}

// Returns 0 when the call may go on. A scripted status other than ZYLUF_STATUS_COMM fails just
// this call; that one also sets _Dropped, so later calls stop above without asking the faults
// again.
int Enter(const char* iCall, bool iHasId = false, int iId = 0) {
  Session& s = S();
  if (!s._Initialized) return ZYLUF_STATUS_NOT_INITIALIZED;
  if (s._Dropped) return ZYLUF_STATUS_COMM;
  int status = s._Faults.Check(iCall, iHasId, iId);
  if (status == ZYLUF_STATUS_COMM) s._Dropped = true;
  return status;
}

// Fixture tags are positive, so _Local 0 means the object has none and the fault check gets no id.
// This holds for parts, reference sets, root occurrences and unknown tags.
int EnterOn(const char* iCall, ZYLUfTag iTag) {
  Object* o = S().Find(iTag);
  return Enter(iCall, o && o->_Local != 0, o ? o->_Local : 0);
}

// Cuts the text to fit and ends it with a zero; iSize must be at least 1. With ZYLUF_NAME_SIZE 31,
// a name of 40 characters keeps its first 30.
void CopyText(const std::string& iText, char* oText, size_t iSize) {
  const size_t n = std::min(iText.size(), iSize - 1);
  std::memcpy(oText, iText.data(), n);
  oText[n] = '\0';
}

ZYLUfTag* TagArray(const std::vector<ZYLUfTag>& iTags) {
  auto* out = static_cast<ZYLUfTag*>(S().Alloc(iTags.size() * sizeof(ZYLUfTag)));
  if (out && !iTags.empty()) std::memcpy(out, iTags.data(), iTags.size() * sizeof(ZYLUfTag));
  return out;
}

const ZYLUgFixtureBody* BodyOf(ZYLUfTag iTag) {
  Object* o = S().Find(iTag, Kind::Body);
  return o ? &o->_Part->_Bodies[size_t(o->_Index)] : nullptr;
}

// The component record an occurrence or instance stands for.
const ZYLUgFixtureComponent* ComponentOf(Object* iObject) {
  if (!iObject) return nullptr;
  // An instance's index counts in its own part, an occurrence's in the parent part. The root
  // occurrence has no parent and gives null, as do the other kinds.
  if (iObject->_Kind == Kind::Instance) return &iObject->_Part->_Components[size_t(iObject->_Index)];
  if (iObject->_Kind == Kind::Occurrence && iObject->_Parent)
    return &iObject->_Parent->_Components[size_t(iObject->_Index)];
  return nullptr;
}

// One step of a cycle over iTags: from the null tag to the first, from each
// to the next, from the last to the null tag.
int NextInCycle(const std::vector<ZYLUfTag>& iTags, ZYLUfTag* ioObject) {
  // With tags 4 and 5 the caller sees 4, 5, 0. A tag that is not in the list is refused, so the
  // caller must pass back what it got and the list must come out the same at each step.
  if (*ioObject == ZYLUF_NULL_TAG) {
    *ioObject = iTags.empty() ? ZYLUF_NULL_TAG : iTags[0];
    return 0;
  }
  auto it = std::find(iTags.begin(), iTags.end(), *ioObject);
  if (it == iTags.end()) return ZYLUF_STATUS_BAD_ARGUMENT;
  ++it;
  *ioObject = it == iTags.end() ? ZYLUF_NULL_TAG : *it;
  return 0;
}

// Shared by the vertex and normal queries: each stored vertex has six numbers, the point at offset
// 0 and the normal at offset 3.
int FacetVectors(const char* iCall, ZYLUfTag iModel, int iFacet, int* ioCount, double oValues[][3], int iOffset) {
  if (int st = Enter(iCall)) return st;
  Session& s = S();
  if (!s._Facets || s._Facets->_Tag != iModel || !ioCount || !oValues) return ZYLUF_STATUS_BAD_ARGUMENT;
  if (iFacet < 0 || size_t(iFacet) >= s._Facets->_Facets.size()) return ZYLUF_STATUS_NOT_FOUND;
  const auto& facet = s._Facets->_Facets[size_t(iFacet)];
  // The capacity is tested before the first write. With room for 6 and a facet of 4, four rows are
  // filled and *ioCount becomes 4.
  if (*ioCount < static_cast<int>(facet.size())) return ZYLUF_STATUS_BAD_ARGUMENT;
  for (size_t v = 0; v < facet.size(); ++v)
    for (int k = 0; k < 3; ++k) oValues[v][k] = facet[v][size_t(iOffset + k)];
  *ioCount = static_cast<int>(facet.size());
  return 0;
}

}  // namespace

namespace {
// Kept outside Session so that Reset does not set it back; it counts every UF_terminate, with or
// without a session.
int gTerminations = 0;
}

int ZYLUgFakeTerminations() { return gTerminations; }

int ZYLUgFakeLiveObjects() {
  Session& s = S();
  return static_cast<int>(s._Allocations.size()) + (s._Facets ? 1 : 0);
}

const std::string& ZYLUgFakeLastError() { return S()._LastError; }

extern "C" {

int UF_initialize(void) {
  Session& s = S();
  if (s._Initialized) return 0;
  s.Reset();
  s._LastError.clear();
  if (const char* script = ZYLGetEnv("ZYLUGFAKE_SCRIPT")) {
    std::vector<ZYLFixtureLine> lines;
    if (ZYLReadFixtureLines(script, lines, s._LastError) != 0) return ZYLUF_STATUS_BAD_FIXTURE;
    for (const ZYLFixtureLine& line : lines) {
      ZYLFixtureFields f(script, line);
      int status = 0;
      std::string text;
      // A message line with bad fields fails the second test and must not be called unknown, hence
      // the third test; f keeps its own error for the check below.
      if (line._Fields[0] == "fault")
        s._Faults.Add(f);
      else if (line._Fields[0] == "message" && f.Int(status) && f.Text(text) && f.End())
        s._Messages[status] = text;
      else if (line._Fields[0] != "message")
        f.Fail("unknown statement " + line._Fields[0]);
      if (!f.Ok()) {
        s._LastError = f.Error();
        s.Reset();
        return ZYLUF_STATUS_BAD_FIXTURE;
      }
    }
  }
  s._Initialized = true;
  return 0;
}

int UF_terminate(void) {
  ++gTerminations;
  S().Reset();
  return 0;
}

// Does not pass through Enter, so the text for a status can be had after the session dropped or
// before it began. After UF_terminate the message table is empty and the generic text is given.
int UF_get_fail_message(int iStatus, char oMessage[ZYLUF_MESSAGE_SIZE]) {
  if (!oMessage) return ZYLUF_STATUS_BAD_ARGUMENT;
  auto& messages = S()._Messages;
  auto it = messages.find(iStatus);
  CopyText(it != messages.end() ? it->second : "Open interface fake status " + std::to_string(iStatus), oMessage,
           ZYLUF_MESSAGE_SIZE);
  return 0;
}

void UF_free(void* iData) {
  // Only a pointer found in _Allocations is freed. Null, a pointer from elsewhere or one already
  // freed is ignored.
  if (iData && S()._Allocations.erase(iData)) std::free(iData);
}

void UF_free_string_array(int iCount, char** iStrings) {
  if (!iStrings) return;
  for (int i = 0; i < iCount; ++i) UF_free(iStrings[i]);
  UF_free(iStrings);
}

int UF_UNDO_delete_all_marks(void) { return Enter("UF_UNDO_delete_all_marks"); }

int UF_PART_open(const char* iPath, ZYLUfTag* oPart, ZYLUfPartLoadStatus* oStatus) {
  if (int st = Enter("UF_PART_open")) return st;
  Session& s = S();
  if (!iPath || !*iPath || !oPart || !oStatus) return ZYLUF_STATUS_BAD_ARGUMENT;
  *oStatus = ZYLUfPartLoadStatus{};
  struct stat st;
  std::string path = iPath;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return ZYLUF_STATUS_NOT_FOUND;
  ZYLUgPart* part = nullptr;
  std::vector<ZYLUgPart*> fresh;
  if (s._Store.Load(path, part, s._LastError, &fresh) != 0) return ZYLUF_STATUS_BAD_FIXTURE;
  for (ZYLUgPart* p : fresh) s.Register(p);
  // Component files not found anywhere below the part.
  std::vector<std::string> missing;
  std::vector<const ZYLUgPart*> todo{part};
  std::set<const ZYLUgPart*> seen;
  while (!todo.empty()) {
    const ZYLUgPart* p = todo.back();
    todo.pop_back();
    // A part used by several components is walked once. A missing path is still listed once for
    // each component record that names it, and bare names count as missing because they are not
    // read.
    if (!seen.insert(p).second) continue;
    for (const auto& c : p->_Components)
      if (c._Part)
        todo.push_back(c._Part);
      else
        missing.push_back(c._Path);
  }
  if (!missing.empty()) {
    oStatus->failed = 1;
    oStatus->n_parts = static_cast<int>(missing.size());
    oStatus->file_names = static_cast<char**>(s.Alloc(missing.size() * sizeof(char*)));
    oStatus->statuses = static_cast<int*>(s.Alloc(missing.size() * sizeof(int)));
    for (size_t i = 0; i < missing.size(); ++i) {
      oStatus->file_names[i] = static_cast<char*>(s.Alloc(missing[i].size() + 1));
      std::memcpy(oStatus->file_names[i], missing[i].c_str(), missing[i].size() + 1);
      oStatus->statuses[i] = ZYLUF_STATUS_NOT_FOUND;
    }
  }
  // Opening an open part again moves it to the end and makes it the work part: after A, B, A the
  // list is B, A, and closing A makes B the work part.
  s._Open.erase(std::remove(s._Open.begin(), s._Open.end(), part), s._Open.end());
  s._Open.push_back(part);
  *oPart = s._Tags[part]._Part;
  return 0;
}

int UF_PART_ask_units(ZYLUfTag iPart, int* oUnits) {
  if (int st = Enter("UF_PART_ask_units")) return st;
  Object* o = S().Find(iPart, Kind::Part);
  if (!o || !oUnits) return ZYLUF_STATUS_BAD_ARGUMENT;
  *oUnits = o->_Part->_Units;
  return 0;
}

// Scope and mode are ignored. The part leaves the open list but stays in the store with its tags,
// so they keep working and a later open need not read the file again. The facet model goes too if
// it came from this part.
int UF_PART_close(ZYLUfTag iPart, int, int) {
  if (int st = Enter("UF_PART_close")) return st;
  Session& s = S();
  Object* o = s.Find(iPart, Kind::Part);
  if (!o) return ZYLUF_STATUS_BAD_ARGUMENT;
  s._Open.erase(std::remove(s._Open.begin(), s._Open.end(), o->_Part), s._Open.end());
  if (s._Facets && s._Facets->_Part == o->_Part) {
    s._Objects[s._Facets->_Tag - 1]._Kind = Kind::Dead;
    s._Facets.reset();
  }
  return 0;
}

int UF_OBJ_cycle_objs_in_part(ZYLUfTag iPart, int iType, ZYLUfTag* ioObject) {
  if (int st = Enter("UF_OBJ_cycle_objs_in_part")) return st;
  Session& s = S();
  Object* o = s.Find(iPart, Kind::Part);
  if (!o || !ioObject) return ZYLUF_STATUS_BAD_ARGUMENT;
  const PartTags& t = s._Tags[o->_Part];
  const std::vector<ZYLUfTag> none;
  // Types other than solid and reference set give an empty list, so a cycle started from the null
  // tag ends at once.
  const std::vector<ZYLUfTag>& tags =
      iType == ZYLUF_TYPE_SOLID ? t._Bodies : iType == ZYLUF_TYPE_REFERENCE_SET ? t._Refsets : none;
  std::vector<ZYLUfTag> ofType;
  // For reference sets the first half of the test is true and _Bodies is not looked at, which
  // matters because i then counts reference sets, not bodies.
  for (size_t i = 0; i < tags.size(); ++i)
    if (iType != ZYLUF_TYPE_SOLID || o->_Part->_Bodies[i]._Type == ZYLUF_TYPE_SOLID) ofType.push_back(tags[i]);
  return NextInCycle(ofType, ioObject);
}

int UF_OBJ_ask_type_and_subtype(ZYLUfTag iObject, int* oType, int* oSubtype) {
  if (int st = EnterOn("UF_OBJ_ask_type_and_subtype", iObject)) return st;
  Object* o = S().Find(iObject);
  if (!o || !oType || !oSubtype) return ZYLUF_STATUS_BAD_ARGUMENT;
  *oSubtype = 0;
  switch (o->_Kind) {
    case Kind::Body: {
      const ZYLUgFixtureBody& b = o->_Part->_Bodies[size_t(o->_Index)];
      *oType = b._Type;
      *oSubtype = b._Subtype;
      break;
    }
    case Kind::Refset: *oType = ZYLUF_TYPE_REFERENCE_SET; break;
    case Kind::Instance: *oType = ZYLUF_TYPE_INSTANCE; break;
    case Kind::Occurrence: *oType = ZYLUF_TYPE_OCCURRENCE; break;
    default: *oType = 0; break;
  }
  return 0;
}

int UF_OBJ_ask_display_properties(ZYLUfTag iObject, ZYLUfDispProps* oProps) {
  if (int st = EnterOn("UF_OBJ_ask_display_properties", iObject)) return st;
  Object* o = S().Find(iObject);
  if (!o || !oProps) return ZYLUF_STATUS_BAD_ARGUMENT;
  // A body has its own layer and colour. Instances and occurrences below a root take the layer of
  // the component record and colour 0; a root occurrence has no record and is refused like the
  // other kinds.
  if (o->_Kind == Kind::Body) {
    const ZYLUgFixtureBody& b = o->_Part->_Bodies[size_t(o->_Index)];
    *oProps = ZYLUfDispProps{b._Layer, b._Color};
  } else if (const ZYLUgFixtureComponent* c = ComponentOf(o)) {
    *oProps = ZYLUfDispProps{c->_Layer, 0};
  } else {
    return ZYLUF_STATUS_BAD_ARGUMENT;
  }
  return 0;
}

int UF_LAYER_ask_status(int iLayer, int* oStatus) {
  // The layer number is the id for scripted faults. A layer the work part does not list has status
  // 1.
  if (int st = Enter("UF_LAYER_ask_status", true, iLayer)) return st;
  ZYLUgPart* work = S().Work();
  if (!work || !oStatus || iLayer < 1 || iLayer > ZYLUF_MAX_LAYER) return ZYLUF_STATUS_BAD_ARGUMENT;
  auto it = work->_Layers.find(iLayer);
  *oStatus = it == work->_Layers.end() ? 1 : it->second;
  return 0;
}

int UF_LAYER_cycle_by_layer(int iLayer, ZYLUfTag* ioObject) {
  if (int st = Enter("UF_LAYER_cycle_by_layer", true, iLayer)) return st;
  Session& s = S();
  ZYLUgPart* work = s.Work();
  if (!work || !ioObject || iLayer < 1 || iLayer > ZYLUF_MAX_LAYER) return ZYLUF_STATUS_BAD_ARGUMENT;
  std::vector<ZYLUfTag> onLayer;
  const PartTags& t = s._Tags[work];
  for (size_t i = 0; i < work->_Bodies.size(); ++i)
    if (work->_Bodies[i]._Layer == iLayer) onLayer.push_back(t._Bodies[i]);
  return NextInCycle(onLayer, ioObject);
}

int UF_DISP_ask_color(int iIndex, int, char** oName, double oRgb[3]) {
  if (int st = Enter("UF_DISP_ask_color", true, iIndex)) return st;
  Session& s = S();
  if (!oName || !oRgb || iIndex < 0) return ZYLUF_STATUS_BAD_ARGUMENT;
  // The default record is already white (1, 1, 1) and lacks just the name. A fixture entry
  // replaces both; entries come from each part read in the session, not just the work part.
  ZYLUgFixtureColor color;
  color._Name = "WHITE";
  if (auto it = s._Colors.find(iIndex); it != s._Colors.end()) color = it->second;
  std::memcpy(oRgb, color._Rgb, sizeof color._Rgb);
  *oName = static_cast<char*>(s.Alloc(color._Name.size() + 1));
  if (!*oName) return ZYLUF_STATUS_BAD_ARGUMENT;
  std::memcpy(*oName, color._Name.c_str(), color._Name.size() + 1);
  return 0;
}

int UF_MODL_ask_body_type(ZYLUfTag iBody, int* oType) {
  if (int st = EnterOn("UF_MODL_ask_body_type", iBody)) return st;
  const ZYLUgFixtureBody* b = BodyOf(iBody);
  if (!b || !oType) return ZYLUF_STATUS_BAD_ARGUMENT;
  *oType = b->_Kind;
  return 0;
}

int UF_ASSEM_ask_assem_options(ZYLUfAssemOptions* oOptions) {
  if (int st = Enter("UF_ASSEM_ask_assem_options")) return st;
  if (!oOptions) return ZYLUF_STATUS_BAD_ARGUMENT;
  *oOptions = S()._Options;
  return 0;
}

int UF_ASSEM_set_assem_options(const ZYLUfAssemOptions* iOptions) {
  if (int st = Enter("UF_ASSEM_set_assem_options")) return st;
  if (!iOptions) return ZYLUF_STATUS_BAD_ARGUMENT;
  S()._Options = *iOptions;
  return 0;
}

ZYLUfTag UF_ASSEM_ask_root_part_occ(ZYLUfTag iPart) {
  if (Enter("UF_ASSEM_ask_root_part_occ")) return ZYLUF_NULL_TAG;
  Session& s = S();
  Object* o = s.Find(iPart, Kind::Part);
  return o ? s._Tags[o->_Part]._RootOccurrence : ZYLUF_NULL_TAG;
}

int UF_ASSEM_ask_part_occ_children(ZYLUfTag iOccurrence, ZYLUfTag** oChildren) {
  if (EnterOn("UF_ASSEM_ask_part_occ_children", iOccurrence)) return -1;
  Session& s = S();
  Object* o = s.Find(iOccurrence, Kind::Occurrence);
  if (!o || !oChildren) return -1;
  std::vector<ZYLUfTag> children;
  // The part pointer is copied out because Add in the loop can move the objects and leave o
  // dangling. An occurrence of an unresolved component has no part and so answers 0 children.
  if (ZYLUgPart* part = o->_Part) {
    for (size_t i = 0; i < part->_Components.size(); ++i) {
      // Keyed by parent occurrence and component index, so asking twice gives the same tags, while
      // a subassembly used in two places gets separate child occurrences for each.
      auto key = std::make_pair(iOccurrence, int(i));
      auto it = s._Children.find(key);
      if (it == s._Children.end()) {
        const ZYLUgFixtureComponent& c = part->_Components[i];
        ZYLUfTag tag = s.Add({Kind::Occurrence, c._Part, int(i), part, c._Instance});
        it = s._Children.emplace(key, tag).first;
      }
      children.push_back(it->second);
    }
  }
  *oChildren = TagArray(children);
  return static_cast<int>(children.size());
}

ZYLUfTag UF_ASSEM_ask_inst_of_part_occ(ZYLUfTag iOccurrence) {
  if (EnterOn("UF_ASSEM_ask_inst_of_part_occ", iOccurrence)) return ZYLUF_NULL_TAG;
  Session& s = S();
  Object* o = s.Find(iOccurrence, Kind::Occurrence);
  // The parent test also guards the index below: the root occurrence has index -1, and it is the
  // one without a parent.
  if (!o || !o->_Parent) return ZYLUF_NULL_TAG;
  return s._Tags[o->_Parent]._Instances[size_t(o->_Index)];
}

ZYLUfTag UF_ASSEM_ask_parent_of_instance(ZYLUfTag iInstance) {
  if (EnterOn("UF_ASSEM_ask_parent_of_instance", iInstance)) return ZYLUF_NULL_TAG;
  Session& s = S();
  Object* o = s.Find(iInstance, Kind::Instance);
  return o ? s._Tags[o->_Part]._Part : ZYLUF_NULL_TAG;
}

int UF_ASSEM_ask_part_name_of_child(ZYLUfTag iInstance, char oPath[ZYLUF_PATH_SIZE]) {
  if (int st = EnterOn("UF_ASSEM_ask_part_name_of_child", iInstance)) return st;
  const ZYLUgFixtureComponent* c = ComponentOf(S().Find(iInstance, Kind::Instance));
  // A path that does not fit is refused, since a cut path would no longer name the file; 255
  // characters is the longest accepted.
  if (!c || !oPath || c->_Path.size() >= ZYLUF_PATH_SIZE) return ZYLUF_STATUS_BAD_ARGUMENT;
  CopyText(c->_Path, oPath, ZYLUF_PATH_SIZE);
  return 0;
}

int UF_ASSEM_ask_component_data(ZYLUfTag iOccurrence, char oPartName[ZYLUF_PATH_SIZE],
                                char oRefsetName[ZYLUF_NAME_SIZE], char oInstanceName[ZYLUF_NAME_SIZE],
                                double oOrigin[3], double oCsysMatrix[9], double oTransform[4][4]) {
  if (int st = EnterOn("UF_ASSEM_ask_component_data", iOccurrence)) return st;
  const ZYLUgFixtureComponent* c = ComponentOf(S().Find(iOccurrence, Kind::Occurrence));
  if (!c || !oPartName || !oRefsetName || !oInstanceName || !oOrigin || !oCsysMatrix || !oTransform ||
      c->_Path.size() >= ZYLUF_PATH_SIZE)
    return ZYLUF_STATUS_BAD_ARGUMENT;
  CopyText(c->_Path, oPartName, ZYLUF_PATH_SIZE);
  CopyText(c->_Refset, oRefsetName, ZYLUF_NAME_SIZE);
  CopyText(std::to_string(c->_Instance), oInstanceName, ZYLUF_NAME_SIZE);
  // The translation sits in column 3, so the origin comes from numbers 4, 8 and 12 of the sixteen
  // on the fixture line. Rotation row i, column j goes to oCsysMatrix[3 * i + j], so row 1, column
  // 2 lands at index 5.
  for (int i = 0; i < 3; ++i) {
    oOrigin[i] = c->_Transform[i][3];
    for (int j = 0; j < 3; ++j) oCsysMatrix[3 * i + j] = c->_Transform[i][j];
  }
  std::memcpy(oTransform, c->_Transform, sizeof c->_Transform);
  return 0;
}

int UF_ASSEM_is_occurrence(ZYLUfTag iObject) {
  if (EnterOn("UF_ASSEM_is_occurrence", iObject)) return 0;
  Object* o = S().Find(iObject);
  if (!o) return 0;
  if (o->_Kind == Kind::Occurrence) return 1;
  return o->_Kind == Kind::Body && o->_Part->_Bodies[size_t(o->_Index)]._Occurrence ? 1 : 0;
}

int UF_ASSEM_ask_ref_set_data(ZYLUfTag iRefset, char oName[ZYLUF_NAME_SIZE], double oOrigin[3], double oMatrix[9],
                              int* oCount, ZYLUfTag** oMembers) {
  if (int st = EnterOn("UF_ASSEM_ask_ref_set_data", iRefset)) return st;
  Session& s = S();
  Object* o = s.Find(iRefset, Kind::Refset);
  if (!o || !oName || !oOrigin || !oMatrix || !oCount || !oMembers) return ZYLUF_STATUS_BAD_ARGUMENT;
  const ZYLUgFixtureRefset& r = o->_Part->_Refsets[size_t(o->_Index)];
  CopyText(r._Name, oName, ZYLUF_NAME_SIZE);
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::memcpy(oMatrix, identity, sizeof identity);
  oOrigin[0] = oOrigin[1] = oOrigin[2] = 0;
  // A member tag found on no body or component is left out, so *oCount can be smaller than the
  // number of tags in the fixture. The fixture gives sets no frame, hence the zero origin and
  // identity above.
  std::vector<ZYLUfTag> members;
  for (int local : r._Members)
    if (ZYLUfTag t = s.Local(o->_Part, local)) members.push_back(t);
  *oMembers = TagArray(members);
  *oCount = static_cast<int>(members.size());
  return 0;
}

int UF_ASSEM_ask_ref_sets(ZYLUfTag iInstance, int* oCount, ZYLUfTag** oRefsets) {
  if (int st = EnterOn("UF_ASSEM_ask_ref_sets", iInstance)) return st;
  Session& s = S();
  Object* o = s.Find(iInstance, Kind::Instance);
  if (!o || !oCount || !oRefsets) return ZYLUF_STATUS_BAD_ARGUMENT;
  // Looks in the part that owns the instance, not in the component's own part: a set is listed
  // when its members include this instance's local tag.
  const int local = o->_Part->_Components[size_t(o->_Index)]._Instance;
  std::vector<ZYLUfTag> sets;
  for (size_t i = 0; i < o->_Part->_Refsets.size(); ++i) {
    const auto& members = o->_Part->_Refsets[i]._Members;
    if (std::find(members.begin(), members.end(), local) != members.end()) sets.push_back(s._Tags[o->_Part]._Refsets[i]);
  }
  *oRefsets = TagArray(sets);
  *oCount = static_cast<int>(sets.size());
  return 0;
}

int UF_CSYS_ask_wcs(ZYLUfTag* oCsys) {
  if (int st = Enter("UF_CSYS_ask_wcs")) return st;
  Session& s = S();
  ZYLUgPart* work = s.Work();
  if (!work || !oCsys) return ZYLUF_STATUS_BAD_ARGUMENT;
  *oCsys = s._Tags[work]._Csys;
  return 0;
}

int UF_CSYS_ask_csys_info(ZYLUfTag iCsys, ZYLUfTag* oMatrix, double oOrigin[3]) {
  if (int st = Enter("UF_CSYS_ask_csys_info")) return st;
  Session& s = S();
  Object* o = s.Find(iCsys, Kind::Csys);
  if (!o || !oMatrix || !oOrigin) return ZYLUF_STATUS_BAD_ARGUMENT;
  *oMatrix = s._Tags[o->_Part]._Matrix;
  std::memcpy(oOrigin, o->_Part->_WcsOrigin, sizeof o->_Part->_WcsOrigin);
  return 0;
}

int UF_CSYS_ask_matrix_values(ZYLUfTag iMatrix, double oValues[9]) {
  if (int st = Enter("UF_CSYS_ask_matrix_values")) return st;
  Object* o = S().Find(iMatrix, Kind::Matrix);
  if (!o || !oValues) return ZYLUF_STATUS_BAD_ARGUMENT;
  std::memcpy(oValues, o->_Part->_WcsMatrix, sizeof o->_Part->_WcsMatrix);
  return 0;
}

int UF_ATTR_ask_part_attrs(ZYLUfTag iPart, int* oCount, ZYLUfAttrPartRecord** oAttributes) {
  if (int st = Enter("UF_ATTR_ask_part_attrs")) return st;
  Session& s = S();
  Object* o = s.Find(iPart, Kind::Part);
  if (!o || !oCount || !oAttributes) return ZYLUF_STATUS_BAD_ARGUMENT;
  const auto& attributes = o->_Part->_Attributes;
  // One block holds the records, so a single UF_free releases titles and values. Longer texts are
  // cut to 50 and 132 characters. A part without attributes gives count 0 and a non-null pointer.
  auto* records = static_cast<ZYLUfAttrPartRecord*>(s.Alloc(attributes.size() * sizeof(ZYLUfAttrPartRecord)));
  if (!records) return ZYLUF_STATUS_BAD_ARGUMENT;
  for (size_t i = 0; i < attributes.size(); ++i) {
    CopyText(attributes[i].first, records[i].title, ZYLUF_ATTR_TITLE_SIZE);
    CopyText(attributes[i].second, records[i].string_value, ZYLUF_ATTR_VALUE_SIZE);
  }
  *oAttributes = records;
  *oCount = static_cast<int>(attributes.size());
  return 0;
}

int UF_FACET_ask_default_parameters(ZYLUfFacetParams* oParameters) {
  if (int st = Enter("UF_FACET_ask_default_parameters")) return st;
  if (!oParameters) return ZYLUF_STATUS_BAD_ARGUMENT;
  oParameters->int_field_1 = 3;
  oParameters->specify_surface_tolerance = 0;
  oParameters->surface_dist_tolerance = 0.1;
  oParameters->surface_angular_tolerance = 0.5;
  return 0;
}

int UF_FACET_facet_solid(ZYLUfTag iBody, const ZYLUfFacetParams* iParameters, ZYLUfTag* oModel) {
  if (int st = EnterOn("UF_FACET_facet_solid", iBody)) return st;
  Session& s = S();
  Object* o = s.Find(iBody, Kind::Body);
  if (!o || !oModel) return ZYLUF_STATUS_BAD_ARGUMENT;
  // Tolerances count only when the flag is set, and the negated form also refuses NaN. They are
  // checked but do not change the facets, which come from the fixture.
  if (iParameters && iParameters->specify_surface_tolerance &&
      !(iParameters->surface_dist_tolerance > 0 && iParameters->surface_angular_tolerance > 0))
    return ZYLUF_STATUS_BAD_ARGUMENT;
  // From here the call is no longer refused, so an earlier model survives a bad argument. Its tag
  // dies here, even when the same body is faceted again.
  if (s._Facets) s._Objects[s._Facets->_Tag - 1]._Kind = Kind::Dead;
  s._Facets = std::make_unique<FacetModel>();
  s._Facets->_Part = o->_Part;
  s._Facets->_Facets = ZYLUgBodyFacets(o->_Part->_Bodies[size_t(o->_Index)]);
  s._Facets->_Tag = s.Add({Kind::FacetModel, o->_Part, 0, nullptr, 0});
  *oModel = s._Facets->_Tag;
  return 0;
}

int UF_FACET_ask_n_facets_in_model(ZYLUfTag iModel, int* oCount) {
  if (int st = Enter("UF_FACET_ask_n_facets_in_model")) return st;
  Session& s = S();
  if (!s._Facets || s._Facets->_Tag != iModel || !oCount) return ZYLUF_STATUS_BAD_ARGUMENT;
  *oCount = static_cast<int>(s._Facets->_Facets.size());
  return 0;
}

int UF_FACET_cycle_facets(ZYLUfTag iModel, int* ioFacet) {
  if (int st = Enter("UF_FACET_cycle_facets")) return st;
  Session& s = S();
  if (!s._Facets || s._Facets->_Tag != iModel || !ioFacet) return ZYLUF_STATUS_BAD_ARGUMENT;
  // Two facets give 0, 1, -1 from a start of -1; an empty model gives -1 at once. Other starts
  // outside the range are refused rather than wrapped.
  const int count = static_cast<int>(s._Facets->_Facets.size());
  if (*ioFacet < -1 || *ioFacet >= count) return ZYLUF_STATUS_BAD_ARGUMENT;
  *ioFacet = *ioFacet + 1 < count ? *ioFacet + 1 : -1;
  return 0;
}

int UF_FACET_ask_num_verts_in_facet(ZYLUfTag iModel, int iFacet, int* oCount) {
  if (int st = Enter("UF_FACET_ask_num_verts_in_facet")) return st;
  Session& s = S();
  if (!s._Facets || s._Facets->_Tag != iModel || !oCount) return ZYLUF_STATUS_BAD_ARGUMENT;
  if (iFacet < 0 || size_t(iFacet) >= s._Facets->_Facets.size()) return ZYLUF_STATUS_NOT_FOUND;
  *oCount = static_cast<int>(s._Facets->_Facets[size_t(iFacet)].size());
  return 0;
}

int UF_FACET_ask_vertices_of_facet(ZYLUfTag iModel, int iFacet, int* ioCount, double oVertices[][3]) {
  return FacetVectors("UF_FACET_ask_vertices_of_facet", iModel, iFacet, ioCount, oVertices, 0);
}

int UF_FACET_ask_normals_of_facet(ZYLUfTag iModel, int iFacet, int* ioCount, double oNormals[][3]) {
  return FacetVectors("UF_FACET_ask_normals_of_facet", iModel, iFacet, ioCount, oNormals, 3);
}

}  // extern "C"
