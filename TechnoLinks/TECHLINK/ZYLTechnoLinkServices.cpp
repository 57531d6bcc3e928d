/*
 * Writes the path that leads from one object to another and solves such a path back to an object.
 * CreateTechnoLink climbs from both ends with ChainOf, finds the shared object nearest to the
 * start, and has the start object name the steps that pass through it. SolveTechnoLink hands a
 * path to the start object's GetObject and turns a raised link error into a null result. The
 * remaining functions are separate text helpers that cut paths or map a protocol to its interface.
 */
#include "ZYLTechnoLinkServices.h"

#include "ZYLError.h"
#include "ZYLMetaClass.h"
#include "ZYLTechnoRootExt.h"
#include "ZYLTechnoTrace.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kDefaultProtocol = "default";
constexpr const char* kLinkableName = "ZYLITechnoLinkable";
// Longest chain followed above an object: far deeper than any folder tree,
// so that a faulty extension that loops cannot hold the caller forever.
constexpr int kMaxChainLength = 4096;

// The chain of an object: the object itself, then each object above it,
// each held by a handler.
std::vector<ZYLITechnoLinkable_var> ChainOf(ZYLITechnoLinkable* iStart, bool iBySon) {
  std::vector<ZYLITechnoLinkable_var> chain;
  ZYLITechnoLinkable_var current(static_cast<ZYLBaseUnknown*>(iStart));
  // A null start gives an empty chain, which CreateTechnoLink then treats as sharing nothing.
  while (current && static_cast<int>(chain.size()) < kMaxChainLength) {
    chain.push_back(current);
    // CreateTechnoLink climbs by GetPreferedSon from its start and by GetPreferedFather from its
    // target.
    ZYLBaseUnknown* above = iBySon ? current->GetPreferedSon(kLinkableName) : current->GetPreferedFather(kLinkableName);
    // Adopted, because the call above hands over a counted reference that the handler must give
    // back; a plain copy would add a second one and leak the object. A null result ends the loop.
    current = ZYLITechnoLinkable_var(above, ZYLAdopt);
  }
  return chain;
}

std::string IidText(const IID& iIID) {
  // The text takes 36 characters plus the terminator, so 40 is enough.
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", iIID.Data1, iIID.Data2,
                iIID.Data3, iIID.Data4[0], iIID.Data4[1], iIID.Data4[2], iIID.Data4[3], iIID.Data4[4], iIID.Data4[5],
                iIID.Data4[6], iIID.Data4[7]);
  return text;
}

}  // namespace

void GetIntfFromProt(const ZYLUnicodeString& iProt, ZYLString& oIntfName) {
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n -> GetIntfFromProt:  prot  =  %s ", iProt.ConvertToChar());
  std::string name = kLinkableName;
  // A protocol "Abc" gives "ZYLITechnoLinkableAbc"; an empty one adds nothing and so acts like
  // "default". GetIidFromProt builds the name in the same way, and the two must stay in step.
  if (!(iProt == ZYLUnicodeString(kDefaultProtocol))) name += iProt.Std();
  oIntfName = ZYLString(name);
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n <- GetIntfFromProt:  IntfProt =  %s ", oIntfName.CastToCharPtr());
}

void GetIidFromProt(const ZYLUnicodeString& iProt, const IID*& oIID) {
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n -> GetIidFromProt:  prot  =  %s ", iProt.ConvertToChar());
  // Set first, so that an unregistered interface leaves null and not the caller's old pointer.
  oIID = nullptr;
  std::string name = kLinkableName;
  if (!(iProt == ZYLUnicodeString(kDefaultProtocol))) name += iProt.Std();
  ZYLMetaClass* meta = QueryMetaObject(name.c_str());
  if (!meta || !meta->GetClassId()) return;
  oIID = meta->GetClassId();
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n <- GetIidFromProt:  IntfProt =  %s ", name.c_str());
}

