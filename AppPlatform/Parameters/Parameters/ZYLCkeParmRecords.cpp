/*
 * Writes the state of parameters, manipulators and relations as typed attributes of a literal or
 * feature, and reads it back. Writers go through Declared, which finds or adds the attribute;
 * readers go through Valued, which gives null unless the kind matches and a value is set, so a
 * missing record becomes a default, an empty list, null or nullopt. Structured state is flattened
 * into lists of reals and texts, so a writer and its reader must agree on positions and order. A
 * literal gathers several relations in shared lists, while a relation feature holds one.
 */
#include "ZYLCkeParmRecords.h"

#include <cmath>
#include <memory>

#include "ZYLCkeParm.h"
#include "ZYLCkeParmManipulator.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecValRoot.h"

namespace {

// These names are the lookup keys of the stored records: a record written under one name is not
// found under another.
constexpr const char* kModeAttribute = "CkeMode";
constexpr const char* kActivityAttribute = "CkeActivity";
constexpr const char* kUserAccessAttribute = "CkeUserAccess";
constexpr const char* kEnumValuesAttribute = "CkeEnumValues";
constexpr const char* kManipulatorAttribute = "CkeManipulator";
constexpr const char* kManipulatorTextsAttribute = "CkeManipulatorTexts";
constexpr const char* kRelationsAttribute = "CkeRelations";
constexpr const char* kRelationTextsAttribute = "CkeRelationTexts";
constexpr const char* kRelationInputsAttribute = "CkeRelationInputs";
// What a relation feature keeps (ZYLCkeParmRecords.h).
constexpr const char* kRelationInputAttribute = "CkeRelationInput";
constexpr const char* kRelationOutputAttribute = "CkeRelationOutput";
constexpr const char* kRelationFactorsAttribute = "CkeRelationFactors";
constexpr const char* kRelationNotesAttribute = "CkeRelationNotes";
constexpr const char* kRelationActivityAttribute = "CkeRelationActivity";
constexpr const char* kCheckInputsAttribute = "CkeCheckInputs";
constexpr const char* kCheckTextAttribute = "CkeCheckText";
constexpr const char* kRelationLevelAttribute = "CkeRelationLevel";
constexpr const char* kRelationMessageAttribute = "CkeRelationMessage";
// ZYLCkeReadManipulator compares this exactly with the first real and gives null for any other
// version.
constexpr double kManipulatorVersion = 1.0;
// Reals and texts kept per relation.
constexpr int kRelationReals = 4;
// The stride of both lists: relation r starts at index 4 * r in the reals and in the texts.
// ZYLCkeRecordRelation must append exactly this many of each.
constexpr int kRelationTexts = 4;
// Bound of a count read from a record: no longer than the record itself.
constexpr double kMostCount = 1.0e9;

// The literal's attribute of that name and kind, declared when missing;
// null when the name is taken by an attribute of another kind.
ZYLSpecAttribute* Declared(ZYLSpecObject* iLiteral, const char* iName, int iKind, int iListKind = tk_list) {
  const ZYLUnicodeString name(iName);
  // An existing attribute is reused only if its kind fits, and for a list its element kind too. A
  // list of strings found where reals are wanted gives null, and the callers then write nothing to
  // it.
  if (ZYLSpecAttribute* key = iLiteral->GetAttrKeyPtr(name))
    return key->GetType() == iKind && (iKind != tk_list || key->GetListType() == iListKind) ? key : nullptr;
  return iLiteral->AddAttribute(name, iKind, iListKind);
}

// The literal's valued attribute of that name and kind, else null.
ZYLSpecAttribute* Valued(const ZYLSpecObject* iLiteral, const char* iName, int iKind, int iListKind = tk_list) {
  // A null literal is accepted here, which is why the readers below don't test for it themselves.
  ZYLSpecAttribute* key = iLiteral ? iLiteral->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
  if (!key || key->GetType() != iKind || (iKind == tk_list && key->GetListType() != iListKind)) return nullptr;
  // An attribute can be declared without a value, as on the features' startup, so finding the key
  // is not enough to read it.
  return iLiteral->TestAttributeValue(key) ? key : nullptr;
}

// Gives an empty vector both for a missing record and for a stored empty list; callers can't tell
// the two apart. ZYLCkeRecordManipulator uses this to forget a manipulator.
std::vector<double> Reals(const ZYLSpecObject* iLiteral, const char* iName) {
  std::vector<double> reals;
  ZYLSpecAttribute* key = Valued(iLiteral, iName, tk_list, tk_real);
  // The returned list is owned here and freed on return. Its indices start at 1, unlike the
  // vector's.
  std::unique_ptr<ZYLList<double>> list(key ? iLiteral->GetListDouble(key) : nullptr);
  if (list)
    for (int i = 1; i <= list->Size(); ++i) reals.push_back((*list)[i]);
  return reals;
}

std::vector<std::string> Texts(const ZYLSpecObject* iLiteral, const char* iName) {
  std::vector<std::string> texts;
  ZYLSpecAttribute* key = Valued(iLiteral, iName, tk_list, tk_string);
  std::unique_ptr<ZYLList<ZYLUnicodeString>> list(key ? iLiteral->GetListString(key) : nullptr);
  if (list)
    for (int i = 1; i <= list->Size(); ++i) texts.emplace_back((*list)[i].ConvertToChar());
  return texts;
}

// Writes the whole list in one call, so a caller that wants to add to a record must read it first,
// as ZYLCkeRecordRelation does. Nothing is written when the name is held by another kind.
void SetReals(ZYLSpecObject* iLiteral, const char* iName, const std::vector<double>& iReals) {
  ZYLSpecAttribute* key = Declared(iLiteral, iName, tk_list, tk_real);
  if (!key) return;
  ZYLList<double> list;
  for (double value : iReals) list.Append(value);
  iLiteral->SetListDouble(key, list);
}

void SetTexts(ZYLSpecObject* iLiteral, const char* iName, const std::vector<std::string>& iTexts) {
  ZYLSpecAttribute* key = Declared(iLiteral, iName, tk_list, tk_string);
  if (!key) return;
  ZYLList<ZYLUnicodeString> list;
  for (const std::string& text : iTexts) list.Append(ZYLUnicodeString(text.c_str()));
  iLiteral->SetListString(key, list);
}

// Reads a count at ioAt, then that many reals, into oValues: false when the
// record ends first or the count is no count.
bool ReadCounted(const std::vector<double>& iRecord, size_t& ioAt, std::vector<double>& oValues) {
  if (ioAt >= iRecord.size()) return false;
  const double count = iRecord[ioAt++];
  // The range test is written as a negation so that a NaN count fails it too. It also has to
  // precede the cast, which is undefined for a value that size_t can't hold.
  if (!(count >= 0 && count < kMostCount) || count != std::floor(count)) return false;
  const auto n = static_cast<size_t>(count);
  // Compares with what is left instead of adding n to ioAt, so the test can't overflow. With 9
  // reals and ioAt at 8, a count of 2 is refused.
  if (n > iRecord.size() - ioAt) return false;
  oValues.assign(iRecord.begin() + static_cast<std::ptrdiff_t>(ioAt),
                 iRecord.begin() + static_cast<std::ptrdiff_t>(ioAt + n));
  ioAt += n;
  return true;
}

// The counterpart of ReadCounted: 2.5 and 5 are appended as 2, 2.5, 5, and an empty list as a
// single 0, so the next list can still be located.
void AppendCounted(std::vector<double>& ioRecord, const std::vector<double>& iValues) {
  ioRecord.push_back(static_cast<double>(iValues.size()));
  ioRecord.insert(ioRecord.end(), iValues.begin(), iValues.end());
}

// Tells whether a stored real can be cast to int without loss: the bound of 1e9 lies within a
// 32-bit int, and infinities and NaN are refused.
bool IsInteger(double iValue) {
  return std::isfinite(iValue) && iValue == std::floor(iValue) && std::fabs(iValue) < kMostCount;
}

}  // namespace

