// The text of a whole feature container, for tests that compare a
// container written with the one read back.
#ifndef FeatureDump_h
#define FeatureDump_h

#include "FeatureFixture.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecLiteral.h"

#include <sstream>
#include <string>

// The text of a container: each place of its table, and for each feature its
// own data, chains (by number), attributes and values as it reads them.
inline std::string Dump(ZYLFeatContainer* iContainer) {
  std::ostringstream out;
  // A missing link prints as 0, so the optional pointers below need no test of their own. Links
  // are printed as instance numbers because addresses differ between a written container and the
  // one read back.
  auto number = [](ZYLSpecObject* f) { return f ? f->GetInstanceNumber() : 0; };
  const std::vector<ZYLSpecObject*>& table = iContainer->GetInstanceList(0);
  out << "size " << table.size() << "\n";
  // Empty places are printed rather than skipped, so the same features at shifted places in the
  // table give a different text.
  for (ZYLSpecObject* f : table) {
    if (!f) {
      out << "  (empty)\n";
      continue;
    }
    out << "  #" << f->GetInstanceNumber() << " " << Str(f->GetName()) << " [" << Str(f->GetDisplayName()) << "] "
        << f->IsA() << " type " << Str(f->GetTypeName()) << " su " << number(f->GetStartUpPtr()) << " ref "
        << number(f->GetReferencePtr()) << " super " << number(f->GetSuperTypePtr()) << " father "
        << number(f->GetFatherObject()) << " owner " << number(f->GetOwnerTable()) << " user "
        << Str(f->GetUserId()) << " stamps " << f->GetUpdateStamp() << "/" << f->GetTimeStamp() << " indexed "
        << f->GetIndexedName() << " rebuild " << f->MustBeRebuilt() << " uuid ";
    // The cast makes each byte print as a number; a character type would be streamed as a raw
    // character.
    for (int i = 0; i < 16; ++i) out << static_cast<int>(f->GetUUID()->GetBytes()[i]) << ".";
    if (auto* literal = dynamic_cast<ZYLSpecLiteral*>(f)) {
      const ZYLSpecLiteral::Datas d = literal->GetDatas();
      out << " literal kind " << literal->GetType() << " rights " << d._rights << " " << d._real << " "
          << d._integer << " '" << Str(d._string) << "' valuated " << literal->Valuated();
    }
    out << "\n";
    ZYLListPtrZYLSpecAttribute keys;
    f->ListAttrKeys(keys);
    for (ZYLSpecAttribute* k : keys) {
      out << "    " << Str(k->GetName()) << " kind " << k->GetType() << "/" << k->GetListType() << " q "
          << k->GetDefaultQuality() << " a " << k->GetAccess() << " role '" << Str(k->GetRole()) << "'";
      ZYLSpecValRoot* own = f->GetOwnValRoot(k);
      // Only the header depends on an own value root. The value after "=" is printed either way,
      // so a value that stops being the feature's own changes the text even if it reads the same.
      if (own) {
        int32_t stamp = 0;
        int quality = 0, access = 0, upToDate = 0;
        own->GetHeader(stamp, quality, access, upToDate);
        // The last three flags follow each other without separator: stamp 3, quality 1, access 0,
        // up to date 1, then 1, 1 and 0 print as "own 3/1/0/1/110".
        out << " own " << stamp << "/" << quality << "/" << access << "/" << upToDate << "/" << own->GetReadAccess()
            << own->GetWriteAccess() << own->IsCopied();
      }
      out << " = " << Str(f->DumpValue(k));
      if (f->TestAttributeValue(k) && (k->GetType() == tk_specobject || k->GetType() == tk_component))
        out << " -> #" << number(f->GetSpecObject(k));
      // List positions count from 1, and an empty list adds nothing to the line.
      if (k->GetType() == tk_list && (k->GetListType() == tk_specobject || k->GetListType() == tk_component))
        for (int i = 1; i <= f->GetListSize(k); ++i) out << " -> #" << number(f->GetSpecObject(k, i));
      // With neither a feature nor an attribute behind the value, this prints "-> #0." and an
      // empty name.
      if (k->GetType() == tk_any) {
        ZYLSpecObject* pointed = nullptr;
        ZYLSpecAttribute* a = f->GetSpecAttribute(k, &pointed);
        out << " -> #" << number(pointed) << "." << (a ? Str(a->GetName()) : "");
      }
      out << "\n";
    }
  }
  return out.str();
}

#endif