void SplitName(const ZYLUnicodeString& iName, ZYLUnicodeString& oFirst, ZYLUnicodeString& oRest) {
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n   -> SplitName, nom en entree  %s ", iName.ConvertToChar());
  const std::string& text = iName.Std();
  const size_t cut = text.find('!');
  // Without a "!", cut is npos and substr takes the whole text. "..!b.part!RootContainer" gives
  // ".." here and "b.part!RootContainer" as the rest.
  oFirst = ZYLUnicodeString(text.substr(0, cut).c_str());
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n     SplitName, debut  %s ", oFirst.ConvertToChar());
  // A caller that loops over the steps must empty oRest before each call, or the last step would
  // seem to have the previous rest after it.
  if (cut != std::string::npos) oRest = ZYLUnicodeString(text.substr(cut + 1).c_str());
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n     SplitName, reste  %s ", oRest.ConvertToChar());
}

void SplitProt(const ZYLUnicodeString& iName, ZYLUnicodeString& oProt, ZYLUnicodeString& oRest) {
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n   -> SplitProt, nom en entree  %s ", iName.ConvertToChar());
  const std::string& text = iName.Std();
  const size_t cut = text.find(':');
  // "default:a!b" gives the protocol "default" and the rest "a!b". As oProt is untouched without a
  // ":", a caller can preset it with a fallback.
  if (cut != std::string::npos) {
    oProt = ZYLUnicodeString(text.substr(0, cut).c_str());
    ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n     SplitProt, prot  %s ", oProt.ConvertToChar());
    oRest = ZYLUnicodeString(text.substr(cut + 1).c_str());
  } else {
    oRest = iName;
  }
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n     SplitProt, reste  %s ", oRest.ConvertToChar());
}

void DecomposePath(const ZYLUnicodeString& iPath, ZYLUnicodeString& oLast, ZYLUnicodeString& oHead) {
  const std::string& text = iPath.Std();
  size_t end = text.size();
  while (end > 0 && text[end - 1] == '/') --end;
  // An empty path, or one made only of "/", has no component, and end - 1 below would wrap around.
  if (end == 0) {
    oLast = ZYLUnicodeString();
    oHead = ZYLUnicodeString();
    return;
  }
  // For "/a/b//" end has dropped from 6 to 4 and slash is 2, so oLast is "b" and oHead "/a". For
  // "/b" slash is 0 and oHead is empty, just as for "b".
  const size_t slash = text.rfind('/', end - 1);
  if (slash == std::string::npos) {
    oLast = ZYLUnicodeString(text.substr(0, end).c_str());
    oHead = ZYLUnicodeString();
    return;
  }
  oLast = ZYLUnicodeString(text.substr(slash + 1, end - slash - 1).c_str());
  oHead = ZYLUnicodeString(text.substr(0, slash).c_str());
}