void ZYLCkeRecordMode(ZYLSpecLiteral* iLiteral, int iMode) {
  if (!iLiteral) return;
  if (ZYLSpecAttribute* key = Declared(iLiteral, kModeAttribute, tk_integer, tk_list)) iLiteral->SetInteger(key, iMode);
}

int ZYLCkeReadMode(const ZYLSpecLiteral* iLiteral) {
  ZYLSpecAttribute* key = Valued(iLiteral, kModeAttribute, tk_integer);
  return key ? iLiteral->GetInteger(key) : 0;
}

void ZYLCkeRecordParmActivity(ZYLSpecLiteral* iLiteral, int iActive) {
  if (!iLiteral) return;
  if (ZYLSpecAttribute* key = Declared(iLiteral, kActivityAttribute, tk_integer)) iLiteral->SetInteger(key, iActive ? 1 : 0);
}

void ZYLCkeRecordUserAccess(ZYLSpecLiteral* iLiteral, int iAccess) {
  if (!iLiteral) return;
  if (ZYLSpecAttribute* key = Declared(iLiteral, kUserAccessAttribute, tk_integer)) iLiteral->SetInteger(key, iAccess);
}

int ZYLCkeReadUserAccess(const ZYLSpecLiteral* iLiteral) {
  ZYLSpecAttribute* key = Valued(iLiteral, kUserAccessAttribute, tk_integer);
  return key ? iLiteral->GetInteger(key) : 0;
}

