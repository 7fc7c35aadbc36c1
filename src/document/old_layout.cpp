/*
 * Reads records of the older layout into Graph objects and builds the list captions for such
 * graphs. readOldLayoutRecords leaves the loop over the records to readCountedRecords and supplies
 * two callbacks: one turns the tokens at a position into a graph, the other finds where the
 * coordinate-system record ends. The layout has no field names, so each reader takes tokens
 * strictly in file order and returns the position after its record, where the next one starts.
 * Captions are built separately from the finished graph, with the family word carried from call to
 * call by the caller.
 */
#include "document/old_layout.h"

#include <array>
#include <memory>
#include <utility>

#include "document/captions.h"
#include "document/document_file.h"
#include "model/axes.h"
#include "model/graph.h"

namespace document {

namespace {

// Types 4, 5 and 6 are absent, so a table type is refused like any unknown number.
constexpr std::array<int, 16> kOldGraphTypes = {0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 45, 46, 47};

// Coordinate texts of a plane graph: "x=" Y sep "y=" Z, or the polar a/r pair.
std::string planeCoordinates(const Graph& g, const char* separator) {
    // Plane graphs keep their texts in ExpressY and ExpressZ, not in ExpressX. Any CoordType other
    // than 1 is taken as polar, so callers check for 1 or 2 first.
    if (g.CoordType == 1) return "x=" + g.ExpressY + separator + "y=" + g.ExpressZ;
    return "a=" + g.ExpressY + separator + "r=" + g.ExpressZ;
}

// Coordinate texts of a space graph for CoordType 3 (cartesian), 4 (cylindrical), 5 (spherical).
std::string spaceCoordinates(const Graph& g, const char* separator) {
    switch (g.CoordType) {
        case 3: return "x=" + g.ExpressX + separator + "y=" + g.ExpressY + separator + "z=" + g.ExpressZ;
        case 4: return "a=" + g.ExpressX + separator + "r=" + g.ExpressY + separator + "z=" + g.ExpressZ;
        default: return "a=" + g.ExpressX + separator + "b=" + g.ExpressY + separator + "r=" + g.ExpressZ;
    }
}

}  // namespace

bool isOldGraphRecordType(const std::string& token) {
    // Comparing texts instead of parsed numbers keeps a token such as "07" from passing as type 7.
    for (int type : kOldGraphTypes)
        if (token == std::to_string(type)) return true;
    return false;
}

// Each lambda takes one token through next, which moves p on, so the order of the calls below is
// the file format. A still graph takes 29 tokens; an animated one takes 33, because MinT, MaxT,
// the frame count and the frame rate are inserted after the Animation flag.
OldRecordRead readOldGraphRecord(const TokenList& tokens, std::size_t p, Graph& g) {
    g.FunForm = 3;
    g.Show2DCurve = true;
    auto next = [&]() -> const std::string& { return tokens.at(p++); };
    auto number = [&](int32_t& field) { field = readLong(next()); };
    auto single = [&](float& field) { field = readSingle(next()); };
    auto flag = [&](bool& field) { field = readBoolean(next()); };

    number(g.GraphType);
    number(g.ID);
    g.NameS = next();  // one plain token; "@" is no mark here
    number(g.CoordType);
    g.ExpressX = expressionFromToken(next());
    g.ExpressY = expressionFromToken(next());
    g.ExpressZ = expressionFromToken(next());
    number(g.StepU);
    number(g.StepV);
    single(g.MinU);
    single(g.MaxU);
    single(g.MinV);
    single(g.MaxV);
    // The order of this list is the order in the file; moving an entry would put values into the
    // wrong fields.
    for (int32_t* field : {&g.FillStyle, &g.FirstColor, &g.SecondColor, &g.LineColor, &g.LineWidth,
                           &g.Material, &g.Show, &g.Smoothness, &g.PointColor})
        number(*field);
    // A point size is a whole size 1..9; any other token leaves the default size.
    const std::string& size = next();
    if (size.size() == 1 && size[0] >= '1' && size[0] <= '9') g.PointSize = static_cast<float>(size[0] - '0');
    flag(g.PointHollow);
    flag(g.Animation);

    OldRecordRead result;
    // The flag just read decides whether four more tokens belong to the record. The frame values
    // go into the result and not into the graph, so the caller decides what to do with them.
    if (g.Animation) {
        single(g.MinT);
        single(g.MaxT);
        result.animated = true;
        result.frameCount = readLong(next());
        result.frameRate = readLong(next());
    }
    flag(g.ShowContour);
    flag(g.ShowVector);
    flag(g.ShowColormap);
    number(g.ContourLevel);
    result.next = p;
    return result;
}

// A visible record takes 28 tokens, the Show flag and 27 fields, so one starting at position 100
// ends at 128. A hidden one ends at 101.
std::size_t readOldAxesRecord(const TokenList& tokens, std::size_t p, Axes& a) {
    a.Show = readBoolean(tokens.at(p++));
    if (!a.Show) return p;
    for (bool* field : {&a.ShowXYPanel, &a.ShowXZPanel, &a.ShowYZPanel, &a.ShowXYXGrid, &a.ShowXYYGrid,
                        &a.ShowXZXGrid, &a.ShowXZZGrid, &a.ShowYZYGrid, &a.ShowYZZGrid})
        *field = readBoolean(tokens.at(p++));
    for (int32_t* field : {&a.LabelNumX, &a.LabelNumY, &a.LabelNumZ}) *field = readLong(tokens.at(p++));
    for (std::string* field : {&a.TitleX, &a.TitleY, &a.TitleZ}) *field = tokens.at(p++);
    for (int32_t* field :
         {&a.XYPanelColor, &a.XZPanelColor, &a.YZPanelColor, &a.XYGridColor, &a.XZGridColor, &a.YZGridColor,
          &a.XYPanelMaterial, &a.XZPanelMaterial, &a.YZPanelMaterial, &a.AxisColor, &a.AxisWidth})
        *field = readLong(tokens.at(p++));
    a.BetterFonts = readBoolean(tokens.at(p++));
    return p;
}

// The document kind chooses the rules first, then the graph type and the coordinate system choose
// the wording.
std::string oldLayoutCaption(const Graph& g, int32_t kind, std::string& familyWord) {
    const bool plane = g.CoordType == 1 || g.CoordType == 2;
    const bool space = g.CoordType >= 3 && g.CoordType <= 5;
    if (kind == 1 || kind == 2) {
        if (!plane) return fallbackCaption(g);
        if (kind == 1 && g.GraphType == 0) return "二维曲线  " + planeCoordinates(g, ",");
        if (kind == 1 && g.GraphType == 9) return "二维曲线动画  " + planeCoordinates(g, ",");
        if (kind == 2 && g.GraphType == 3) return "二维半带形图  " + planeCoordinates(g, ", ");
        if (kind == 2 && g.GraphType == 10)
            return g.CoordType == 1 ? "二维半带形图动画  " + planeCoordinates(g, ",")
                                    : "二维半带形图动画  " + planeCoordinates(g, ", ");
        if (g.GraphType == 7) return "点  " + planeCoordinates(g, ", ");
        if (g.GraphType == 8) return "点动画  " + planeCoordinates(g, ", ");
        return fallbackCaption(g);
    }
    if (kind == 3) {
        // The word is updated before the coordinate check, so a graph that ends with the fallback
        // caption still changes it for later graphs. Example: type 2 sets "三维曲面  ", and a
        // following type 3 graph in space coordinates is captioned with it too.
        switch (g.GraphType) {
            case 1: familyWord = "三维曲线  "; break;
            case 2: familyWord = "三维曲面  "; break;
            case 11: familyWord = "三维曲线动画  "; break;
            case 12: familyWord = "三维曲面动画  "; break;
            default: break;
        }
        if (!space) return fallbackCaption(g);
        if (g.GraphType == 7) return "点  " + spaceCoordinates(g, ", ");
        if (g.GraphType == 8) return "点动画  " + spaceCoordinates(g, ", ");
        return familyWord + spaceCoordinates(g, ",");
    }
    // These captions show x, y and z whatever the CoordType is.
    if (kind == 7) {
        const std::string coordinates = "x=" + g.ExpressX + ", y=" + g.ExpressY + ", z=" + g.ExpressZ;
        if (g.GraphType == 13) return "色谱图  " + coordinates;
        if (g.GraphType == 14) return "等值线图 Plot  " + coordinates;
        if (g.GraphType == 15) return "矢量图  " + coordinates;
    }
    return fallbackCaption(g);
}

DocumentRecords readOldLayoutRecords(const TokenList& tokens, bool cutShort) {
    // An empty result tells readCountedRecords that the type token is not accepted, before a graph
    // is created.
    const auto readRecord = [&](std::size_t position) -> std::optional<RecordRead> {
        if (!isOldGraphRecordType(tokens.at(position))) return std::nullopt;
        auto graph = std::make_shared<Graph>();
        const OldRecordRead read = readOldGraphRecord(tokens, position, *graph);
        RecordRead whole{{graph, false, std::nullopt}, read.next};
        if (read.animated) whole.graph.animation = std::make_pair(read.frameCount, read.frameRate);
        return whole;
    };
    const auto axesEnd = [&](std::size_t position) {
        // The length depends on the Show flag, so the record has to be read to find its end. The
        // scratch object takes the values, and no real axes change.
        Axes scratch;
        return readOldAxesRecord(tokens, position, scratch);
    };
    return readCountedRecords(tokens, readRecord, axesEnd, false, cutShort);
}

}  // namespace document
