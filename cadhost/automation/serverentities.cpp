/*
 * Answers member calls on engine objects by mapping member names to engine calls and their results
 * to wire values. Object picks the path by dynamic type: an entity goes through Entity to
 * EntityKind, a block record through Block to Record, and other symbol records straight to Record.
 * Each step tests its own names first and hands on what it does not know, and a name that nobody
 * claims ends in Unknown, which raises. XData serves both Record and Entity. A method call arrives
 * just like a property read, with put false, so Get matches both.
 */
#include "cadhost/automation/server_p.h"

#include "cadhost/dxf/drawingcommon.h"

namespace cadserver {

using namespace cadhost;
using detail::Call;

namespace {
// The box a single-line text takes: middle point, half width, half height
// and angle. Without font metrics a character counts 0.9 of the height,
// the width of the widest digits: a box never smaller than the text.
Variant TextBox(double cx, double cy, const QString& text, double height, double widthFactor, double angle) {
    // The factor is 0.45 because this is half of the 0.9 per character: "ABCD" at height 10 and
    // width factor 1 gives 4 * 10 * 0.45 = 18, a box 36 wide.
    const double half = std::max<qsizetype>(1, text.trimmed().size()) * height * widthFactor * 0.45;
    // Blank text answers a half width of 0, whatever the line above came to, while the middle,
    // half height and angle are still filled in.
    return Variant::Doubles({cx, cy, text.trimmed().isEmpty() ? 0.0 : half, height / 2, angle});
}

// Works out the middle of the box from the text's anchor point: first the width and direction,
// then the step from anchor to middle, turned by the text's angle. The other overload builds the
// answer.
Variant TextBox(const TextBase& t) {
    const double h = t.Height();
    const QString text = t.TextString();
    // The full width, twice what the other overload counts as half: 36 for four characters at
    // height 10 and factor 1. Blank text counts as one character here.
    double w = std::max<qsizetype>(1, text.trimmed().size()) * h * t.ScaleFactor() * 0.9;
    const int a = t.Alignment();
    cadhost::Point3 from = t.AnchorPoint();
    double angle = t.Rotation();
    // Aligned and fitted text runs from the insertion point to the alignment point, so these two
    // points give its direction and length, and the stored rotation is not used.
    if (a == acAlignmentAligned || a == acAlignmentFit) {
        from = t.InsertionPoint();
        angle = AngleFromXAxis(t.InsertionPoint(), t.TextAlignmentPoint());
        w = Distance(t.InsertionPoint(), t.TextAlignmentPoint());
    }
    // The middle of the box over the baseline, where the engine stands the text.
    const cadhost::Point3 o = TextBaselineOffset(a, w, h);
    // The step from anchor to middle in the text's own axes, before rotation. With an offset of
    // (-18, 0), a width of 36 and a height of 10 it is (0, 5): straight above the anchor.
    const double dx = o.x + w / 2, dy = o.y + h / 2;
    const double c = std::cos(angle), s = std::sin(angle);
    // Turns the step by the text's angle and adds it to the anchor. At a quarter turn c is 0 and s
    // is 1, so a step of (0, 5) becomes (-5, 0) and the middle lies to the left of the anchor.
    return TextBox(from.x + dx * c - dy * s, from.y + dx * s + dy * c, text, h, t.ScaleFactor(), angle);
}
} // namespace

// Property helpers: a getter answers the value, a let calls the setter.
#define PROP(name, getter, setter, conv) \
    if (c.Is(name)) {                    \
        if (c.put) {                     \
            setter(conv(0));             \
            return {};                   \
        }                                \
        return Value(getter());          \
    }
// Matches reads only, so a let of the same name falls through to the tests below and ends in
// Unknown unless one of them takes it. Both macros expand to a plain if that returns from the
// enclosing function, and both need the Call to be named c.
#define PROP_RO(name, expr) \
    if (c.Get(name)) return Value(expr);

// The order of the casts matters: a block record is a symbol record too, so it has to be tested
// first or its own members, such as addline, would not be reached. An object of none of the three
// types ends in Unknown.
Variant AutomationServer::Impl::Object(DbObject& o, Call& c) {
    // The namespace is spelled out because inside Impl the bare name Entity means the method.
    if (auto* e = dynamic_cast<cadhost::Entity*>(&o)) return Entity(*e, c);
    if (auto* b = dynamic_cast<BlockRecord*>(&o)) return Block(*b, c);
    if (auto* r = dynamic_cast<SymbolRecord*>(&o)) return Record(*r, c);
    c.Unknown();
}

// Extended data travels as two parallel arrays, the codes first and the values second. setxdata
// takes them as two arguments, and getxdata answers one array that holds both.
Variant AutomationServer::Impl::XData(DbObject& o, Call& c) {
    if (c.Get(u"setxdata")) {
        const std::vector<Variant>& types = c.Arg(0).ToArray();
        const std::vector<Variant>& values = c.Arg(1).ToArray();
        // Checked before the loop because the loop walks the codes and reads the value at the same
        // position: three codes with two values would read past the end of values.
        if (types.size() != values.size()) RaiseInvalid("extended data types and values differ in number");
        std::vector<int16_t> codes;
        std::vector<QVariant> vals;
        for (size_t i = 0; i < types.size(); ++i) {
            codes.push_back(int16_t(types[i].ToInt()));
            vals.push_back(values[i].ToQVariant());
        }
        // Called once with the complete lists, so the object is not touched while the arguments
        // are still being converted.
        o.SetXData(codes, vals);
        return {};
    }
    if (c.Get(u"getxdata")) {
        // The name is optional. When it is missing or empty the object is asked with a null
        // string, and the argument itself is not read.
        const cadhost::XData items = o.GetXData(c.Has(0) ? c.S(0) : QString());
        std::vector<Variant> types, values;
        for (const XDataItem& it : items) {
            types.emplace_back(int(it.code));
            // The stored values can hold engine points, which the wire has its own type for, so
            // they pass through EngineValue instead of being wrapped as they are.
            values.push_back(EngineValue(it.value));
        }
        return Variant(std::vector<Variant>{Variant(std::move(types)), Variant(std::move(values))});
    }
    c.Unknown();
}

// Tries the names shared by all records first, then those of the record's kind. It is also the
// last stop for names that Block does not know, which is how a block record gets its name, handle
// and extended data.
Variant AutomationServer::Impl::Record(SymbolRecord& r, Call& c) {
    if (c.Get(u"objectname")) return r.ObjectName();
    if (c.Get(u"handle")) return r.HandleString();
    // PROP reads a let's value at index 0. That is also the last argument, where a let's value
    // stands, as long as the property takes no index of its own.
    PROP(u"name", r.Name, r.SetName, c.S)
    if (c.Is(u"setxdata") || c.Is(u"getxdata")) return XData(r, c);
    if (auto* l = dynamic_cast<Layer*>(&r)) {
        PROP(u"color", l->Color, l->SetColor, c.N)
        PROP(u"linetype", l->Linetype, l->SetLinetype, c.S)
        PROP(u"lineweight", l->Lineweight, l->SetLineweight, c.N)
        PROP(u"layeron", l->LayerOn, l->SetLayerOn, c.B)
        PROP(u"freeze", l->Freeze, l->SetFreeze, c.B)
        PROP(u"lock", l->Lock, l->SetLock, c.B)
        PROP(u"plottable", l->Plottable, l->SetPlottable, c.B)
        PROP(u"description", l->Description, l->SetDescription, c.S)
        if (c.Get(u"delete")) {
            // Of the kinds told apart here only a layer takes delete. A block record's delete is
            // handled in Block, and on a text style, linetype or dimension style the name ends in
            // Unknown.
            l->Delete();
            return {};
        }
    } else if (auto* t = dynamic_cast<TextStyle*>(&r)) {
        PROP(u"fontfile", t->FontFile, t->SetFontFile, c.S)
        PROP(u"bigfontfile", t->BigFontFile, t->SetBigFontFile, c.S)
        PROP(u"height", t->Height, t->SetHeight, c.D)
        PROP(u"width", t->Width, t->SetWidth, c.D)
        PROP(u"obliqueangle", t->ObliqueAngle, t->SetObliqueAngle, c.D)
    } else if (auto* lt = dynamic_cast<Linetype*>(&r)) {
        PROP(u"description", lt->Description, lt->SetDescription, c.S)
    } else if (auto* ds = dynamic_cast<DimStyle*>(&r)) {
        PROP(u"textheight", ds->TextHeight, ds->SetTextHeight, c.D)
        PROP(u"arrowsize", ds->ArrowSize, ds->SetArrowSize, c.D)
        PROP(u"scalefactor", ds->ScaleFactor, ds->SetScaleFactor, c.D)
        PROP(u"decimals", ds->Decimals, ds->SetDecimals, c.N)
        PROP(u"textstylename", ds->TextStyleName, ds->SetTextStyleName, c.S)
    }
    // Reached by a name the record's kind does not have and by a let of a name that can only be
    // read, such as handle.
    c.Unknown();
}

// Handles what only block records have, the list of entities and the calls that add to it, and
// leaves the rest to Record. Its delete has to stand here because Record knows that name for
// layers only.
Variant AutomationServer::Impl::Block(BlockRecord& b, Call& c) {
    if (c.Get(u"additem") || c.Get(u"count")) return b.Count();
    if (c.Get(u"item")) {
        const qint64 i = c.I(0);
        // Valid positions are 0 to Count() - 1. The test is made on the 64-bit number, before it
        // is narrowed: 4294967296 would turn into 0 as an int and pick the first entity instead of
        // raising.
        if (i < 0 || i >= b.Count()) RaiseKeyNotFound(QString::number(i));
        return Ref(b.Item(int(i)));
    }
    // Sends the whole list in one answer, where item needs one call for each entity.
    if (c.Get(u"items")) return Entities(b.Entities());
    PROP(u"origin", b.Origin, b.SetOrigin, c.P)
    PROP_RO(u"islayout", b.IsLayout())
    PROP_RO(u"isxref", false)
    if (c.Get(u"delete")) {
        b.Delete();
        return {};
    }
    if (c.Get(u"addline")) return Ref(b.AddLine(c.P(0), c.P(1)));
    if (c.Get(u"addarc")) return Ref(b.AddArc(c.P(0), c.D(1), c.D(2), c.D(3)));
    if (c.Get(u"addcircle")) return Ref(b.AddCircle(c.P(0), c.D(1)));
    if (c.Get(u"addlightweightpolyline")) return Ref(b.AddLightWeightPolyline(c.Ds(0)));
    if (c.Get(u"addtext")) return Ref(b.AddText(c.S(0), c.P(1), c.D(2)));
    if (c.Get(u"addmtext")) return Ref(b.AddMText(c.P(0), c.D(1), c.S(2)));
    // The third argument is optional and counts as false when missing or empty. Has comes first so
    // that B is not asked for an argument that was not sent.
    if (c.Get(u"addhatch")) return Ref(b.AddHatch(int(c.I(0)), c.S(1), c.Has(2) && c.B(2)));
    if (c.Get(u"addregion")) {
        std::vector<cadhost::Entity*> regions;
        // One call can give several regions. They are copied one by one because a vector of Region
        // pointers does not convert to the vector of Entity pointers that Entities takes.
        for (Region* r : b.AddRegion(EntitiesArg(c, 0))) regions.push_back(r);
        return Entities(regions);
    }
    if (c.Get(u"adddimaligned")) return Ref(b.AddDimAligned(c.P(0), c.P(1), c.P(2)));
    if (c.Get(u"adddimangular")) return Ref(b.AddDimAngular(c.P(0), c.P(1), c.P(2), c.P(3)));
    if (c.Get(u"adddimdiametric")) return Ref(b.AddDimDiametric(c.P(0), c.P(1), c.D(2)));
    if (c.Get(u"adddimradial")) return Ref(b.AddDimRadial(c.P(0), c.P(1), c.D(2)));
    if (c.Get(u"addleader")) {
        // No annotation can be said in three ways: a missing argument, an empty one or a reference
        // with id 0. Only another id is looked up. The type is read from argument 2 in each case,
        // so a caller without an annotation still has to fill its place.
        cadhost::Entity* annotation = c.Has(1) && c.Arg(1).ToObject().id ? &EntityArg(c, 1) : nullptr;
        return Ref(b.AddLeader(c.Ds(0), annotation, int(c.I(2))));
    }
    if (c.Get(u"insertblock")) return Ref(b.InsertBlock(c.P(0), c.S(1), c.D(2), c.D(3), c.D(4), c.D(5)));
    if (c.Get(u"addattribute")) return Ref(b.AddAttribute(c.D(0), int(c.I(1)), c.S(2), c.P(3), c.S(4), c.S(5)));
    if (c.Get(u"addpoint")) return Ref(b.AddPoint(c.P(0)));
    return Record(b, c);
}

// Handles the members that entities have in common, whatever their kind. They are tested before
// EntityKind is asked, so a kind cannot give one of these names a meaning of its own: a second
// "color" there would not be reached.
Variant AutomationServer::Impl::Entity(cadhost::Entity& e, Call& c) {
    PROP_RO(u"objectname", e.ObjectName())
    PROP_RO(u"typename", e.TypeName())
    PROP_RO(u"entityname", e.ObjectName())
    PROP_RO(u"handle", e.HandleString())
    PROP(u"layer", e.Layer, e.SetLayer, c.S)
    PROP(u"color", e.Color, e.SetColor, c.N)
    PROP(u"linetype", e.Linetype, e.SetLinetype, c.S)
    PROP(u"linetypescale", e.LinetypeScale, e.SetLinetypeScale, c.D)
    PROP(u"lineweight", e.Lineweight, e.SetLineweight, c.N)
    PROP(u"visible", e.Visible, e.SetVisible, c.B)
    if (c.Get(u"delete") || c.Get(u"erase")) {
        e.Delete();
        return {};
    }
    // Copy and mirror answer a reference to the entity they return, and offset answers a list of
    // them, while move, rotate and scaleentity answer an empty value.
    if (c.Get(u"copy")) return Ref(e.Copy());
    if (c.Get(u"move")) {
        e.Move(c.P(0), c.P(1));
        return {};
    }
    if (c.Get(u"rotate")) {
        e.Rotate(c.P(0), c.D(1));
        return {};
    }
    if (c.Get(u"mirror")) return Ref(e.Mirror(c.P(0), c.P(1)));
    if (c.Get(u"scaleentity")) {
        e.ScaleEntity(c.P(0), c.D(1));
        return {};
    }
    if (c.Get(u"offset")) return Entities(e.Offset(c.D(0)));
    if (c.Get(u"intersectwith")) {
        // The points go out as one flat list of numbers, three for each: (1, 2, 0) and (3, 4, 0)
        // become 1, 2, 0, 3, 4, 0. No crossing gives an empty list, not an error.
        std::vector<double> flat;
        for (const cadhost::Point3& p : e.IntersectWith(EntityArg(c, 0), int(c.I(1)))) {
            flat.push_back(p.x);
            flat.push_back(p.y);
            flat.push_back(p.z);
        }
        return Variant::Doubles(flat);
    }
    if (c.Get(u"getboundingbox")) {
        cadhost::Point3 lo, hi;
        // The two corners are sent only if the call succeeds. Without extents it raises, so the
        // client does not take default points for a real box.
        if (!e.GetBoundingBox(lo, hi)) RaiseInvalid("the entity has no extents");
        return Variant(std::vector<Variant>{Value(lo), Value(hi)});
    }
    // Accepted without doing anything, so that a client which calls them does not run into
    // Unknown.
    if (c.Get(u"update") || c.Get(u"highlight")) return {};
    if (c.Get(u"ownerid")) {
        BlockRecord* b = e.OwnerBlock();
        // An entity without an owning block answers an empty value, not an error.
        return b ? Variant(Ref(*b)) : Variant();
    }
    if (c.Is(u"setxdata") || c.Is(u"getxdata")) return XData(e, c);
    return EntityKind(e, c);
}

// The first cast that fits decides the branch, so a class that needs its own branch has to stand
// before any base class of it. TextBase and Dimension work the other way round: they handle what
// their kinds share, then cast again for the rest. A kind without a branch and a name its branch
// does not know both end in Unknown.
Variant AutomationServer::Impl::EntityKind(cadhost::Entity& e, Call& c) {
    if (auto* l = dynamic_cast<Line*>(&e)) {
        PROP(u"startpoint", l->StartPoint, l->SetStartPoint, c.P)
        PROP(u"endpoint", l->EndPoint, l->SetEndPoint, c.P)
        PROP_RO(u"angle", l->Angle())
        PROP_RO(u"length", l->Length())
        PROP_RO(u"delta", l->Delta())
    } else if (auto* a = dynamic_cast<Arc*>(&e)) {
        // An arc is changed through its centre, radius and two angles. Its end points can only be
        // read, so a let of startpoint ends in Unknown here although it works on a line.
        PROP(u"center", a->Center, a->SetCenter, c.P)
        PROP(u"radius", a->Radius, a->SetRadius, c.D)
        PROP(u"startangle", a->StartAngle, a->SetStartAngle, c.D)
        PROP(u"endangle", a->EndAngle, a->SetEndAngle, c.D)
        PROP_RO(u"totalangle", a->TotalAngle())
        PROP_RO(u"arclength", a->ArcLength())
        PROP_RO(u"startpoint", a->StartPoint())
        PROP_RO(u"endpoint", a->EndPoint())
        PROP_RO(u"area", a->Area())
    } else if (auto* ci = dynamic_cast<Circle*>(&e)) {
        PROP(u"center", ci->Center, ci->SetCenter, c.P)
        PROP(u"radius", ci->Radius, ci->SetRadius, c.D)
        PROP(u"diameter", ci->Diameter, ci->SetDiameter, c.D)
        PROP_RO(u"circumference", ci->Circumference())
        PROP_RO(u"area", ci->Area())
    } else if (auto* p = dynamic_cast<LWPolyline*>(&e)) {
        if (c.Get(u"coordinates")) return Variant::Doubles(p->Coordinates());
        if (c.Let(u"coordinates")) {
            p->SetCoordinates(c.Ds(0));
            return {};
        }
        if (c.Get(u"coordinate")) {
            const cadhost::Point3 v = p->Coordinate(int(c.I(0)));
            // A single vertex goes out as x and y only. The height belongs to the whole polyline
            // and has a property of its own, elevation.
            return Variant::Doubles({v.x, v.y});
        }
        if (c.Let(u"coordinate")) {
            // A let with an index has the index at 0 and the value after it at 1. PROP takes the
            // value from 0, so this one is written out by hand.
            p->SetCoordinate(int(c.I(0)), c.P(1));
            return {};
        }
        if (c.Get(u"addvertex")) {
            p->AddVertex(int(c.I(0)), c.P(1));
            return {};
        }
        if (c.Get(u"getbulge")) return p->GetBulge(int(c.I(0)));
        // This is a method with two arguments, not a property let, so it is matched with Get
        // although it changes the polyline.
        if (c.Get(u"setbulge")) {
            p->SetBulge(int(c.I(0)), c.D(1));
            return {};
        }
        PROP(u"closed", p->Closed, p->SetClosed, c.B)
        PROP(u"elevation", p->Elevation, p->SetElevation, c.D)
        PROP(u"constantwidth", p->ConstantWidth, p->SetConstantWidth, c.D)
        PROP_RO(u"length", p->Length())
        PROP_RO(u"area", p->Area())
        PROP_RO(u"numberofvertices", p->NumberOfVertices())
    } else if (auto* t = dynamic_cast<TextBase*>(&e)) {
        PROP(u"textstring", t->TextString, t->SetTextString, c.S)
        PROP(u"insertionpoint", t->InsertionPoint, t->SetInsertionPoint, c.P)
        PROP(u"textalignmentpoint", t->TextAlignmentPoint, t->SetTextAlignmentPoint, c.P)
        PROP(u"alignment", t->Alignment, t->SetAlignment, c.N)
        PROP(u"height", t->Height, t->SetHeight, c.D)
        PROP(u"rotation", t->Rotation, t->SetRotation, c.D)
        PROP(u"stylename", t->StyleName, t->SetStyleName, c.S)
        PROP(u"scalefactor", t->ScaleFactor, t->SetScaleFactor, c.D)
        PROP(u"obliqueangle", t->ObliqueAngle, t->SetObliqueAngle, c.D)
        PROP(u"backward", t->Backward, t->SetBackward, c.B)
        PROP(u"upsidedown", t->UpsideDown, t->SetUpsideDown, c.B)
        if (c.Get(u"textbox")) return TextBox(*t);
        // Attributes have the text members above and add their own. For plain text both casts
        // fail, and a name not matched so far goes on to Unknown.
        if (auto* ar = dynamic_cast<AttributeReference*>(&e)) {
            PROP(u"tagstring", ar->TagString, ar->SetTagString, c.S)
            PROP(u"invisible", ar->Invisible, ar->SetInvisible, c.B)
            PROP(u"constant", ar->Constant, ar->SetConstant, c.B)
        } else if (auto* ad = dynamic_cast<AttributeDefinition*>(&e)) {
            // On a definition constant and invisible can only be read and mode is what can be set,
            // while on a reference each of the two has its own setter.
            PROP(u"tagstring", ad->TagString, ad->SetTagString, c.S)
            PROP(u"promptstring", ad->PromptString, ad->SetPromptString, c.S)
            PROP(u"mode", ad->Mode, ad->SetMode, c.N)
            PROP_RO(u"constant", ad->Constant())
            PROP_RO(u"invisible", ad->Invisible())
        }
    } else if (auto* m = dynamic_cast<MText*>(&e)) {
        PROP(u"textstring", m->TextString, m->SetTextString, c.S)
        PROP(u"insertionpoint", m->InsertionPoint, m->SetInsertionPoint, c.P)
        PROP(u"width", m->Width, m->SetWidth, c.D)
        PROP(u"height", m->Height, m->SetHeight, c.D)
        PROP(u"rotation", m->Rotation, m->SetRotation, c.D)
        PROP(u"attachmentpoint", m->AttachmentPoint, m->SetAttachmentPoint, c.N)
        PROP(u"stylename", m->StyleName, m->SetStyleName, c.S)
    } else if (auto* h = dynamic_cast<Hatch*>(&e)) {
        PROP_RO(u"patterntype", h->PatternType())
        PROP_RO(u"patternname", h->PatternName())
        if (c.Get(u"setpattern")) {
            // Pattern type and name are read one at a time but can only be set together, in this
            // one call.
            h->SetPattern(int(c.I(0)), c.S(1));
            return {};
        }
        PROP(u"patternscale", h->PatternScale, h->SetPatternScale, c.D)
        PROP(u"patternangle", h->PatternAngle, h->SetPatternAngle, c.D)
        PROP(u"patternspace", h->PatternSpace, h->SetPatternSpace, c.D)
        PROP(u"patterndouble", h->PatternDouble, h->SetPatternDouble, c.B)
        PROP(u"associativehatch", h->AssociativeHatch, h->SetAssociativeHatch, c.B)
        if (c.Get(u"appendouterloop")) {
            h->AppendOuterLoop(EntitiesArg(c, 0));
            return {};
        }
        if (c.Get(u"appendinnerloop")) {
            h->AppendInnerLoop(EntitiesArg(c, 0));
            return {};
        }
        PROP_RO(u"numberofloops", h->NumberOfLoops())
        if (c.Get(u"evaluate")) {
            // Evaluation is a call of its own: the branches above that append a loop or set the
            // pattern do not start it.
            h->Evaluate();
            return {};
        }
        PROP_RO(u"area", h->Area())
    } else if (auto* r = dynamic_cast<Region*>(&e)) {
        PROP_RO(u"area", r->Area())
        PROP_RO(u"perimeter", r->Perimeter())
    } else if (auto* ld = dynamic_cast<Leader*>(&e)) {
        if (c.Get(u"coordinates")) return Variant::Doubles(ld->Coordinates());
        if (c.Let(u"coordinates")) {
            ld->SetCoordinates(c.Ds(0));
            return {};
        }
        PROP(u"type", ld->LeaderType, ld->SetLeaderType, c.N)
        if (c.Get(u"annotation")) return RefOrEmpty(ld->Annotation() ? db->Find(ld->Annotation()) : nullptr);
        if (c.Let(u"annotation")) {
            // A reference with id 0 takes the annotation away. The let has a single argument, so
            // Value() and index 0 mean the same one.
            ld->SetAnnotation(c.Value().ToObject().id ? &EntityArg(c, 0) : nullptr);
            return {};
        }
        PROP(u"stylename", ld->StyleName, ld->SetStyleName, c.S)
        PROP(u"arrowheadsize", ld->ArrowheadSize, ld->SetArrowheadSize, c.D)
    } else if (auto* br = dynamic_cast<BlockReference*>(&e)) {
        // The engine takes a block record and not a name, so the setter is a lambda that looks the
        // name up in the document's blocks. The macro puts the argument list right behind it,
        // which calls it on the spot. A comma outside parentheses in its body would split the
        // macro's arguments.
        PROP(
            u"name", br->Name, [&](const QString& n) { br->SetBlock(db->Blocks().Item(n)); }, c.S)
        PROP_RO(u"effectivename", br->EffectiveName())
        PROP(u"insertionpoint", br->InsertionPoint, br->SetInsertionPoint, c.P)
        PROP(u"xscalefactor", br->XScaleFactor, br->SetXScaleFactor, c.D)
        PROP(u"yscalefactor", br->YScaleFactor, br->SetYScaleFactor, c.D)
        PROP(u"zscalefactor", br->ZScaleFactor, br->SetZScaleFactor, c.D)
        PROP(u"rotation", br->Rotation, br->SetRotation, c.D)
        PROP_RO(u"hasattributes", br->HasAttributes())
        if (c.Get(u"getattributes")) {
            std::vector<cadhost::Entity*> list;
            // Copied into a list of Entity pointers for the same reason as the regions in Block.
            for (AttributeReference* at : br->GetAttributes()) list.push_back(at);
            return Entities(list);
        }
    } else if (auto* pt = dynamic_cast<PointEntity*>(&e)) {
        // Here coordinates is one point, not the flat list of numbers that the same name gives on
        // a polyline or leader.
        PROP(u"coordinates", pt->Coordinates, pt->SetCoordinates, c.P)
    } else if (auto* d = dynamic_cast<Dimension*>(&e)) {
        // Where the text stands; setting it moves the text there.
        if (c.Is(u"textposition")) {
            if (c.put) {
                d->MoveText(c.P(0));
                return {};
            }
            const dxf::DimPicture p = dxf::DimensionPicture(*d);
            // The picture is flat and gives x and y only, so z comes from the dimension itself.
            // Plain Point3 is the wire's type here, since the one in cadserver hides cadhost's, so
            // the result needs no conversion.
            return Variant(Point3(p.textX, p.textY, d->TextPosition().z));
        }
        if (c.Get(u"textbox")) {
            const dxf::DimPicture p = dxf::DimensionPicture(*d);
            // Text, middle, height and angle are those of the picture, worked out anew on each
            // call, with a width factor of 1. Five characters 2.5 high give a half width of 5 *
            // 2.5 * 0.45 = 5.625 and a half height of 1.25.
            return TextBox(p.textX, p.textY, p.text, p.textHeight, 1, p.textRotation);
        }
        PROP(u"textoverride", d->TextOverride, d->SetTextOverride, c.S)
        PROP(u"textrotation", d->TextRotation, d->SetTextRotation, c.D)
        PROP(u"stylename", d->StyleName, d->SetStyleName, c.S)
        PROP_RO(u"measurement", d->Measurement())
        PROP_RO(u"textheight", d->TextHeight())
        if (auto* al = dynamic_cast<DimAligned*>(&e)) {
            PROP(u"extline1point", al->ExtLine1Point, al->SetExtLine1Point, c.P)
            PROP(u"extline2point", al->ExtLine2Point, al->SetExtLine2Point, c.P)
        } else if (auto* an = dynamic_cast<DimAngular*>(&e)) {
            PROP(u"anglevertex", an->AngleVertex, an->SetAngleVertex, c.P)
            PROP(u"extline1endpoint", an->ExtLine1EndPoint, an->SetExtLine1EndPoint, c.P)
            PROP(u"extline2endpoint", an->ExtLine2EndPoint, an->SetExtLine2EndPoint, c.P)
        } else if (auto* di = dynamic_cast<DimDiametric*>(&e)) {
            // The points of diametric and radial dimensions can only be read through this
            // interface. Of their own members just the leader length can be set.
            PROP_RO(u"chordpoint", di->ChordPoint())
            PROP_RO(u"farchordpoint", di->FarChordPoint())
            PROP(u"leaderlength", di->LeaderLength, di->SetLeaderLength, c.D)
        } else if (auto* ra = dynamic_cast<DimRadial*>(&e)) {
            PROP_RO(u"center", ra->Center())
            PROP_RO(u"chordpoint", ra->ChordPoint())
            PROP(u"leaderlength", ra->LeaderLength, ra->SetLeaderLength, c.D)
        }
    }
    c.Unknown();
}

} // namespace cadserver
