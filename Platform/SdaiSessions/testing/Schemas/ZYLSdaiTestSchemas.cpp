/*
 * Holds three schemas as literal text tables and hands them to the SDAI dictionary. Each accessor
 * builds one table object, whose definition rows introduce the schema, its entities, attributes
 * and types, and whose structure rows link them through "#n" references. Those references count
 * the definition rows from 1, so the two lists must be edited together. A restore passes both
 * lists on as pointer arrays with their counts, and the ensure step looks each schema up by name
 * first, so that test setup can call it repeatedly.
 */
#include "ZYLSdaiTestSchemas.h"

#include "SdaiDictionary.h"

namespace {

// Version of the table form and the number the synchronisation schema keeps.
constexpr int32_t kFormVersion = 1;
// Goes into the last field of the KVQ tables only; the other two schemas carry kTestKept there.
// The form version and this number are neighbouring int32_t fields filled by position, so swapping
// them would still compile.
constexpr int32_t kKVQKept = 417;
constexpr int32_t kTestKept = 1;

}  // namespace

// Row 1 is the Schema row, so KVQ_Entity is #6 and KVQ_Synchro #10; a definition inserted in the
// middle shifts every later number in the structure rows. Inverse attributes name an entity and
// one of its attributes: #9 Synchronize points at #10 and #12, FromExternal, whose type #13 is a
// list of #6. Composition rows list an entity with all its supertypes, once each: #33 inherits
// from #28 and #30, which share #27, and so has #6, #28, #27, #30 and #33.
const ZYLSdaiTables& ZYLSdaiKVQTables() {
  static const ZYLSdaiTables tables{
      "KVQ_SynchronizableEntity",
      {"Schema(KVQ_SynchronizableEntity)", "Entity(KVQ_OID,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(oid)",
       "Entity(KVQ_ExternalLocation,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(location)",
       "Entity(KVQ_Entity,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(ExternalAdress)",
       "ExplicitAttr(DeriveFrom)", "InverseAttr(Synchronize)", "Entity(KVQ_Synchro,INSTANTIABLE,SIMPLE,INDEPENDENT)",
       "ExplicitAttr(FromContainer)", "ExplicitAttr(FromExternal)", "ListType(#6,-1,-1,DUPL)",
       "ExplicitAttr(FromFormat)", "ExplicitAttr(Automatic)", "ExplicitAttr(ToContainer)",
       "ExplicitAttr(IntoInternal)", "ListType(#6,-1,-1,DUPL)", "ExplicitAttr(ToInternal)",
       "ListType(#6,-1,-1,DUPL)", "ExplicitAttr(Associated)", "Entity(KVQ_Associate,INSTANTIABLE,SIMPLE,INDEPENDENT)",
       "ExplicitAttr(FromExternal)", "ExplicitAttr(ToInternal)", "ListType(#22,-1,-1,DUPL)",
       "InverseAttr(SynchronizedFrom)", "Entity(KVQ_ProxyLocator,INSTANTIABLE,SIMPLE,INDEPENDENT)",
       "Entity(KVQ_ProxyEntity,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(LinkTo)",
       "Entity(KVQ_ProxyMoniker,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(Moniker)", "ExplicitAttr(CLSID)",
       "Entity(KVQ_ProxyMonikerEntity,INSTANTIABLE,SIMPLE,INDEPENDENT)"},
      {"#1.SchemaVersionRelease(1,1)", "#2.Composition(#2)", "#3.ExplAttrInfos(BinaryType(16,FIXED),REQ)",
       "#2.Attributes(#3)", "#4.Composition(#4)", "#5.ExplAttrInfos(BinaryType,REQ)", "#4.Attributes(#5)",
       "#6.Composition(#6)", "#7.ExplAttrInfos(#2,OPT)", "#8.ExplAttrInfos(#6,OPT)", "#10.Composition(#10)",
       "#11.ExplAttrInfos(#6,OPT)", "#12.ExplAttrInfos(#13,REQ)", "#14.ExplAttrInfos(StringType,REQ)",
       "#15.ExplAttrInfos(BooleanType,REQ)", "#16.ExplAttrInfos(#6,OPT)", "#17.ExplAttrInfos(#18,REQ)",
       "#19.ExplAttrInfos(#20,REQ)", "#22.Composition(#22)", "#23.ExplAttrInfos(#6,OPT)",
       "#24.ExplAttrInfos(#6,OPT)", "#22.Attributes(#23,#24)", "#21.ExplAttrInfos(#25,REQ)",
       "#10.Attributes(#11,#12,#14,#15,#16,#17,#19,#21)", "#9.InvAttrInfos(#10,#12,-1,-1,DUPL,1)",
       "#26.InvAttrInfos(#10,#19,-1,-1,DUPL,1)", "#6.Attributes(#7,#8,#9,#26)", "#27.Supertypes(#6)",
       "#27.Composition(#6,#27)", "#28.Supertypes(#27)", "#28.Composition(#6,#28,#27)", "#29.ExplAttrInfos(#4,REQ)",
       "#28.Attributes(#29)", "#30.Supertypes(#27)", "#30.Composition(#6,#27,#30)",
       "#31.ExplAttrInfos(StringType,REQ)", "#32.ExplAttrInfos(StringType,REQ)", "#30.Attributes(#31,#32)",
       "#33.Supertypes(#28,#30)", "#33.Composition(#6,#28,#27,#30,#33)",
       "#1.Entities(#2,#4,#6,#27,#28,#30,#33,#10,#22)"},
      kFormVersion,
      kKVQKept};
  return tables;
}