int ZYLCkeReadParmActivity(const ZYLSpecLiteral* iLiteral) {
  ZYLSpecAttribute* key = Valued(iLiteral, kActivityAttribute, tk_integer);
  // A missing record counts as active, the opposite of ZYLCkeReadActivity, where a feature without
  // one is inactive.
  return !key || iLiteral->GetInteger(key) ? 1 : 0;
}

void ZYLCkeRecordEnumValues(ZYLSpecLiteral* iLiteral, const std::vector<std::string>& iValues) {
  if (iLiteral) SetTexts(iLiteral, kEnumValuesAttribute, iValues);
}

std::vector<std::string> ZYLCkeReadEnumValues(const ZYLSpecLiteral* iLiteral) {
  return Texts(iLiteral, kEnumValuesAttribute);
}

void ZYLCkeRecordManipulator(ZYLSpecLiteral* iLiteral, const ZYLIParmManipulator* iManipulator) {
  if (!iLiteral) return;
  std::vector<double> record;
  if (iManipulator) {
    double low = 0, high = 0;
    int lowKind = ZYLCkeBoundNone, highKind = ZYLCkeBoundNone;
    iManipulator->AccurateRange(low, lowKind, high, highKind);
    // These seven reals are the fixed head that ZYLCkeReadManipulator reads by index. A range from
    // 0 inclusive to 10 exclusive with both counts 0 and one step of 2.5 gives 1, 0, 1, 10, 2, 0,
    // 0, then 1, 2.5 for the steps, 0 for the values and 0 for the enumerated values.
    record = {kManipulatorVersion,
              low,
              static_cast<double>(lowKind),
              high,
              static_cast<double>(highKind),
              static_cast<double>(iManipulator->NbSteps()),
              static_cast<double>(iManipulator->NbValues())};
    AppendCounted(record, iManipulator->Steps());
    AppendCounted(record, iManipulator->Values());
    AppendCounted(record, iManipulator->GetEnumerateValues());
  }
  // Nothing to forget on a literal that never had a manipulator.
  if (record.empty() && !iLiteral->GetAttrKeyPtr(ZYLUnicodeString(kManipulatorAttribute))) return;
  // For a null manipulator this stores an empty list, which is shorter than the head and so reads
  // back as no manipulator.
  SetReals(iLiteral, kManipulatorAttribute, record);
  // The texts offered, declared only once there were some.
  const auto* texts = dynamic_cast<const ZYLCkeParmManipulator*>(iManipulator);
  // The interface has no operation for texts, so they are taken from a ZYLCkeParmManipulator or a
  // class derived from it; a null or another implementation offers none.
  const std::vector<std::string> offered = texts ? texts->GetAuthorizedValues() : std::vector<std::string>();
  // Once the attribute exists it is rewritten even with no texts, or those of an earlier
  // manipulator would remain and be read back.
  if (!offered.empty() || iLiteral->GetAttrKeyPtr(ZYLUnicodeString(kManipulatorTextsAttribute)))
    SetTexts(iLiteral, kManipulatorTextsAttribute, offered);
}