void CreateTechnoLink(ZYLITechnoLinkable* iFrom, ZYLITechnoLinkable* iTo, ZYLUnicodeString& ioName) {
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n -> CreateTechnoLink:  depart =  %s ", ZYLTechnoClassOf(iFrom));
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, " arrivee=  %s ", ZYLTechnoClassOf(iTo));
  const std::vector<ZYLITechnoLinkable_var> down = ChainOf(iFrom, true);
  ZYLTechnoTracePrint(ZYLTechnoTraceServices,
                      "\n\n            CreateTechnoLink: nbre d'objets a partir de depart: %d \n\n",
                      static_cast<int>(down.size()));
  const std::vector<ZYLITechnoLinkable_var> target = ChainOf(iTo, false);
  ZYLTechnoTracePrint(ZYLTechnoTraceServices,
                      "\n\n            CreateTechnoLink: nbre d'objet a partir de arrivee: %d \n\n",
                      static_cast<int>(target.size()));
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n\n            CreateTechnoLink: recherche d'objet commun \n\n");

  // common equal to down.size() means that nothing shared has been found. This also holds when
  // iFrom is null, since its chain is empty, so iFrom is not null where it is used further down.
  size_t common = down.size();
  size_t onTarget = target.size();
  // Walking the start's chain outside and the target's inside picks the shared object nearest to
  // the start; the outer condition ends the search after the first match.
  for (size_t i = 0; i < down.size() && common == down.size(); ++i)
    for (size_t l = 0; l < target.size(); ++l)
      if (ZYLTechnoSameObject(down[i].Get(), target[l].Get())) {
        common = i;
        onTarget = l;
        ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n CreateTechnoLink:  object commun de type: %s ",
                            ZYLTechnoClassOf(down[i].Get()));
        break;
      }
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n\n            CreateTechnoLink: construction du chemin global \n");

  if (common == down.size()) {
    ioName = ZYLUnicodeString();
  } else {
    // The list holds bare pointers, kept alive by the handlers in down and target. With down A, C,
    // D and target B, E, D, common and onTarget are both 2 and the list becomes C, D, E, B: the
    // start is left out and the shared D enters once, from the target's side.
    ZYLListPtrZYLBaseUnknown all;
    for (size_t k = 1; k < common; ++k) {
      ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n CreateTechnoLink:  allup : %s ", ZYLTechnoClassOf(down[k].Get()));
      all.Append(down[k].Get());
    }
    // k is unsigned, so it is tested before it is decremented; the loop handles index 0 and then
    // stops.
    for (size_t k = onTarget + 1; k-- > 0;) {
      ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n CreateTechnoLink:  alldown : %s ", ZYLTechnoClassOf(target[k].Get()));
      all.Append(target[k].Get());
    }
    ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n CreateTechnoLink:  dans all on a  %d\n\n ", all.Size());
    // When the start is itself the shared object, the loop above put it first, and it needs no
    // step to itself. If it is also the target, the list is now empty and ioName stays as it was.
    if (all.Size() > 0 && ZYLTechnoSameObject(all[1], iFrom)) all.RemovePosition(1);
    if (all.Size() > 0) {
      // The path is written apart: a path that could not be written (a step
      // name the reader would cut) names nothing, not the caller's prefix.
      ZYLUnicodeString path;
      iFrom->GetPathName(all, path);
      if (path.IsEmpty())
        ioName = ZYLUnicodeString();
      else
        ioName.Append(path);
    }
  }
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n\n <- CreateTechnoLink:  nom resultant =  %s \n\n",
                      ioName.ConvertToChar());
}

void SolveTechnoLink(ZYLITechnoLinkable* iFrom, const ZYLUnicodeString& iName, const IID& iIID,
                     ZYLBaseUnknown*& oObject) {
  // Cleared before anything can return or raise, so the caller does not see a stale pointer.
  oObject = nullptr;
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n -> SolveTechnoLink:  depart =  %s ", ZYLTechnoClassOf(iFrom));
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n ->                   name   =  %s ", iName.ConvertToChar());
  // The test spares the formatting of the identifier when tracing is off.
  if (ZYLTechnoTraceOn())
    ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n ->                   intf   =  %s ", IidText(iIID).c_str());
  if (!iFrom) return;
  try {
    oObject = iFrom->GetObject(iName, iIID);
  } catch (ZYLErrorException& e) {
    // Take hands the error over to this function, which drops it with Flush, so the caller learns
    // of the failure only through the null object.
    if (ZYLError* error = e.Take()) error->Flush();
    oObject = nullptr;
  }
  if (oObject) ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n <- SolveTechnoLink:  arrivee =  %s ", ZYLTechnoClassOf(oObject));
}

void SolveTechnoLink(ZYLITechnoLinkable* iFrom, const ZYLUnicodeString& iName, const char* iIntfName,
                     ZYLBaseUnknown*& oObject) {
  oObject = nullptr;
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n -> SolveTechnoLink:  depart =  %s ", ZYLTechnoClassOf(iFrom));
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n ->                   name   =  %s ", iName.ConvertToChar());
  // Checked after the traces, so that a call with a null start still shows up in them.
  if (!iFrom) return;
  try {
    oObject = iFrom->GetObject(iName, iIntfName);
  } catch (ZYLErrorException& e) {
    if (ZYLError* error = e.Take()) error->Flush();
    oObject = nullptr;
  }
  if (oObject) ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n <- SolveTechnoLink:  arrivee =  %s ", ZYLTechnoClassOf(oObject));
}
