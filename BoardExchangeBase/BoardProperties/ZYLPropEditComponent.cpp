/*
 * Shows a component's attributes and turns a change of its status into assembly work. Opening the
 * page compares the stored status with what the assembly holds, through VerifyConstraints, which
 * also sets the board flag and the location that the status access and BuildLocation then use.
 * DoApply writes the frames and goes further only when the status differs from _savedStatus: FIXED
 * removes the component's external constraints and puts it in a fix-together group, PLACED sets
 * its bottom face on a board side with a constraint. Attributes are read from the reference
 * product, while groups and constraints work on the instance.
 */
#include "ZYLPropEditComponent.h"

#include "ZYLAsmConstraints.h"
#include "ZYLBoardPropertiesTrace.h"
#include "ZYLBoardServices.h"
#include "ZYLIBloc.h"
#include "ZYLICst.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLIPcbRepresentation.h"
#include "ZYLIPrdDiscipline.h"
#include "ZYLISpecObject.h"
#include "ZYLMOFixTogethers.h"
#include "ZYLMOProducts.h"
#include "ZYLMPMGetCont.h"
#include "ZYLMetaClass.h"
#include "ZYLPcbShapeAccess.h"
#include "ZYLPcbTrace.h"
#include "ZYLPropAccess.h"

#include <memory>
#include <string>

ZYLImplementClassNoCreate(ZYLPropEditComponent, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "BoardExchangeBase");

namespace {

constexpr ZYLDlgStyle kComboStyle = 0x40000;
constexpr ZYLDlgStyle kFieldStyle = 0x4000000;
constexpr int kPackageTextWidth = 15;
constexpr const char* kStatus = "ElecStatus";
constexpr const char* kPackage = "ElecPackageNumber";
constexpr const char* kUnplaced = "UNPLACED";
constexpr const char* kPlaced = "PLACED";
constexpr const char* kFixed = "FIXED";
// These two words serve as combo lines, as the location texts compared with
// FindComponentLocation's answer and as the face names given to GetFsur.
constexpr const char* kTop = "Top";
constexpr const char* kBottom = "Bottom";
constexpr const char* kConstrainedMode = "CstAttr_Mode_Constrained";
constexpr int kFaceContact = AsmCoincidence;

std::string FeatureName(const ZYLBaseUnknown_var& iObject) {
  ZYLISpecObject_var feature(iObject);
  return feature ? std::string(feature->GetName().ConvertToChar()) : std::string();
}

// The fix-together groups of a product's assembly geometry (null when it
// answers none).
ZYLHandler<ZYLMOFixTogethers> GroupsOf(const ZYLIProduct_var& iProduct) {
  ZYLBaseUnknown_var geometry(iProduct ? ZYLPrdGetDiscipline(iProduct, ASMGEOMETRY, 1) : nullptr, ZYLAdopt);
  ZYLILinkableObject_var linkable(geometry);
  void* found = nullptr;
  // A product without geometry, a geometry that is no linkable object and a refused query all give
  // null; DoApply takes that as no group yet and may create one.
  if (!linkable || FAILED(linkable->QueryInterface(ZYLMOFixTogethers::ClassId(), &found)) || !found)
    return ZYLHandler<ZYLMOFixTogethers>();
  return ZYLHandler<ZYLMOFixTogethers>(static_cast<ZYLMOFixTogethers*>(found), ZYLAdopt);
}

// The group of that 1-based position (null when it cannot be read).
ZYLIBloc_var GroupAt(const ZYLHandler<ZYLMOFixTogethers>& iGroups, int32_t iIndex) {
  VARIANT index;
  index.vt = VT_I4;
  index.lVal = iIndex;
  ZYLBaseUnknown* item = nullptr;
  if (!iGroups || FAILED(iGroups->Item(index, &item)) || !item) return ZYLIBloc_var();
  return ZYLIBloc_var(item, ZYLAdopt);
}

// The external constraints of the component, a list the caller owns.
std::unique_ptr<ZYLListValZYLBaseUnknown_var> ExternalConstraints(const ZYLIProduct_var& iFather,
                                                                  const ZYLIProduct_var& iInstance) {
  return std::unique_ptr<ZYLListValZYLBaseUnknown_var>(
      iFather && iInstance ? GetComponentExternalCsts(iFather, iInstance) : nullptr);
}

void RemoveConstraint(const ZYLBaseUnknown_var& iConstraint) {
  if (LifeCycleObject_var life(iConstraint); life) life->remove(0);
}

// The trace lines of a face's publication: published, refused, and the
// instance publishing nothing.
struct ZYLPublicationLines {
  const char* published;
  const char* refused;
  const char* noPublisher;
};
constexpr ZYLPublicationLines kBoardPublication = {"Publication Board OK", " ----Publication Board KO --- ",
                                                   " ----Publication Board KO par non adhesion  --- "};
constexpr ZYLPublicationLines kComponentPublication = {"Publication Composant  OK ",
                                                       " ----Publication  Composant  KO ",
                                                       " ----Publication  Composant  KO par non adhesion "};

// The connector of a face, published on its instance under the name.
ZYLBaseUnknown_var PublishedConnector(const ZYLISpecObject_var& iFace, const ZYLIProduct_var& iInstance,
                                      const ZYLIProduct_var& iRoot, const ZYLUnicodeString& iName,
                                      const ZYLPublicationLines& iLines) {
  // The connector is returned whatever becomes of the publication, because the constraint is built
  // on the connector itself; a refusal is only traced.
  ZYLBaseUnknown_var connector(GetKTBConnector(ZYLILinkableObject_var(iFace), iInstance, iRoot, 0), ZYLAdopt);
  ZYLIPrdObjectPublisher_var publisher(iInstance);
  if (!publisher) {
    ZYLPropExchangeTrace(2, iLines.noPublisher);
    return connector;
  }
  const int result = publisher->Publish(iName, connector);
  if (result == 0) ZYLPropExchangeTrace(1, iLines.published);
  else ZYLPropExchangeTrace(2, iLines.refused);
  return connector;
}

void UpdatePadPart(const ZYLIPcbRepresentation_var& iShape) {
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  if (iShape && SUCCEEDED(iShape->GetPad(part, pad)) && part) ZYLPcbUpdatePart(part);
}

}  // namespace