std::shared_ptr<ZYLCkeParmManipulator> ZYLCkeReadManipulator(const ZYLSpecLiteral* iLiteral) {
  const std::vector<double> record = Reals(iLiteral, kManipulatorAttribute);
  constexpr size_t kHead = 7;
  if (record.size() < kHead || record[0] != kManipulatorVersion) return nullptr;
  // These entries are cast to int below; the bounds at 1 and 3 may be any real.
  for (size_t i : {2, 4, 5, 6})
    if (!IsInteger(record[i])) return nullptr;
  size_t at = kHead;
  std::vector<double> steps, values, enumerated;
  // The three lists are read in the order they were appended, each call moving at past its list.
  // In a record of 11 reals with one step, at goes 7, 9, 10, 11. Ending anywhere but at the
  // record's size means the counts don't fit the data, and the whole record is refused.
  if (!ReadCounted(record, at, steps) || !ReadCounted(record, at, values) || !ReadCounted(record, at, enumerated) ||
      at != record.size())
    return nullptr;
  // The new manipulator has no keepers yet, so the setters below rebuild it without recording
  // anything back on a literal.
  auto manipulator = std::make_shared<ZYLCkeParmManipulator>();
  manipulator->SetAccurateRange(record[1], static_cast<int>(record[2]), record[3], static_cast<int>(record[4]));
  manipulator->SetNbSteps(static_cast<int>(record[5]));
  manipulator->SetNbValues(static_cast<int>(record[6]));
  // Steps are appended one at a time in stored order, which keeps the same first step for Step to
  // return.
  for (double step : steps) manipulator->SetStep(step);
  for (double value : values) manipulator->SetValue(value);
  manipulator->SetEnumerateValues(enumerated);
  manipulator->SetAuthorizedValues(Texts(iLiteral, kManipulatorTextsAttribute));
  return manipulator;
}

// Adds one relation after those already on the holder's literal. It doesn't look for an earlier
// record of the same relation, so recording one twice keeps it twice.
void ZYLCkeRecordRelation(const ZYLCkeRelation& iRelation) {
  ZYLCkeParm* holder = iRelation.GetOutput();
  if (!holder && !iRelation.GetInputs().empty()) holder = iRelation.GetInputs().front();
  ZYLSpecLiteral* literal = holder ? holder->GetLiteral() : nullptr;
  if (!literal) return;
  // Obtained before anything is written: if the name is taken by another kind, the relation is
  // dropped whole, not left with reals and texts but no inputs.
  ZYLSpecAttribute* inputsKey = Declared(literal, kRelationInputsAttribute, tk_list, tk_specobject);
  if (!inputsKey) return;
  std::vector<double> reals = Reals(literal, kRelationsAttribute);
  std::vector<std::string> texts = Texts(literal, kRelationTextsAttribute);
  // The inputs' count goes last in the group. It is what lets ZYLCkeReadRelations cut the shared
  // input list into the parts belonging to each relation.
  reals.insert(reals.end(), {static_cast<double>(iRelation.GetKind()), iRelation.GetFactor(), iRelation.GetOffset(),
                             static_cast<double>(iRelation.GetInputs().size())});
  texts.insert(texts.end(), {iRelation.GetName(), iRelation.GetComment(), iRelation.GetFamily(), iRelation.GetText()});
  SetReals(literal, kRelationsAttribute, reals);
  SetTexts(literal, kRelationTextsAttribute, texts);
  // The inputs must follow the same relation order as the reals and texts, since nothing in the
  // list itself says which relation an input belongs to.
  for (ZYLCkeParm* input : iRelation.GetInputs()) literal->SetSpecObject(inputsKey, input->GetLiteral());
}

