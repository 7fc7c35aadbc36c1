/*
 * Converts graphs and point tables to record text and back. Writing runs a FieldWriter over a
 * graph and takes the text it collected; reading runs a FieldReader that moves a position through
 * the token list and stores values straight into the caller's graph. Version conditions in the
 * walks decide which blocks a record has, and a field that is not read keeps the value the graph
 * already had. A count outside its array stops the reading, which the walks and the read functions
 * learn through bad(). The type token is not checked here during reading; isGraphRecordType and
 * isTableRecordType serve for that.
 */
#include "document/records.h"

#include <algorithm>
#include <array>
#include <utility>

#include "document/record_writer.h"
#include "model/graph.h"

namespace document {

namespace {

// The records are described once, as a walk over the fields in file order (visitGraphRecord,
// visitTableRecord). The walk is run with a writer, which appends each field's token, or with a
// reader, which takes each field from the next token; so both directions keep the same order.

class FieldWriter {
public:
    // The walks test io.version, so a record is written in the layout of the current version.
    static constexpr int version = kCurrentVersion;
    int32_t frameCount = 0;
    int32_t frameRate = 0;
    RecordWriter out;

    void L(int32_t value) { out.addLong(value); }
    void S(float value) { out.addSingle(value); }
    void P(float value) { out.addPlainSingle(value); }
    void B(bool value) { out.addBoolean(value); }
    // hollow, flagOne, pointSize and plainName write like their plain counterparts. They have
    // names of their own because FieldReader treats these fields differently.
    void hollow(bool value) { out.addBoolean(value); }
    void flagOne(bool value) { out.addBoolean(value); }
    void pointSize(float value) { out.addSingle(value); }
    void T(const std::string& value) { out.addExpression(value); }
    void N(const std::string& value) { out.addMarkedText(value); }
    void plainName(const std::string& value) { out.addMarkedText(value); }
    // The frame values come from the writer and not from the graph, so they must be set before the
    // walk starts.
    void frames() {
        out.addLong(frameCount);
        out.addLong(frameRate);
    }
    // A count is written clamped to its array, and the elements follow for that many positions.
    int32_t count(int32_t value, int32_t most) {
        // The loops in the walks run to the returned n and not to the graph's own field, so the
        // written count and the number of elements agree. A value of -3 is written as 0 with no
        // elements, and the graph itself stays unchanged.
        const int32_t n = std::clamp(value, 0, most);
        out.addLong(n);
        return n;
    }
    // Writing cannot fail on a count, so the early returns in the shared walks are not taken.
    bool bad() const { return false; }
};

// Takes fields from the token list, to which it keeps a reference, so the list must outlive the
// reader. Once reading has stopped, the field methods do nothing and the remaining fields keep
// their values, which lets the walk go on without a check after each field.
class FieldReader {
public:
    FieldReader(const TokenList& tokens, std::size_t position, int version, bool pasted = false)
        : position(position), version(version), pasted(pasted), tokens_(tokens) {}

    std::size_t position;
    const int version;
    // A record pasted from the clipboard: a plain name token is the whole name, the point size and
    // hollow flag take any number, and reading stops at the end of the token array.
    const bool pasted;
    // Stays empty unless the walk reaches frames() and both of its tokens could be taken.
    std::optional<std::pair<int32_t, int32_t>> animation;