ZYLPropEditComponent::ZYLPropEditComponent(ZYLDialog* iParent, const ZYLString& iName,
                                           const ZYLBaseUnknown_var& iObject)
    : ZYLDlgFrame(iParent, iName, ZYLPropPageStyle), _parent(iParent), _instance(iObject) {
  if (!_instance) {
    SetVisibility(ZYLDlgShow);
    return;
  }
  ZYLIProduct_var reference(_instance->GetReferenceProduct(), ZYLAdopt);
  _component = ZYLIPcbObject_var(reference);
  ZYLPropExchangeTrace(0, "ZYLPropEditComponent " + ZYLPropClassType(ZYLBaseUnknown_var(reference)));
  // A component whose package reads NOTES keeps its stored status even when the assembly says
  // otherwise.
  const bool special = ZYLPropShown(ZYLPropAttribute(_component, kPackage)) == "NOTES";
  ZYLListVal<ZYLUnicodeString>* listed = nullptr;
  if (_component) _component->ListAttributes(listed);
  const std::unique_ptr<ZYLListVal<ZYLUnicodeString>> names(listed);
  if (!names) {
    ZYLPropExchangeTrace(1, "ZYLPropEditComponent: no attribute for the component");
    SetVisibility(ZYLDlgShow);
    return;
  }
  _frames.Make(names->Size());
  for (int i = 1; i <= names->Size(); ++i) {
    const std::string name = (*names)[i].ConvertToChar();
    ZYLICkeParm_var parm;
    _component->GetAttribute((*names)[i], parm);
    const bool status = name == kStatus;
    if (status) {
      // The stored text is taken first, as the value may be overwritten below. VerifyConstraints
      // has to run before the access is set, because it is what looks for the board: without one
      // the status can only be shown.
      const std::string stored = ZYLPropShown(parm);
      const std::string found = VerifyConstraints().ConvertToChar();
      ZYLPropSetAccess(parm, _boardFound ? ZYLCkeEditable : ZYLCkeDriven);
      ZYLCkeParm* value = parm ? parm->GetParm() : nullptr;
      // Example: PLACED is stored but no contact constraint and no group holds the component, so
      // found is UNPLACED and the parameter is valued with it.
      if (value && stored != found && !special) {
        value->Valuate(found);
        ZYLPropExchangeTrace(1, "Component Status Updated");
      }
      if (value) {
        // UNPLACED is offered only while it is the current value: an unplaced component can choose
        // among UNPLACED, PLACED and FIXED, a placed one between PLACED and FIXED, so the list
        // offers no way back.
        std::vector<std::string> allowed{kPlaced, kFixed};
        if (ZYLPropShown(parm) == kUnplaced) allowed.insert(allowed.begin(), kUnplaced);
        auto* manipulator = dynamic_cast<ZYLCkeParmManipulator*>(value->GetManipulator());
        if (manipulator) {
          manipulator->SetAuthorizedValues(allowed);
        } else {
          auto made = std::make_shared<ZYLCkeParmManipulator>();
          made->SetAuthorizedValues(allowed);
          value->SetManipulator(made);
        }
      }
      // FIXED ends the choice: this overrides the editable access given above when a board was
      // found. The text saved next is the one DoApply compares with, so a status corrected here
      // does not count as a user's change.
      if (ZYLPropShown(parm) == kFixed) ZYLPropSetAccess(parm, ZYLCkeDriven);
      _savedStatus = ZYLUnicodeString(ZYLPropShown(parm).c_str());
    }
    if (name == kPackage) ZYLPropSetAccess(parm, ZYLCkeDriven);
    ZYLICkeParamFrame_var editing(parm);
    if (!editing) continue;
    ZYLCkeParamFrame* frame = editing->GetInPanelEdition(nullptr, this, ZYLCkeLabel, ZYLString(name.c_str()));
    // The location is built only beside a status frame, and after VerifyConstraints, whose
    // _location and _boardFound it reads.
    if (status) BuildLocation(ZYLPropShown(parm));
    frame->SetLabelName(BuildLabelName((*names)[i], "PCBDictionaryNLS").ConvertToChar());
    if (name == kPackage) frame->SetVisibleTextWidth(kPackageTextWidth);
    _frames.Put(i, frame);
  }
  SetVisibility(ZYLDlgShow);
}