std::vector<ZYLCkeRelationRecord> ZYLCkeReadRelations(const ZYLSpecLiteral* iLiteral) {
  std::vector<ZYLCkeRelationRecord> relations;
  const std::vector<double> reals = Reals(iLiteral, kRelationsAttribute);
  const std::vector<std::string> texts = Texts(iLiteral, kRelationTextsAttribute);
  ZYLSpecAttribute* inputsKey = Valued(iLiteral, kRelationInputsAttribute, tk_list, tk_specobject);
  const int inputCount = inputsKey ? iLiteral->GetListSize(inputsKey) : 0;
  // Both lists must hold whole groups of four and as many groups as each other. The remainders
  // need their own tests because division rounds down: 8 reals and 9 texts both give 2 groups.
  if (reals.size() % kRelationReals || reals.size() / kRelationReals != texts.size() / kRelationTexts ||
      texts.size() % kRelationTexts)
    return relations;
  // The 1-based position in the input list shared by all the relations; it runs on from one
  // relation to the next and is not reset.
  int nextInput = 1;
  for (size_t r = 0; r < reals.size() / kRelationReals; ++r) {
    const double* real = &reals[r * kRelationReals];
    const std::string* text = &texts[r * kRelationTexts];
    // The last test keeps the count within the inputs left: with 3 inputs and nextInput at 3, at
    // most 1 is accepted. With no input list just a count of 0 passes, so the null key is never
    // used below. A bad group ends the reading, as later groups could no longer be matched to
    // their inputs; the relations before it are still returned.
    if (!IsInteger(real[0]) || !IsInteger(real[3]) || real[3] < 0 || real[3] > inputCount - nextInput + 1)
      return relations;
    ZYLCkeRelationRecord record;
    record._kind = static_cast<int>(real[0]);
    record._a = real[1], record._b = real[2];
    record._name = text[0], record._comment = text[1], record._family = text[2], record._text = text[3];
    bool whole = true;
    // The loop goes on after a missing input so that nextInput still passes over this relation's
    // whole share. Stopping early would give the next relation the wrong inputs.
    for (int i = 0; i < static_cast<int>(real[3]); ++i, ++nextInput) {
      auto* input = dynamic_cast<ZYLSpecLiteral*>(iLiteral->GetSpecObject(inputsKey, nextInput));
      whole = whole && input;
      record._inputs.push_back(input);
    }
    // The output isn't stored: a relation other than a check is kept on its output's literal, so
    // it is the literal being read. The cast is needed because the record holds non-const
    // pointers.
    if (record._kind != ZYLCkeRelation::Check) record._output = const_cast<ZYLSpecLiteral*>(iLiteral);
    if (whole) relations.push_back(std::move(record));
  }
  return relations;
}

// Declares attributes without giving them values, so an instance still reads as having no relation
// until one is recorded. The check inputs, check text, level and message are not declared here but
// on the feature at their first recording.
void ZYLCkeDeclareRelationRecords(ZYLSpecObject* iStartUp) {
  if (!iStartUp) return;
  Declared(iStartUp, kRelationInputAttribute, tk_specobject);
  Declared(iStartUp, kRelationOutputAttribute, tk_specobject);
  Declared(iStartUp, kRelationFactorsAttribute, tk_list, tk_real);
  Declared(iStartUp, kRelationNotesAttribute, tk_list, tk_string);
  Declared(iStartUp, kRelationActivityAttribute, tk_integer);
}