    void L(int32_t& value) {
        if (const std::string* t = next()) value = readLong(*t);
    }
    void S(float& value) {
        if (const std::string* t = next()) value = readSingle(*t);
    }
    void P(float& value) { S(value); }
    void B(bool& value) {
        if (const std::string* t = next()) value = readBoolean(*t);
    }
    void hollow(bool& value) {
        // From a file the token must be a Boolean text; in a pasted record any number other than 0
        // means hollow.
        if (!pasted) return B(value);
        if (const std::string* t = next()) value = leadingNumber(*t) != 0.0;
    }
    void flagOne(bool& value) {
        if (const std::string* t = next()) value = readBooleanOne(*t);
    }
    // A point size is a whole size 1..9 in a file; any other token leaves the graph's size as it is.
    void pointSize(float& value) {
        const std::string* token = next();
        if (!token) return;
        if (pasted) {
            value = readSingle(*token);
        } else if (token->size() == 1 && (*token)[0] >= '1' && (*token)[0] <= '9') {
            value = static_cast<float>((*token)[0] - '0');
        }
    }
    void T(std::string& value) {
        if (const std::string* t = next()) value = expressionFromToken(*t);
    }
    void N(std::string& value) {
        // This method looks at the token directly and not through next(), so it has to test for a
        // stopped reader itself.
        if (stopped()) return;
        const std::string& first = tokens_.at(position);
        if (pasted && (first.empty() || first.front() != '@')) {
            plainName(value);
            return;
        }
        const MarkedText marked = readMarkedText(tokens_, position);
        // A name that was not set leaves the field alone, but the position still moves to where
        // the helper says the name ends.
        if (marked.set) value = marked.text;
        position = marked.next;
    }
    void plainName(std::string& value) {
        if (const std::string* t = next()) value = *t;
    }
    void frames() {
        const std::string* count = next();
        const std::string* rate = next();
        if (count && rate) animation = {readLong(*count), readLong(*rate)};
    }
    // A count outside its array makes the record malformed; no element is read then. A pasted
    // record keeps the elements that fit, with the count cut to them, and ends after them.
    int32_t count(int32_t& value, int32_t most) {
        L(value);
        if (stopped()) return 0;
        if (value < 0 || value > most) {
            if (pasted) {
                value = std::clamp(value, 0, most);
                stopAfter_ = true;
                return value;
            }
            bad_ = true;
            return 0;
        }
        return value;
    }
    // stopAfter_ counts here but not in stopped(): next() must still deliver the elements of a cut
    // list, and the walk then leaves at its next bad() check.
    bool bad() const { return stopped() || stopAfter_; }

private:
    bool stopped() const { return bad_ || ended_; }
    // The next token, or nothing once the reading has stopped.
    const std::string* next() {
        if (stopped()) return nullptr;
        // The limit is tested before the token is accessed, and ended_ makes the later calls
        // return at once.
        if (pasted && position >= kPasteTokenLimit) {
            ended_ = true;
            return nullptr;
        }
        return &tokens_.at(position++);
    }
    // A reference, not a copy.
    const TokenList& tokens_;
    bool bad_ = false;
    bool ended_ = false;
    bool stopAfter_ = false;
};

// The graph record, field by field. `G` is `const Graph` for writing and `Graph` for reading.
template <class Io, class G>
void visitGraphRecord(Io& io, G& g) {
    // The order of the calls is the file format for both directions. A new field needs a version
    // condition, or records already written would be read one token out of step from there on.
    io.L(g.GraphType);
    io.L(g.ID);
    if (io.version >= 7) {
        io.N(g.NameS);
    } else {
        io.plainName(g.NameS);
    }
    io.L(g.CoordType);
    io.T(g.ExpressX);
    io.T(g.ExpressY);
    io.T(g.ExpressZ);
    io.L(g.StepU);
    io.L(g.StepV);
    io.S(g.MinU);
    io.S(g.MaxU);
    io.S(g.MinV);
    io.S(g.MaxV);
    io.L(g.FillStyle);
    io.L(g.FirstColor);
    io.L(g.SecondColor);
    io.L(g.LineColor);
    io.L(g.LineWidth);
    io.L(g.Material);
    io.L(g.Show);
    io.L(g.Smoothness);
    io.L(g.PointColor);
    io.pointSize(g.PointSize);
    io.hollow(g.PointHollow);
    io.B(g.Animation);
    // When reading, this tests the flag stored by the line above, so the flag has to come before
    // the fields that depend on it.
    if (g.Animation) {
        io.S(g.MinT);
        io.S(g.MaxT);
        io.frames();
    }
    io.L(g.FunForm);

    // Older records lack this block, and reading them leaves these fields as the caller set them
    // up.
    if (io.version >= 4) {
        io.B(g.Show2DCurve);
        io.B(g.ShowInverse);
        io.L(g.InvColor);
        io.L(g.InvWidth);
        io.B(g.ShowDev);
        io.L(g.DevColor);
        io.L(g.DevWidth);
        io.B(g.ShowInt);
        io.L(g.IntColor);
        io.S(g.IntFrom);
        io.S(g.IntTo);
        io.B(g.ShowMax);
        io.L(g.MaxColor);
        io.L(g.MaxSize);
        io.L(g.MaxSymbol);
        io.B(g.ShowMin);
        io.L(g.MinColor);
        io.L(g.MinSize);
        io.L(g.MinSymbol);
        io.B(g.ShowGuai);
        io.L(g.GuaiColor);
        io.L(g.GuaiSize);
        io.L(g.GuaiSymbol);
        io.B(g.ShowJO);
        io.L(g.JOColor);
        io.L(g.JOWidth);
        io.B(g.ShowRoot);
        io.L(g.RootColor);
        io.L(g.RootSize);
        io.L(g.RootSymbol);
        io.B(g.ShowCurv);
        io.L(g.CurvColor);
        io.L(g.CurvWidth);
        // Curvature, tangent-line and normal-line positions are used from index 1.
        for (int32_t i = 1, n = io.count(g.CurvNum, kMaxAnalysisCount); i <= n; ++i) io.S(g.CurvX.at(i));
        // After a bad count the place of the following fields is unknown, so the walk ends here
        // instead of reading shifted values.
        if (io.bad()) return;
        io.B(g.ShowLen);
        io.S(g.LenFrom);
        io.S(g.LenTo);
        io.B(g.ShowQie);
        io.L(g.QieColor);
        io.L(g.QieWidth);
        for (int32_t i = 1, n = io.count(g.QieNum, kMaxAnalysisCount); i <= n; ++i) io.S(g.QieX.at(i));
        if (io.bad()) return;
        io.B(g.ShowNml);
        io.L(g.NmlColor);
        io.L(g.NmlWidth);
        for (int32_t i = 1, n = io.count(g.NmlNum, kMaxAnalysisCount); i <= n; ++i) io.S(g.NmlX.at(i));
        if (io.bad()) return;
        io.B(g.ShowStep);
        io.L(g.StepColor);
        io.L(g.StepWidth);
        io.B(g.ShowStem);
        io.L(g.StemHeadColor);
        io.L(g.StemHeadSize);
        io.L(g.StemHeadSymbol);
        io.L(g.StemBodyColor);
        io.L(g.StemBodyWidth);
        io.T(g.Exp2);
        io.L(g.Color2);
        io.L(g.Width2);
        io.B(g.ShowInter);
        io.L(g.InterColor);
        io.L(g.InterSize);
        io.L(g.InterSymbol);
        io.B(g.ShowArea);
        io.L(g.AreaColor);
    }

    if (io.version >= 5) {
        io.B(g.ShowSurface);
        io.B(g.ShowSurPX);
        io.B(g.ShowSurPY);
        io.B(g.ShowTangent);
        // The coordinates are stored in pairs, x then y for each point, so two points take four
        // tokens after the count.
        for (int32_t i = 1, n = io.count(g.TangentNum, kMaxAnalysisCount); i <= n; ++i) {
            io.S(g.TangentX.at(i));
            io.S(g.TangentY.at(i));
        }
        if (io.bad()) return;
        io.B(g.ShowNormal);
        for (int32_t i = 1, n = io.count(g.NormalNum, kMaxAnalysisCount); i <= n; ++i) {
            io.S(g.NormalX.at(i));
            io.S(g.NormalY.at(i));
        }
        if (io.bad()) return;
        io.S(g.VecBeginX);
        io.S(g.VecBeginY);
        io.S(g.VecBeginZ);
        io.S(g.VecEndX);
        io.S(g.VecEndY);
        io.S(g.VecEndZ);
        io.B(g.ShowVecBegin);
        io.B(g.ShowVecEnd);
        io.L(g.VecColor);
        io.L(g.VecWidth);
        io.B(g.ShowVecPrj);
        io.B(g.ShowVecB);
        io.L(g.VecOperation);
        io.S(g.VecConstant);
        io.S(g.VecDX);
        io.S(g.VecDY);
        io.S(g.VecDZ);
        io.S(g.VecDX2);
        io.S(g.VecDY2);
        io.S(g.VecDZ2);
    }

    if (io.version >= 6) {
        io.S(g.LimitX0);
        io.L(g.LimitDir);
        io.B(g.LimitShowP);
        io.B(g.LimitShowL);
        io.L(g.SeriesN1);
        io.L(g.SeriesN2);
        io.L(g.SeriesColor);
        io.L(g.SeriesWidth);
        io.S(g.SeriesA0);
    }

    if (io.version >= 7) {
        // flagOne reads through readBooleanOne and not readBoolean, so these two flags follow that
        // function's rule.
        io.flagOne(g.ShowTex);
        io.L(g.TexMode);
        io.flagOne(g.ShowTrans);
        io.S(g.TransAlpha);
        io.N(g.TexName);
    }

    // These four fields have no version condition: they follow directly on the last block that the
    // record's version has.
    io.B(g.ShowContour);
    io.B(g.ShowVector);
    io.B(g.ShowColormap);
    io.L(g.ContourLevel);

    if (io.version >= 8) {
        io.N(g.ColorName);
        // Colour stops are used from index 0.
        for (int32_t i = 0, n = io.count(g.ColorNum, kMaxColorStops); i < n; ++i) {
            io.S(g.ColorPos.at(i));
            io.L(g.ColorR.at(i));
            io.L(g.ColorG.at(i));
            io.L(g.ColorB.at(i));
        }
        if (io.bad()) return;
    }

    // P differs from S only in writing: a value that is not finite becomes "0" here, where S would
    // leave an empty token.
    io.P(g.MinW);
    io.P(g.MaxW);
    io.L(g.StepW);
    io.P(g.RotStart);
    io.P(g.RotEnd);
    io.P(g.ExtrudElong);
    io.P(g.ExtrudZ);
    io.L(g.CoordPlane);
    io.B(g.ODEShowSlopeField);
    io.B(g.ODEShowIsoclines);
    // Initial points are used from index 0, unlike the analysis positions above that start at 1.
    for (int32_t i = 0, n = io.count(g.ODEInitNum, kMaxODEInitCount); i < n; ++i) {
        io.S(g.ODEInitX.at(i));
        io.S(g.ODEInitY.at(i));
    }
    if (io.bad()) return;
    io.L(g.ODEColor);
    io.L(g.ODEWidth);
    io.L(g.ODEIsoColor);
    io.L(g.ODEIsoWidth);
    // The limits are expression texts, so they go through T and not through a number method.
    io.T(g.IntMin1);
    io.T(g.IntMax1);
    io.T(g.IntMin2);
    io.T(g.IntMax2);
    io.B(g.IntShowSur);
    io.B(g.IntShowBar);
    io.T(g.IntExpMin1);
    io.T(g.IntExpMax1);
    io.T(g.IntExpMin2);
    io.T(g.IntExpMax2);
    io.L(g.CoordDir);
    io.P(g.ClipMinX);
    io.P(g.ClipMaxX);
    io.P(g.ClipMinY);
    io.P(g.ClipMaxY);
    io.P(g.ClipMinZ);
    io.P(g.ClipMaxZ);
    io.B(g.Clip);
}

// The parts of the table record around its point grid.
template <class Io, class G>
void visitTableHead(Io& io, G& g) {
    // The head stops before the grid, because the two step counts that follow have to be checked
    // before a point is touched.
    io.L(g.GraphType);
    io.L(g.ID);
    if (io.version >= 7) {
        io.N(g.NameS);
    } else {
        io.plainName(g.NameS);
    }
    io.L(g.LineColor);
    io.L(g.LineWidth);
    io.L(g.FillStyle);
    io.L(g.FirstColor);
    io.L(g.SecondColor);
    io.L(g.Material);
    io.L(g.Show);
    io.L(g.Smoothness);
}

template <class Io, class G>
void visitTableTail(Io& io, G& g) {
    // Comes after the last grid point, so it is in step only when the grid was read with the same
    // counts it was written with.
    if (io.version >= 4) {
        io.B(g.Show2DLine);
        io.B(g.Show2DScatter);
        io.B(g.ShowSmoothCurve);
        io.L(g.ScatterSize);
        io.L(g.ScatterColor);
        io.L(g.SmoothCurveColor);
        io.L(g.SmoothCurveWidth);
        io.L(g.Symbol);
    }
    if (io.version >= 8) {
        io.N(g.ColorName);
        // Positions use P here and S in the graph record, which makes a difference only for values
        // that are not finite. The loop ends the walk, so no bad() check follows; readTableRecord
        // makes it.
        for (int32_t i = 0, n = io.count(g.ColorNum, kMaxColorStops); i < n; ++i) {
            io.P(g.ColorPos.at(i));
            io.L(g.ColorR.at(i));
            io.L(g.ColorG.at(i));
            io.L(g.ColorB.at(i));
        }
    }
}

// Types 4, 5 and 6 are left out because they use the table record, which has a different layout.
constexpr std::array<int, 25> kGraphRecordTypes = {0,  1,  2,  3,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                                   20, 21, 22, 23, 31, 32, 36, 37, 38, 45, 46, 47};

}  // namespace

bool isGraphRecordType(const std::string& token) {
    // The exact text must match, so "07" or "7.0" is not a graph type.
    for (int type : kGraphRecordTypes)
        if (token == std::to_string(type)) return true;
    return false;
}

bool isTableRecordType(const std::string& token) {
    return token == "4" || token == "5" || token == "6";
}

std::string saveGraphRecord(const Graph& graph, int32_t animationFrameCount, int32_t animationFrameRate) {
    FieldWriter writer;
    writer.frameCount = animationFrameCount;
    writer.frameRate = animationFrameRate;
    visitGraphRecord(writer, graph);
    return writer.out.take();
}

// Writes the head, the two step counts, the grid and the tail, in the order readTableRecord takes
// them.
std::string saveTableRecord(Graph& graph) {
    FieldWriter writer;
    visitTableHead(writer, std::as_const(graph));
    const int32_t stepU = writer.count(graph.StepU, kMaxTableStep);
    const int32_t stepV = writer.count(graph.StepV, kMaxTableStep);
    // Both bounds are included, as steps count intervals and not points. Steps of 2 and 1 give 3 *
    // 2 = 6 points, or 18 tokens, with v running fastest. Steps of 0 still give one point.
    for (int32_t u = 0; u <= stepU; ++u) {
        for (int32_t v = 0; v <= stepV; ++v) {
            const auto point = graph.VertTab3D.get(u, v);
            writer.S(point->x);
            writer.S(point->y);
            writer.S(point->z);
        }
    }
    visitTableTail(writer, std::as_const(graph));
    return writer.out.take();
}

std::optional<RecordReadResult> readGraphRecord(const TokenList& tokens, std::size_t position, int version,
                                                Graph& graph) {
    FieldReader reader(tokens, position, version);
    visitGraphRecord(reader, graph);
    // On an empty result the graph already holds the fields read before the bad count, so the
    // caller should not use it as a complete graph.
    if (reader.bad()) return std::nullopt;
    return RecordReadResult{reader.position, reader.animation};
}

// Has no failure result: where the reading stops early, the fields taken so far stay in the graph,
// and the returned position is the place where it stopped.
std::size_t readPastedGraphRecord(const TokenList& tokens, std::size_t position, Graph& graph) {
    FieldReader reader(tokens, position, kCurrentVersion, true);
    visitGraphRecord(reader, graph);
    return reader.position;
}

std::optional<RecordReadResult> readTableRecord(const TokenList& tokens, std::size_t position, int version,
                                                Graph& graph, bool pasted) {
    FieldReader reader(tokens, position, version, pasted);
    visitTableHead(reader, graph);
    const int32_t stepU = reader.count(graph.StepU, kMaxTableStep);
    const int32_t stepV = reader.count(graph.StepV, kMaxTableStep);
    // A step outside the table would make the loops below run past the grid, so the reading ends
    // before them. This holds for a pasted table too: its step is cut to fit, but bad() is true
    // and the record is refused, unlike a pasted graph.
    if (reader.bad()) return std::nullopt;
    for (int32_t u = 0; u <= stepU; ++u) {
        for (int32_t v = 0; v <= stepV; ++v) {
            const auto point = graph.VertTab3D.get(u, v);
            reader.S(point->x);
            reader.S(point->y);
            reader.S(point->z);
        }
    }
    visitTableTail(reader, graph);
    // Catches a bad count of colour stops in the tail and, for a pasted table, a reading that ran
    // into the token limit.
    if (reader.bad()) return std::nullopt;
    // A table record has no frame fields, so its animation part is empty.
    return RecordReadResult{reader.position, std::nullopt};
}

}  // namespace document