void ZYLPropEditComponent::BuildLocation(const std::string& iStatus) {
  if (_locationFrame) return;
  _locationFrame = new ZYLDlgFrame(this, "LabelCombo", ZYLPropPageStyle);
  _locationLabel = new ZYLDlgLabel(_locationFrame, "Component Location ", 0);
  _locationLabel->SetTitle(BuildNameZYLUni("Component.Location").ConvertToChar());
  const std::string location = _location.ConvertToChar();
  // An unplaced component gets a combo to choose the side, another a text field showing the side
  // it has. The line order matters: Top is 0 and Bottom is 1, the index DoApply tests. Nothing is
  // preselected without a board.
  if (iStatus == kUnplaced) {
    _sideCombo = new ZYLDlgCombo(_locationFrame, "Gestiondeposition", kComboStyle);
    _sideCombo->SetLine(kTop);
    _sideCombo->SetLine(kBottom);
    if (_boardFound && location == kTop) _sideCombo->SetSelect(0, 1);
    if (_boardFound && location == kBottom) _sideCombo->SetSelect(1, 1);
  } else {
    _locationField = new ZYLDlgEditor(_locationFrame, "", kFieldStyle);
    if (_boardFound && (location == kTop || location == kBottom)) _locationField->SetText(location.c_str());
  }
}