// Chooses between two layouts by kind: checks and formulas keep a text and any number of inputs,
// other relations one input, one output and two factors. ZYLCkeReadRelationFeature tells them
// apart by whether the check text has a value.
void ZYLCkeRecordRelationFeature(ZYLSpecObject* iFeature, const ZYLCkeRelation& iRelation) {
  if (iFeature && (iRelation.GetKind() == ZYLCkeRelation::Check || iRelation.GetKind() == ZYLCkeRelation::Formula)) {
    ZYLSpecAttribute* inputs = Declared(iFeature, kCheckInputsAttribute, tk_list, tk_specobject);
    ZYLSpecAttribute* text = Declared(iFeature, kCheckTextAttribute, tk_string);
    if (!inputs || !text) return;
    for (ZYLCkeParm* input : iRelation.GetInputs()) iFeature->SetSpecObject(inputs, input->GetLiteral());
    iFeature->SetString(text, ZYLUnicodeString(iRelation.GetText().c_str()));
    SetTexts(iFeature, kRelationNotesAttribute, {iRelation.GetComment(), iRelation.GetFamily()});
    // A formula feature keeps its output beside the check's records.
    if (iRelation.GetOutput())
      if (ZYLSpecAttribute* output = Declared(iFeature, kRelationOutputAttribute, tk_specobject))
        iFeature->SetSpecObject(output, iRelation.GetOutput()->GetLiteral());
    return;
  }
  // This layout has room for a single input and needs an output; a relation of another shape
  // leaves the feature unchanged.
  if (!iFeature || iRelation.GetInputs().size() != 1 || !iRelation.GetOutput()) return;
  ZYLSpecAttribute* input = Declared(iFeature, kRelationInputAttribute, tk_specobject);
  ZYLSpecAttribute* output = Declared(iFeature, kRelationOutputAttribute, tk_specobject);
  if (!input || !output) return;
  iFeature->SetSpecObject(input, iRelation.GetInputs().front()->GetLiteral());
  iFeature->SetSpecObject(output, iRelation.GetOutput()->GetLiteral());
  SetReals(iFeature, kRelationFactorsAttribute, {iRelation.GetFactor(), iRelation.GetOffset()});
  SetTexts(iFeature, kRelationNotesAttribute, {iRelation.GetComment(), iRelation.GetFamily()});
}

