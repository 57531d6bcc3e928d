// The schema "SYNC_TEST" of the synchronisation tests and benchmark, in
// the form SdaiDictionary::RestoreSchema reads.
#pragma once

// A schema that declares the synchronisation entities it holds, and PART
// (an optional name, a required PIECE needs, an optional PIECE maybe, a
// list of PIECE parts) and PIECE (an optional label), both KVQ_Entity.
inline constexpr const char* SyncTestSchemaDefinitions[] = {
    "Schema(SYNC_TEST)",
    "Entity(KVQ_OID,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(oid)",
    "Entity(KVQ_ExternalLocation,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(location)",
    "Entity(KVQ_Entity,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(ExternalAdress)", "ExplicitAttr(DeriveFrom)",
    "Entity(KVQ_ProxyEntity,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(LinkTo)",
    "Entity(KVQ_Synchro,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(FromContainer)",
    "ExplicitAttr(FromExternal)", "ListType(#6,-1,-1,DUPL)", "ExplicitAttr(FromFormat)", "ExplicitAttr(Automatic)",
    "ExplicitAttr(ToContainer)", "ExplicitAttr(ToInternal)", "ListType(#6,-1,-1,DUPL)",
    "Entity(PART,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(name)", "ExplicitAttr(needs)",
    "ExplicitAttr(maybe)", "ExplicitAttr(parts)", "ListType(#26,-1,-1,DUPL)",
    "Entity(PIECE,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(label)"};
inline constexpr const char* SyncTestSchemaStructures[] = {
    "#1.SchemaVersionRelease(1,0)", "#1.InteroperableSchemas(KVQ_SynchronizableEntity)",
    "#3.ExplAttrInfos(BinaryType(16,FIXED),REQ)", "#2.Attributes(#3)", "#5.ExplAttrInfos(BinaryType,REQ)",
    "#4.Attributes(#5)", "#7.ExplAttrInfos(#2,OPT)", "#8.ExplAttrInfos(#6,OPT)", "#6.Attributes(#7,#8)",
    "#9.Supertypes(#6)", "#10.ExplAttrInfos(#4,REQ)", "#9.Attributes(#10)", "#12.ExplAttrInfos(#6,OPT)",
    "#13.ExplAttrInfos(#14,REQ)", "#15.ExplAttrInfos(StringType,REQ)", "#16.ExplAttrInfos(BooleanType,REQ)",
    "#17.ExplAttrInfos(#6,OPT)", "#18.ExplAttrInfos(#19,REQ)", "#11.Attributes(#12,#13,#15,#16,#17,#18)",
    "#20.Supertypes(#6)", "#21.ExplAttrInfos(StringType,OPT)", "#22.ExplAttrInfos(#26,REQ)",
    "#23.ExplAttrInfos(#26,OPT)", "#24.ExplAttrInfos(#25,OPT)", "#20.Attributes(#21,#22,#23,#24)",
    "#26.Supertypes(#6)", "#27.ExplAttrInfos(StringType,OPT)", "#26.Attributes(#27)",
    "#1.Entities(#2,#4,#6,#9,#11,#20,#26)"};