ZYLPropEditComponent::~ZYLPropEditComponent() {
  _frames.Clear();
  // Children are released before the frame that contains them; the null test covers pages that
  // built only the combo, only the field or no location.
  for (ZYLDialog* widget : std::initializer_list<ZYLDialog*>{_sideCombo, _locationField, _locationLabel, _locationFrame})
    if (widget) widget->Release();
  _sideCombo = nullptr;
  _locationField = nullptr;
  _locationLabel = nullptr;
  _locationFrame = nullptr;
  _component = NULL_var;
  _instance = NULL_var;
}

ZYLIProduct_var ZYLPropEditComponent::GetActiveProduct() {
  return _instance ? ZYLIProduct_var(_instance->GetFatherProduct(), ZYLAdopt) : ZYLIProduct_var();
}

// Derives the status from the assembly instead of the parameter: UNPLACED unless the last group
// lists the component (FIXED) or a face contact holds it (PLACED). It is more than a query: it
// sets _boardFound and _location, and in the contact case it can rotate the component and remove a
// constraint.
ZYLUnicodeString ZYLPropEditComponent::VerifyConstraints() {
  std::string found = kUnplaced;
  ZYLIProduct_var board;
  const ZYLIProduct_var father = GetActiveProduct();
  const ZYLIProduct_var reference(_component);
  if (father) {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(father->GetChildren("ZYLIProduct"));
    for (int i = 1; children && i <= children->Size(); ++i) {
      ZYLIProduct_var child((*children)[i]);
      ZYLIProduct_var childReference(child ? child->GetReferenceProduct() : nullptr, ZYLAdopt);
      if (ZYLPropClassType(ZYLBaseUnknown_var(childReference)) != "ElecBoard") continue;
      _boardFound = 1;
      board = child;
      break;
    }
  }
  int side = 0;
  _location = FindComponentLocation(board, _instance, side);
  const ZYLIProduct_var root(father ? father->GetReferenceProduct() : nullptr, ZYLAdopt);
  if (!reference) return ZYLUnicodeString(found.c_str());

  // In the last fix-together group?
  const ZYLHandler<ZYLMOFixTogethers> groups = GroupsOf(root);
  int32_t count = 0;
  if (groups && FAILED(groups->get_Count(&count))) {
    ZYLPropExchangeTrace(2, "*** getCount Ko");
  } else if (groups && count == 0) {
    ZYLPropExchangeTrace(1, "il n existe pas de bloc ");
  } else if (groups) {
    // Positions run from 1, so the count itself names the last group, the one DoApply adds to:
    // with three groups, item 3 is read. Members are compared by feature name, not by identity.
    const ZYLIBloc_var last = GroupAt(groups, count);
    const std::string name = FeatureName(ZYLBaseUnknown_var(_instance));
    for (int i = 1; last && i <= last->GetProductCount(); ++i) {
      ZYLIProduct_var member(last->GetProduct(i), ZYLAdopt);
      if (!member) {
        ZYLPropExchangeTrace(2, "VerifyConstraints: a product of the group cannot be read");
        continue;
      }
      if (FeatureName(ZYLBaseUnknown_var(member)) == name) found = kFixed;
    }
  }

  // Held on a board face?
  const std::unique_ptr<ZYLListValZYLBaseUnknown_var> constraints = ExternalConstraints(father, _instance);
  for (int i = 1; constraints && i <= constraints->Size(); ++i) {
    ZYLICst_var constraint((*constraints)[i]);
    // The first face contact in constrained mode decides and ends the loop; a constraint of
    // another type or mode says nothing about placing and is passed over.
    if (!constraint || constraint->GetCstType() != kFaceContact ||
        std::string(constraint->GetCstMode().ConvertToChar()) != kConstrainedMode)
      continue;
    _location = FindComponentLocation(board, _instance, side);
    if (side == 1) Rotate180Component(_instance);
    // A fixed component is held by its group, so the contact found beside it is removed, as
    // DoApply does when it fixes one. Otherwise the contact is what makes it PLACED.
    if (found == kFixed) RemoveConstraint((*constraints)[i]);
    else found = kPlaced;
    break;
  }
  return ZYLUnicodeString(found.c_str());
}