std::optional<ZYLCkeRelationRecord> ZYLCkeReadRelationFeature(const ZYLSpecObject* iFeature) {
  // The text is tested first because a formula also has a value in the output attribute used by
  // the second layout.
  if (ZYLSpecAttribute* text = Valued(iFeature, kCheckTextAttribute, tk_string)) {
    ZYLSpecAttribute* inputs = Valued(iFeature, kCheckInputsAttribute, tk_list, tk_specobject);
    const std::vector<std::string> notes = Texts(iFeature, kRelationNotesAttribute);
    const int count = inputs ? iFeature->GetListSize(inputs) : 0;
    ZYLSpecAttribute* output = Valued(iFeature, kRelationOutputAttribute, tk_specobject);
    // A formula may have no inputs, for instance a constant, but a check with none is no relation.
    // The notes must be exactly the comment and the family, as they are indexed below.
    if ((count == 0 && !output) || notes.size() != 2) return std::nullopt;
    ZYLCkeRelationRecord record;
    record._kind = output ? ZYLCkeRelation::Formula : ZYLCkeRelation::Check;
    if (output) {
      record._output = dynamic_cast<ZYLSpecLiteral*>(iFeature->GetSpecObject(output));
      // The attribute had a value but leads to no literal, so the formula has lost its output and
      // the record is given up.
      if (!record._output) return std::nullopt;
    }
    record._name = iFeature->GetName().ConvertToChar();
    record._comment = notes[0], record._family = notes[1];
    record._text = iFeature->GetString(text).ConvertToChar();
    for (int i = 1; i <= count; ++i) {
      auto* input = dynamic_cast<ZYLSpecLiteral*>(iFeature->GetSpecObject(inputs, i));
      // One input gone discards the whole record, as ZYLCkeReadRelations also leaves out such a
      // relation.
      if (!input) return std::nullopt;
      record._inputs.push_back(input);
    }
    return record;
  }
  ZYLSpecAttribute* input = Valued(iFeature, kRelationInputAttribute, tk_specobject);
  ZYLSpecAttribute* output = Valued(iFeature, kRelationOutputAttribute, tk_specobject);
  const std::vector<double> factors = Reals(iFeature, kRelationFactorsAttribute);
  const std::vector<std::string> notes = Texts(iFeature, kRelationNotesAttribute);
  // All four attributes are required; the exact sizes guard the indexing of factors and notes
  // below.
  if (!input || !output || factors.size() != 2 || notes.size() != 2) return std::nullopt;
  ZYLCkeRelationRecord record;
  // The kind is not stored on a feature: this layout is read back as SymRel whatever kind was
  // recorded with it.
  record._kind = ZYLCkeRelation::SymRel;
  record._name = iFeature->GetName().ConvertToChar();
  record._comment = notes[0], record._family = notes[1];
  record._a = factors[0], record._b = factors[1];
  auto* in = dynamic_cast<ZYLSpecLiteral*>(iFeature->GetSpecObject(input));
  record._output = dynamic_cast<ZYLSpecLiteral*>(iFeature->GetSpecObject(output));
  if (!in || !record._output) return std::nullopt;
  record._inputs.push_back(in);
  return record;
}

// Kept apart from ZYLCkeRecordRelationFeature, so recording a relation does not activate it: until
// this is called with a nonzero value the feature reads as inactive.
void ZYLCkeRecordActivity(ZYLSpecObject* iFeature, int iActive) {
  if (!iFeature) return;
  if (ZYLSpecAttribute* key = Declared(iFeature, kRelationActivityAttribute, tk_integer))
    iFeature->SetInteger(key, iActive ? 1 : 0);
}

int ZYLCkeReadActivity(const ZYLSpecObject* iFeature) {
  ZYLSpecAttribute* key = Valued(iFeature, kRelationActivityAttribute, tk_integer);
  return key && iFeature->GetInteger(key) ? 1 : 0;
}

void ZYLCkeRecordLevel(ZYLSpecObject* iFeature, int iLevel) {
  if (!iFeature) return;
  if (ZYLSpecAttribute* key = Declared(iFeature, kRelationLevelAttribute, tk_integer)) iFeature->SetInteger(key, iLevel);
}

int ZYLCkeReadLevel(const ZYLSpecObject* iFeature) {
  ZYLSpecAttribute* key = Valued(iFeature, kRelationLevelAttribute, tk_integer);
  // A level never recorded and a recorded level of 0 give the same result.
  return key ? iFeature->GetInteger(key) : 0;
}

void ZYLCkeRecordMessage(ZYLSpecObject* iFeature, const std::string& iMessage) {
  if (!iFeature) return;
  if (ZYLSpecAttribute* key = Declared(iFeature, kRelationMessageAttribute, tk_string))
    iFeature->SetString(key, ZYLUnicodeString(iMessage.c_str()));
}

std::string ZYLCkeReadMessage(const ZYLSpecObject* iFeature) {
  ZYLSpecAttribute* key = Valued(iFeature, kRelationMessageAttribute, tk_string);
  // The text is copied into a std::string before the temporary holding it goes away. No message
  // and an empty one read alike.
  return key ? std::string(iFeature->GetString(key).ConvertToChar()) : std::string();
}