// The trailing numbers give the "#n" of each definition row. An attribute reaches an aggregate
// through its own row: arr is #10, whose type #14 is the array with bounds 1 to 3. Both ref (#9)
// and next (#21) refer back to their own entity, but ref is OPT and next REQ. The
// InteroperableSchemas row uses a schema name, not a number, so it must match the name in the KVQ
// tables.
const ZYLSdaiTables& ZYLSdaiDomainTables() {
  static const ZYLSdaiTables tables{
      "SDAI_TEST_DOMAINS",
      {"Schema(SDAI_TEST_DOMAINS)",                           // 1
       "Entity(DOMAIN_ITEM,INSTANTIABLE,SIMPLE,INDEPENDENT)",  // 2
       "ExplicitAttr(i)", "ExplicitAttr(r)", "ExplicitAttr(b)", "ExplicitAttr(l)", "ExplicitAttr(s)",  // 3-7
       "ExplicitAttr(bin)", "ExplicitAttr(ref)", "ExplicitAttr(arr)", "ExplicitAttr(bg)",                // 8-11
       "ExplicitAttr(ls)", "ExplicitAttr(st)",                                                         // 12-13
       "ArrayType(IntegerType,1,3,OPT,NOTUNIQUE)", "BagType(StringType,-1,-1)",                        // 14-15
       "ListType(RealType,-1,-1,DUPL)", "SetType(#2,-1,-1)",                                           // 16-17
       "Entity(BENCH_ITEM,INSTANTIABLE,SIMPLE,INDEPENDENT)",                                           // 18
       "ExplicitAttr(count)", "ExplicitAttr(label)", "ExplicitAttr(next)", "ExplicitAttr(values)",     // 19-22
       "ListType(IntegerType,4,4,DUPL)"},                                                              // 23
      {"#1.SchemaVersionRelease(1,0)", "#1.InteroperableSchemas(KVQ_SynchronizableEntity)",
       "#3.ExplAttrInfos(IntegerType,OPT)", "#4.ExplAttrInfos(RealType,OPT)", "#5.ExplAttrInfos(BooleanType,OPT)",
       "#6.ExplAttrInfos(LogicalType,OPT)", "#7.ExplAttrInfos(StringType,OPT)", "#8.ExplAttrInfos(BinaryType,OPT)",
       "#9.ExplAttrInfos(#2,OPT)", "#10.ExplAttrInfos(#14,OPT)", "#11.ExplAttrInfos(#15,OPT)",
       "#12.ExplAttrInfos(#16,OPT)", "#13.ExplAttrInfos(#17,OPT)",
       "#2.Attributes(#3,#4,#5,#6,#7,#8,#9,#10,#11,#12,#13)", "#19.ExplAttrInfos(IntegerType,REQ)",
       "#20.ExplAttrInfos(StringType,REQ)", "#21.ExplAttrInfos(#18,REQ)", "#22.ExplAttrInfos(#23,REQ)",
       "#18.Attributes(#19,#20,#21,#22)", "#1.Entities(#2,#18)"},
      kFormVersion,
      kTestKept};
  return tables;
}

// A single supertype chain runs #8, #7, #6, #4, so cartesian_point inherits name (#5) from
// representation_item. Types resolve in steps: coordinates (#9) has list type #10, its elements
// are #3, and #3 is a real. The Entities row lists the four entities only, not the defined types
// or the list.
const ZYLSdaiTables& ZYLSdaiPointTables() {
  static const ZYLSdaiTables tables{
      "AUTOMOTIVE_DESIGN",
      {"Schema(AUTOMOTIVE_DESIGN)",                                              // 1
       "DefinedType(label)", "DefinedType(length_measure)",                      // 2-3
       "Entity(representation_item,INSTANTIABLE,SIMPLE,INDEPENDENT)",            // 4
       "ExplicitAttr(name)",                                                      // 5
       "Entity(geometric_representation_item,INSTANTIABLE,SIMPLE,INDEPENDENT)",  // 6
       "Entity(point,INSTANTIABLE,SIMPLE,INDEPENDENT)",                           // 7
       "Entity(cartesian_point,INSTANTIABLE,SIMPLE,INDEPENDENT)",                 // 8
       "ExplicitAttr(coordinates)",                                               // 9
       "ListType(#3,1,3,DUPL)"},                                                  // 10
      {"#1.SchemaVersionRelease(1,0)", "#2.UnderlyingType(StringType)", "#3.UnderlyingType(RealType)",
       "#5.ExplAttrInfos(#2,REQ)", "#4.Attributes(#5)", "#6.Supertypes(#4)", "#7.Supertypes(#6)",
       "#8.Supertypes(#7)", "#9.ExplAttrInfos(#10,REQ)", "#8.Attributes(#9)", "#1.Entities(#4,#6,#7,#8)"},
      kFormVersion,
      kTestKept};
  return tables;
}

// The name field is not passed on; the dictionary gets the schema's name from the Schema row
// alone. The pointer arrays belong to iTables, which must stay alive during the call.
int32_t ZYLSdaiRestore(const ZYLSdaiTables& iTables) {
  return SdaiDictionaryRepo::TheOne()->RestoreSchema(
      static_cast<int32_t>(iTables.definitions.size()), iTables.definitions.data(),
      static_cast<int32_t>(iTables.structures.size()), iTables.structures.data(), iTables.formVersion, iTables.kept);
}

void ZYLSdaiEnsureTestSchemas() {
  // KVQ stands first because the domain tables declare it interoperable, so its restore is
  // attempted before theirs.
  for (const ZYLSdaiTables* t : {&ZYLSdaiKVQTables(), &ZYLSdaiDomainTables(), &ZYLSdaiPointTables()}) {
    // The lookup uses the name field, which therefore has to equal the name in the Schema row; if
    // they differed, the schema would not be found under it and every call would restore it again.
    if (!SdaiDictionaryRepo::TheOne()->FindSchema(t->name)) ZYLSdaiRestore(*t);
  }
}