void ZYLPropEditComponent::DoApply() {
  _frames.Apply(_frames.Size());
  // Read after the frames have written, so it holds the user's new choice. An unchanged status
  // ends the work here: the other attributes are already written and no constraint or group is
  // touched.
  const ZYLICkeParm_var status = ZYLPropAttribute(_component, kStatus);
  const std::string now = ZYLPropShown(status);
  if (now == _savedStatus.ConvertToChar()) return;

  // The board: the last child of the assembly whose final reference is one.
  const ZYLIProduct_var father = GetActiveProduct();
  const ZYLIProduct_var root(father ? father->GetReferenceProduct() : nullptr, ZYLAdopt);
  ZYLIProduct_var boardInstance, boardReference;
  if (root) {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(root->GetChildren("ZYLIProduct"));
    for (int i = 1; children && i <= children->Size(); ++i) {
      ZYLIProduct_var child((*children)[i]);
      ZYLIProduct_var final = child;
      // Goes from reference to reference until there is none or one equal to itself, where the
      // walk would otherwise never end. boardInstance keeps the child, needed for placing and
      // grouping; boardReference keeps the end of the chain, which gives the shape.
      while (final) {
        ZYLIProduct_var next(final->GetReferenceProduct(), ZYLAdopt);
        if (!next || next->IsEqual(final)) break;
        final = next;
      }
      if (final && ZYLPropClassType(ZYLBaseUnknown_var(final)) == "ElecBoard") {
        boardInstance = child;
        boardReference = final;
      }
    }
  }

  if (now == kFixed) {
    const std::unique_ptr<ZYLListValZYLBaseUnknown_var> constraints = ExternalConstraints(father, _instance);
    if (!constraints || constraints->Size() == 0) ZYLPropExchangeTrace(1, "Problem");
    for (int i = 1; constraints && i <= constraints->Size(); ++i) {
      if (ZYLICst_var constraint((*constraints)[i]); constraint)
        ZYLPropExchangeTrace(1, "Constraint type " + std::to_string(constraint->GetCstType()) + " mode " +
                                    constraint->GetCstMode().ConvertToChar());
      RemoveConstraint((*constraints)[i]);
    }
  }

  if (ZYLPropShown(status) == kFixed) {
    const ZYLIProduct_var componentReference(_component);
    const ZYLIProduct_var assembly(root ? root->GetReferenceProduct() : nullptr, ZYLAdopt);
    if (!componentReference || !assembly) {
      ZYLPropExchangeTrace(2, "DoApply: no component reference");
    } else {
      const ZYLHandler<ZYLMOFixTogethers> groups = GroupsOf(assembly);
      const ZYLMOProduct_var scripted(_instance);
      int32_t count = 0;
      const bool counted = groups && SUCCEEDED(groups->get_Count(&count));
      // The first component fixed creates the group together with the board; later ones join the
      // last group. Fixing two in turn thus gives one group of three: the board, the first and the
      // second.
      if (counted && count > 0) {
        const ZYLIBloc_var last = GroupAt(groups, count);
        if (last) {
          ZYLPropExchangeTrace(1, "Group products " + std::to_string(last->GetProductCount()));
          const HRESULT added = last->AddProduct(scripted);
          ZYLPropExchangeTrace(1, "Group add " + ZYLPcbStatusText(added));
        }
      } else if (!groups || counted) {
        const ZYLIPrdDiscipline_var discipline(ZYLBaseUnknown_var(ZYLPrdGetDiscipline(assembly, ASMGEOMETRY, 1), ZYLAdopt));
        const ZYLIBlocFactory_var factory(ZYLBaseUnknown_var(ZYLMPMGetCont(assembly, "ZYLIBlocFactory", 1), ZYLAdopt));
        if (!discipline) ZYLPropExchangeTrace(2, "Problem AsmGeom !!!");
        if (!factory) ZYLPropExchangeTrace(2, "Problem hBF_Container!!!");
        // No group is made that nothing could connect.
        const ZYLIBloc_var group(discipline && factory ? factory->CreateBloc() : nullptr, ZYLAdopt);
        if (discipline && factory && !group) ZYLPropExchangeTrace(2, "Problem NewBloc!!!");
        if (group) {
          const ZYLBaseUnknown_var connection(
              discipline->Connect(group, assembly, ZYLUnicodeString(FeatureName(ZYLBaseUnknown_var(group)).c_str())),
              ZYLAdopt);
          if (!connection) ZYLPropExchangeTrace(2, "Problem: connection == NULL_var");
          for (const ZYLIProduct_var& instance : {boardInstance, _instance}) {
            if (!instance) continue;
            // Each instance is first looked up as seen from the assembly, and one not found there
            // is left out. The board is added too, so that the component is fixed to it.
            ZYLIProduct_var occurrence(instance->FindInstance(assembly), ZYLAdopt);
            if (occurrence) group->AddProduct(occurrence);
          }
        }
      }
    }
  }

  if (ZYLPropShown(status) == kPlaced) {
    // The side: the combo's; a page built without it keeps the side it shows.
    std::string side = kTop;
    // The combo exists only when the page opened on UNPLACED; index 1 is Bottom, and no selection
    // counts as Top.
    if (_sideCombo) {
      if (_sideCombo->GetSelect() == 1) side = kBottom;
    } else if (std::string(_location.ConvertToChar()) == kBottom) {
      side = kBottom;
    }
    const ZYLIProduct_var componentReference(_component);
    if (boardInstance && _instance) {
      const ZYLIPcbRepresentation_var boardShape(boardReference), componentShape(componentReference);
      // Both parts are brought up to date before their faces are read.
      UpdatePadPart(boardShape);
      UpdatePadPart(componentShape);
      ZYLISpecObject_var boardFace, componentFace;
      if (boardShape) boardShape->GetFsur(ZYLUnicodeString(side.c_str()), boardFace);
      // It is the component's own Bottom face that meets the board, whichever board side was
      // chosen. Example: side Bottom pairs the board's Bottom face, published as BottomBoard, with
      // the component's Bottom.
      if (componentShape) componentShape->GetFsur(ZYLUnicodeString(kBottom), componentFace);
      if (boardFace && componentFace) {
        PlaceComponent(boardInstance, _instance, side.c_str());
        const ZYLBaseUnknown_var boardConnector = PublishedConnector(
            boardFace, boardInstance, root, ZYLUnicodeString((side + "Board").c_str()), kBoardPublication);
        const ZYLBaseUnknown_var componentConnector =
            PublishedConnector(componentFace, _instance, root, ZYLUnicodeString(kBottom), kComponentPublication);
        const ZYLBaseUnknown_var container(GetAsmStartupFactory(root), ZYLAdopt);
        // Both types are tried on the pair of connectors and the first one reported as possible is
        // used; with none, no constraint is made.
        const std::vector<ZYLCstPossibility> possible = TestConstraintsType(
            container, boardConnector, componentConnector, ZYLBaseUnknown_var(), {AsmCoincidence, AsmOCoincid});
        if (ZYLICstFactory_var factory(container); factory && !possible.empty())
          ZYLICst_var(factory->CreateConstraint(possible.front(), ZYLCstVal_Mode_Constrained), ZYLAdopt);
        // Updated last, so that the assembly geometry takes in the new constraint.
        const ZYLBaseUnknown_var geometry(ZYLPrdGetDiscipline(root, ASMGEOMETRY, 0), ZYLAdopt);
        if (ZYLISpecObject_var feature(geometry); feature) feature->Update(nullptr);
      } else {
        ZYLPropExchangeTrace(2, "DoApply: no face to place the component on");
      }
    } else {
      ZYLPropExchangeTrace(2, "DoApply: no board or component instance");
    }
  }
  // Becomes the new base of comparison, so applying again without a change of status, as DoCommit
  // may do after an apply, only writes the frames.
  _savedStatus = ZYLUnicodeString(ZYLPropShown(status).c_str());
  ZYLPropExchangeTrace(1, "New status " + ZYLPropShown(status));
}

void ZYLPropEditComponent::DoCommit() {
  DoApply();
  ZYLPropExchangeTrace(1, "DoCommit");
}
