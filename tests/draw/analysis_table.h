#pragma once
// Harness of the table tests of the analysis: each row of a table names a case as the user enters it
// (a 2D function, two curves to intersect, a vector, a vector operation, or a calculator input), the
// harness fills the dialog's model with it, applies the model to a graph, samples and draws the graph
// with the recording OpenGL backend and reads the result box, then checks each value the row expects
// against what was printed.
//
// A row: the case line, then TAB-separated checks KEY=VALUES[~RTOL/ATOL[/ATOLY]][!ALT].
// The case line (fields split at '|'):
//   fn|cart/polar|exp/par|expr1|expr2|min|max|steps|opts  a 2D function (exp: y=expr2 or r=expr2;
//                                                         par: x=expr1, y=expr2 or a=expr1, r=expr2)
//   ip|-|-|curve2|curve1|xmin|xmax|steps|opts             two explicit curves, their intersections
//   vec|bx,by,bz|ex,ey,ez                                  a vector from its begin to its end
//   vop|item|dx,dy,dz|dx2,dy2,dz2|constant                 a vector operation (item 0 add .. 4 cross)
//   calc|typed text                                        the calculator's compute command
// opts (comma list): int=a:b (integral), len=a:b (arc length), qie=p;q (tangents), nml=p (normals),
// curv=p (curvature), max, min, guai (inflections), root, y=a:b (the y range, default -1000:1000),
// noarea (intersections without the area), t=tmin:tmax:frames:frame (a 2D function animated in t
// over frames 0..frames, as the animation command makes it; the analysis of frame `frame` is read).
//
// VALUES is a ';' list of items, each a number or numbers joined by ':' (a point x:y, a vector
// x:y:z), or "none". V stands for a vertical direction: a printed slope of magnitude 1e5 or more. A
// value agrees when |printed - expected| <= max(ATOL, RTOL * |expected|); the default is RTOL = ATOL =
// 1e-6 (seven printed digits). ATOLY, when given, is the absolute tolerance of the second number of
// each item (the y of a point). ALT is an accepted alternative value (it takes the main tolerance
// unless it names its own).
// Point lists (roots, maxima, minima, inflections, points) must hold every expected point and nothing
// else, each exactly once; an expected item with fewer numbers than printed compares only those (an x
// alone). Per-position lists (slopes, curvature, positions, ...) agree in order. The other keys:
// area, length, iarea (area between curves), vlen, vdot, vangle, vconst: the first value printed;
// novalue=TEXT: the text is printed and no area value; header=LINE: a line of the box; has=TEXT: a
// line holds TEXT; msg=TEXT / msgtitle=TITLE: a message box with that text / title; npoints=N;
// nosentinel: the marker of a missing value (.12345) never shows; notanpos: no tangent or normal
// position line; calculator: text=RESULT (as shown), value=NUMBER|none|cleared|said|msg:TEXT|any,
// expr=TEXT (the cleaned expression), kept (no value shown).

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/curve_plot_model.h"
#include "dialogs/function_2d_model.h"
#include "dialogs/vector_model.h"
#include "draw_fixture.h"
#include "expr/calculator.h"
#include "scene/scene_scale.h"

namespace analysis_table {

inline std::vector<std::string> split(const std::string& s, char c) {
    std::vector<std::string> out(1);
    for (char ch : s) {
        if (ch == c)
            out.emplace_back();
        else
            out.back() += ch;
    }
    return out;
}

inline std::vector<std::string> textLines(const std::string& text) {
    return split(text, '\n');
}

/// What one case shows: the result box (lines joined by '\n'), the message boxes, and for the
/// calculator its cleaned expression and its result.
struct Outcome {
    std::string text;
    std::vector<platform::Message> messages;
    bool calculator = false;
    std::optional<std::string> expression;
    std::string result;
};

inline std::string option(const std::string& opts, const std::string& key, const std::string& otherwise) {
    for (const auto& o : split(opts, ',')) {
        auto kv = split(o, '=');
        if (kv[0] == key) return kv.size() > 1 ? kv[1] : "";
    }
    return otherwise;
}

inline void addPositions(dialogs::PositionList& list, const std::string& v) {
    for (const auto& p : split(v, ';')) {
        list.entry = p;
        list.add();
    }
}

inline void setBoxes(dialogs::CoordinateBoxes& b, const std::string& v) {
    auto c = split(v, ',');
    for (size_t i = 0; i < 3 && i < c.size(); ++i) b[i] = dialogs::FloatField(c[i]);
}

/// Fills the dialog model of the case's kind, applies it to a new graph, samples and draws the graph
/// as the document shows it, and returns the result box and the messages.
inline Outcome runCase(const std::string& line, platform::ScopedMessageRecorder& messages) {
    runtime() = RuntimeSettings{};
    resetSharedObjects();
    ShowEvalErrors = false;
    ResultBox().setText("");
    messages.clear();
    Outcome out;
    const auto f = split(line, '|');
    const std::string& kind = f[0];
    if (kind == "calc") {
        const CalculatorOutcome c = computeCalculatorExpression(line.substr(5));
        out.calculator = true;
        out.expression = c.expressionText;
        out.result = c.resultText;
        out.messages = messages.messages();
        return out;
    }
    auto g = std::make_shared<Graph>();
    int32_t frame = 0;
    if (kind == "vec") {
        dialogs::VectorDialogModel m;
        setBoxes(m.begin, f.at(1));
        setBoxes(m.end, f.at(2));
        m.apply(*g);
    } else if (kind == "vop") {
        dialogs::VectorOperationDialogModel m;
        m.chooseOperation(std::stoi(f.at(1)));
        setBoxes(m.vector1, f.at(2));
        setBoxes(m.vector2, f.at(3));
        if (f.size() > 4) m.constant = dialogs::FloatField(f[4]);
        m.apply(*g);
    } else if (kind == "ip") {
        dialogs::IntersectionDialogModel m;
        m.curve1 = f.at(4);
        m.curve2 = f.at(3);
        m.xMin = dialogs::FloatField(f.at(5));
        m.xMax = dialogs::FloatField(f.at(6));
        m.xSteps = f.at(7);
        const std::string opts = f.size() > 8 ? f[8] : "";
        const auto y = split(option(opts, "y", "-1000:1000"), ':');
        m.yMin = dialogs::FloatField(y.at(0));
        m.yMax = dialogs::FloatField(y.at(1));
        if (option(opts, "noarea", "-") != "-") m.showArea = false;
        m.apply(*g);
    } else {
        dialogs::Function2DDialogModel m;
        const std::string opts = f.size() > 8 ? f[8] : "";
        const auto animation = split(option(opts, "t", ""), ':');
        const bool animated = animation.size() == 4;
        const bool polar = f.at(1) == "polar";
        if (animated) {
            runtime().AnimationFrameCount = std::stoi(animation[2]);
            frame = std::stoi(animation[3]);
        }
        using dialogs::Function2DCaller;
        m.prepare(animated ? (polar ? Function2DCaller::AnimationPolar : Function2DCaller::AnimationCartesian)
                           : (polar ? Function2DCaller::Polar : Function2DCaller::Cartesian),
                  runtime().AnimationFrameCount);
        if (animated) {
            m.tMin = dialogs::FloatField(animation[0]);
            m.tMax = dialogs::FloatField(animation[1]);
        }
        const bool parametric = f.at(2) == "par";
        m.chooseForm(parametric ? dialogs::kParametricForm : dialogs::kExplicitForm);
        if (parametric) {
            m.expression1 = f.at(3);
            m.expression2 = f.at(4);
        } else {
            m.expression1 = f.at(4);
        }
        m.range1Min = dialogs::FloatField(f.at(5));
        m.range1Max = dialogs::FloatField(f.at(6));
        m.range1Steps = f.at(7);
        const auto y = split(option(opts, "y", "-1000:1000"), ':');
        m.range2Min = dialogs::FloatField(y.at(0));
        m.range2Max = dialogs::FloatField(y.at(1));
        auto& a = m.analysis;
        for (const auto& o : split(opts, ',')) {
            const auto kv = split(o, '=');
            const std::string& k = kv[0];
            const std::string v = kv.size() > 1 ? kv[1] : "";
            if (k == "int" || k == "len") {
                const auto ab = split(v, ':');
                (k == "int" ? a.showIntegral : a.showArcLength) = true;
                (k == "int" ? a.integralFrom : a.arcFrom) = dialogs::FloatField(ab.at(0));
                (k == "int" ? a.integralTo : a.arcTo) = dialogs::FloatField(ab.at(1));
            }
            if (k == "qie") {
                a.tangents.show = true;
                addPositions(a.tangentPositions, v);
            }
            if (k == "nml") {
                a.normals.show = true;
                addPositions(a.normalPositions, v);
            }
            if (k == "curv") {
                a.curvature.show = true;
                addPositions(a.curvaturePositions, v);
            }
            if (k == "max") a.maxima.show = true;
            if (k == "min") a.minima.show = true;
            if (k == "guai") a.inflections.show = true;
            if (k == "root") a.roots.show = true;
        }
        m.apply(*g);
    }
    g->ID = 1;
    DocumentGraphs().FunSurfs.Add(g, "1");
    ShownGraphs().FunSurfs.Add(g, "1");
    g->GetPoints();
    auto& rt = runtime();
    if (auto box = ShownGraphs().GetBox(0)) {
        rt.SceneOffset.x = centreOffset(box->MinX, box->MaxX, rt.SceneScale.x);
        rt.SceneOffset.y = centreOffset(box->MinY, box->MaxY, rt.SceneScale.y);
        rt.SceneOffset.z = centreOffset(box->MinZ, box->MaxZ, rt.SceneScale.z);
    }
    g->Draw(frame);
    out.text = ResultBox().text();
    for (size_t p; (p = out.text.find("\r\n")) != std::string::npos;) out.text.replace(p, 2, "\n");
    out.messages = messages.messages();
    return out;
}

// ---- Reading what was printed ----

/// A printed number: digits with an optional point and exponent, not followed by '#', a digit or '.'.
inline const std::string kNum = R"((-?(?:\d+\.?\d*|\.\d+)(?:E[-+]?\d+)?)(?![#\d.]))";

/// One printed item: numbers, or a slope printed as text (no number), or none.
struct Item {
    std::vector<double> numbers;
    bool text = false;  // a slope line without a number
};

/// Every match of `pattern` in `text` as the numbers of its groups ('^' and '$' stand for the start
/// and the end of a line).
inline std::vector<Item> findItems(const std::string& text, const std::string& pattern) {
    const QRegularExpression re(QString::fromStdString(pattern), QRegularExpression::MultilineOption);
    std::vector<Item> out;
    for (auto it = re.globalMatch(QString::fromStdString(text)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        Item item;
        for (int k = 1; k <= re.captureCount(); ++k) item.numbers.push_back(m.captured(k).toDouble());
        out.push_back(item);
    }
    return out;
}

inline const std::map<std::string, std::string>& patterns() {
    static const std::map<std::string, std::string> p = {
        {"area", R"(^\s*面积为 )" + kNum},
        {"length", "长度为 " + kNum},
        {"tanpos", "切点位置: [ax]=" + kNum + ", [ry]=" + kNum},
        {"nmlpos", "与法线相交位置: [ax]=" + kNum + ", [ry]=" + kNum},
        {"curvpos", R"(^\s*位置: x=)" + kNum + ", y=" + kNum},
        {"curvature", R"(^\s*曲率: )" + kNum},
        {"radius", "曲率圆的半径: " + kNum},
        {"centres", "曲率圆的圆心: x=" + kNum + ", y=" + kNum},
        {"roots", "根: x=" + kNum + ",y=" + kNum},
        {"maxima", "极大值点: x=" + kNum + ", y=" + kNum},
        {"minima", "极小值点: x=" + kNum + ", y=" + kNum},
        {"inflections", "拐点: x=" + kNum + ", y=" + kNum},
        {"points", "交点: x=" + kNum + ",y=" + kNum},
        {"iarea", "相交区域的面积为 " + kNum},
        {"anyarea", "面积为 " + kNum},
        {"vbegin", "起点: x=" + kNum + ", y=" + kNum + ", z=" + kNum},
        {"vend", "终点: x=" + kNum + ", y=" + kNum + ", z=" + kNum},
        {"vcomp", "向量: dx=" + kNum + ", dy=" + kNum + ", dz=" + kNum},
        {"vlen", "模: " + kNum},
        {"v1", R"(向量1\(红色\): dx=)" + kNum + ", dy=" + kNum + ", dz=" + kNum},
        {"v2", R"(向量2\(绿色\): dx=)" + kNum + ", dy=" + kNum + ", dz=" + kNum},
        {"vres", R"(\((?:蓝色|粉红)\):\s*dx=)" + kNum + ", dy=" + kNum + R"(,?\s+dz=)" + kNum},
        {"vconst", R"(向量1\*)" + kNum + R"(\(蓝色\))"},
        {"vdot", "Value=" + kNum},
        {"vangle", "The angle between vector1 and vector2: " + kNum},
    };
    return p;
}

/// Tangent slopes and normal slopes, in order. A position line ("切点位置" / "与法线相交位置") names
/// its group; where none is written (a parametric curve) the first group of slope lines belongs to the
/// tangents when the case asks for tangents, the next one to the normals. A blank line ends a group.
inline std::pair<std::vector<Item>, std::vector<Item>> slopes(const std::string& text,
                                                              const std::string& line) {
    std::vector<Item> tangents, normals;
    std::vector<std::string> order;
    if (line.find("qie=") != std::string::npos) order.push_back("tan");
    if (line.find("nml=") != std::string::npos) order.push_back("nml");
    size_t k = 0;
    std::string group;
    bool seen = false;
    const std::string slope = "斜率: " + kNum + R"(\s*$)";
    for (const auto& ln : textLines(text)) {
        if (ln.find("切点位置") != std::string::npos) {
            group = "tan";
        } else if (ln.find("与法线相交位置") != std::string::npos) {
            group = "nml";
        } else if (ln.find_first_not_of(" \t\r") == std::string::npos && seen) {
            ++k;
            group.clear();
            seen = false;
        }
        if (ln.find("斜率:") == std::string::npos) continue;
        seen = true;
        const auto found = findItems(ln, slope);
        Item item;
        if (found.empty())
            item.text = true;
        else
            item = found.front();
        const std::string g = !group.empty() ? group : k < order.size() ? order[k] : "?";
        (g == "nml" ? normals : tangents).push_back(item);
    }
    return {tangents, normals};
}

// ---- Expected values ----

struct Tolerance {
    double relative = 1e-6, absolute = 1e-6;
    std::optional<double> absoluteY;  // of the second number of an item
};

/// An expected number, or V (a vertical direction).
struct Expected {
    double value = 0;
    bool vertical = false;
};

inline std::pair<std::string, std::optional<Tolerance>> splitTolerance(const std::string& want) {
    const size_t t = want.find('~');
    if (t == std::string::npos) return {want, std::nullopt};
    const auto parts = split(want.substr(t + 1), '/');
    Tolerance tol;
    tol.relative = std::stod(parts.at(0));
    tol.absolute = std::stod(parts.at(1));
    if (parts.size() > 2) tol.absoluteY = std::stod(parts[2]);
    return {want.substr(0, t), tol};
}

inline std::vector<std::vector<Expected>> expectedItems(const std::string& want) {
    std::vector<std::vector<Expected>> out;
    if (want.empty() || want == "none") return out;
    for (const auto& item : split(want, ';')) {
        std::vector<Expected> e;
        for (const auto& c : split(item, ':'))
            e.push_back(c == "V" ? Expected{0, true} : Expected{std::stod(c)});
        out.push_back(e);
    }
    return out;
}

inline bool agrees(const Item& printed, size_t k, const Expected& e, const Tolerance& tol) {
    if (printed.text) return e.vertical;
    if (k >= printed.numbers.size()) return false;
    const double g = printed.numbers[k];
    if (e.vertical) return std::fabs(g) >= 1e5;
    const double absolute = k == 1 && tol.absoluteY ? *tol.absoluteY : tol.absolute;
    return std::fabs(g - e.value) <= std::max(absolute, tol.relative * std::fabs(e.value));
}

/// Whether a printed item agrees with an expected one in every number the expected item names.
inline bool itemAgrees(const Item& printed, const std::vector<Expected>& e, const Tolerance& tol) {
    if (!printed.text && printed.numbers.size() < e.size()) return false;
    for (size_t k = 0; k < e.size(); ++k)
        if (!agrees(printed, k, e[k], tol)) return false;
    return true;
}

/// Whether the printed and the expected items pair up one to one (each printed point matches
/// exactly one expected point): a maximum bipartite matching.
inline bool coversOnce(const std::vector<Item>& printed, const std::vector<std::vector<Expected>>& expected,
                       const Tolerance& tol) {
    if (printed.size() != expected.size()) return false;
    const size_t n = printed.size();
    std::vector<int> owner(n, -1);  // printed item -> expected item
    std::function<bool(size_t, std::vector<bool>&)> assign = [&](size_t e, std::vector<bool>& seen) {
        for (size_t p = 0; p < n; ++p) {
            if (seen[p] || !itemAgrees(printed[p], expected[e], tol)) continue;
            seen[p] = true;
            if (owner[p] < 0 || assign(static_cast<size_t>(owner[p]), seen)) {
                owner[p] = static_cast<int>(e);
                return true;
            }
        }
        return false;
    };
    for (size_t e = 0; e < n; ++e) {
        std::vector<bool> seen(n, false);
        if (!assign(e, seen)) return false;
    }
    return true;
}

inline bool inOrder(const std::vector<Item>& printed, const std::vector<std::vector<Expected>>& expected,
                    const Tolerance& tol) {
    if (printed.size() != expected.size()) return false;
    for (size_t k = 0; k < printed.size(); ++k)
        if (!itemAgrees(printed[k], expected[k], tol)) return false;
    return true;
}

inline std::string show(const std::vector<Item>& items) {
    std::ostringstream s;
    s.precision(10);
    s << "[";
    for (size_t k = 0; k < items.size(); ++k) {
        if (k) s << "; ";
        if (items[k].text) s << "(text)";
        for (size_t c = 0; c < items[k].numbers.size(); ++c) s << (c ? ":" : "") << items[k].numbers[c];
    }
    return s.str() + "]";
}

inline std::string show(const std::vector<std::string>& texts) {
    std::string s = "[";
    for (size_t k = 0; k < texts.size(); ++k) s += (k ? " | " : "") + texts[k];
    return s + "]";
}

inline std::vector<std::string> linesHolding(const std::string& text, const std::string& part) {
    std::vector<std::string> out;
    for (const auto& l : textLines(text))
        if (part.empty() ? l.find_first_not_of(' ') != std::string::npos : l.find(part) != std::string::npos)
            out.push_back(l);
    return out;
}

inline std::vector<std::string> messageTexts(const Outcome& o) {
    std::vector<std::string> out;
    for (const auto& m : o.messages) out.push_back(m.title + ": " + m.text);
    return out;
}

struct Verdict {
    bool ok = false;
    std::string printed;
};

inline const std::map<std::string, std::string>& labels() {
    static const std::map<std::string, std::string> l = {
        {"area", "面积为"},     {"length", "长度为"},    {"iarea", "相交区域的面积为"},
        {"curvature", "曲率"},  {"radius", "半径"},      {"slopes", "斜率"},
        {"nslopes", "斜率"},    {"vlen", "模"},          {"vdot", "Value"},
        {"vangle", "angle"},    {"roots", "根"},         {"maxima", "极大值点"},
        {"minima", "极小值点"}, {"inflections", "拐点"}, {"points", "交点"}};
    return l;
}

/// Judges one check (without its alternative) against what the case showed.
inline Verdict judge(const std::string& key, const std::string& wantedText, const Outcome& o,
                     const std::string& line) {
    const auto [want, given] = splitTolerance(wantedText);
    const Tolerance tol = given.value_or(Tolerance{});
    const std::string& text = o.text;
    const bool blank = o.result.find_first_not_of(' ') == std::string::npos;
    const std::string result = o.calculator ? "RESULT=[" + o.result + "]" : "(no calculator result)";
    if (key == "header") {
        for (auto l : textLines(text)) {
            while (!l.empty() && (l.back() == ' ' || l.back() == '\r')) l.pop_back();
            if (l == want) return {true, ""};
        }
        return {false, show(linesHolding(text, ""))};
    }
    if (key == "has") return {!linesHolding(text, want).empty(), show(linesHolding(text, ""))};
    if (key == "msg" || key == "msgtitle") {
        for (const auto& m : o.messages)
            if ((key == "msg" ? m.text : m.title) == want) return {true, ""};
        return {false, show(messageTexts(o))};
    }
    if (key == "kept") return {!o.calculator || blank, result};
    if (key == "text") return {o.calculator && o.result == want, result};
    if (key == "expr") {
        const std::string e = o.expression ? *o.expression : "(kept)";
        return {o.calculator && e == want, e};
    }
    if (key == "value") {
        const std::string printed = result + " " + show(messageTexts(o));
        if (want == "any") return {true, printed};
        if (want == "none") return {!o.calculator || blank, printed};
        if (want == "cleared") return {o.calculator && blank, printed};
        if (want == "said") return {(!o.calculator || blank) && !o.messages.empty(), printed};
        if (want.rfind("msg:", 0) == 0) {
            bool said = false;
            for (const auto& m : o.messages) said = said || m.text == want.substr(4);
            return {(!o.calculator || blank) && said, printed};
        }
        if (!o.calculator || blank) return {false, printed};
        try {
            const double v = std::stod(o.result);
            return {agrees(Item{{v}}, 0, Expected{std::stod(want)}, tol), printed};
        } catch (const std::exception&) {
            return {false, printed};
        }
    }
    if (key == "nosentinel") {
        std::vector<std::string> bad;
        for (size_t p = text.find(".12345"); p != std::string::npos; p = text.find(".12345", p + 1)) {
            size_t before = p;
            if (before > 0 && text[before - 1] == '0') --before;
            const bool digitBefore =
                before > 0 &&
                (std::isdigit(static_cast<unsigned char>(text[before - 1])) || text[before - 1] == '.');
            const bool digitAfter =
                p + 6 < text.size() && std::isdigit(static_cast<unsigned char>(text[p + 6]));
            if (!digitBefore && !digitAfter) bad.push_back(text.substr(before, p + 6 - before));
        }
        return {bad.empty(), show(bad)};
    }
    if (key == "notanpos") {
        std::vector<std::string> bad = linesHolding(text, "切点位置");
        for (const auto& l : linesHolding(text, "与法线相交位置")) bad.push_back(l);
        return {bad.empty(), show(bad)};
    }
    if (key == "novalue") {
        const auto values = findItems(text, patterns().at("anyarea"));
        return {text.find(want) != std::string::npos && values.empty(), show(linesHolding(text, "面积"))};
    }
    if (key == "npoints") {
        const auto got = findItems(text, patterns().at("points"));
        return {got.size() == static_cast<size_t>(std::stoi(want)), std::to_string(got.size()) + " points"};
    }
    std::vector<Item> got;
    if (key == "slopes" || key == "nslopes") {
        const auto s = slopes(text, line);
        got = key == "slopes" ? s.first : s.second;
    } else if (key == "vang") {
        std::vector<double> angles;
        for (const char* axis : {"X", "Y", "Z"}) {
            const auto found = findItems(text, std::string(axis) + "方向: " + kNum + R"(\s*$)");
            if (!found.empty()) angles.push_back(found.front().numbers.at(0));
        }
        if (!angles.empty()) got.push_back(Item{angles});
    } else if (patterns().count(key)) {
        got = findItems(text, patterns().at(key));
        static const std::vector<std::string> first = {"area",  "length", "vlen",   "vdot", "vangle",
                                                       "iarea", "vconst", "vbegin", "vend", "vcomp",
                                                       "v1",    "v2",     "vres"};
        if (std::find(first.begin(), first.end(), key) != first.end() && got.size() > 1) got.resize(1);
    } else {
        return {false, "unknown key " + key};
    }
    std::string printed = show(got);
    if (got.empty() && labels().count(key)) printed += " " + show(linesHolding(text, labels().at(key)));
    if (want == "any") return {true, printed};
    const auto expected = expectedItems(want);
    if (key == "slopes" || key == "nslopes") {
        if (expected.size() == 1 && expected[0][0].vertical && got.empty()) return {true, printed};
        if (expected.empty()) {
            bool allText = true;
            for (const auto& g : got) allText = allText && g.text;
            return {allText, printed};
        }
    }
    static const std::vector<std::string> cover = {"roots", "maxima", "minima", "inflections", "points"};
    if (std::find(cover.begin(), cover.end(), key) != cover.end())
        return {coversOnce(got, expected, tol), printed};
    return {inOrder(got, expected, tol), printed};
}

/// One row of a table, with its line number in the file.
struct Row {
    int lineNumber = 0;
    std::string caseLine;
    std::vector<std::string> checks;
};

/// The rows of a table file: blank lines and lines starting with '#' are left out.
inline std::vector<Row> readTable(const std::string& path) {
    std::vector<Row> rows;
    std::ifstream in(path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto fields = split(line, '\t');
        rows.push_back({number, fields[0], {fields.begin() + 1, fields.end()}});
    }
    return rows;
}

/// Counts of a table run.
struct Tally {
    size_t rows = 0, checks = 0, failed = 0;
};

/// Runs every row of a table and reports each failing check with its file line, its case, its key,
/// the expected value and what was printed.
class AnalysisTableTest : public DrawTest {
protected:
    Tally runTable(const std::string& path) {
        const std::vector<Row> rows = readTable(path);
        EXPECT_FALSE(rows.empty()) << "no rows in " << path;
        Tally tally;
        for (const Row& row : rows) {
            recorder.clearLog();
            ++tally.rows;
            Outcome o;
            try {
                o = runCase(row.caseLine, messages);
            } catch (const std::exception& e) {
                ADD_FAILURE_AT(path.c_str(), row.lineNumber)
                    << row.caseLine << "\n    a malformed case: " << e.what();
                continue;
            }
            // With ORVANTA_DUMP_RESULTS naming a file, every case's result box and messages are
            // added to it: the printed lines of two builds compare line by line.
            if (const char* dump = std::getenv("ORVANTA_DUMP_RESULTS")) {
                std::ofstream out(dump, std::ios::app);
                out << "## " << row.caseLine << "\n" << o.text << "\n";
                for (const auto& m : o.messages) out << "msg: " << m.text << "\n";
            }
            for (const std::string& check : row.checks) {
                const size_t eq = check.find('=');
                const std::string key = check.substr(0, eq);
                const std::string want = eq == std::string::npos ? "" : check.substr(eq + 1);
                const size_t bang = want.find('!');
                const std::string main = want.substr(0, bang);
                std::string alternative;
                if (bang != std::string::npos) {
                    alternative = want.substr(bang + 1);
                    if (alternative.find('~') == std::string::npos && main.find('~') != std::string::npos)
                        alternative += main.substr(main.find('~'));
                }
                Verdict v;
                try {
                    v = judge(key, main, o, row.caseLine);
                    if (!v.ok && !alternative.empty()) v.ok = judge(key, alternative, o, row.caseLine).ok;
                } catch (const std::exception& e) {
                    v = {false, std::string("(a malformed check: ") + e.what() + ")"};
                }
                ++tally.checks;
                if (v.ok) continue;
                ++tally.failed;
                ADD_FAILURE_AT(path.c_str(), row.lineNumber)
                    << row.caseLine << "\n    " << key << ": expected " << main
                    << (alternative.empty() ? "" : " (or " + alternative + ")") << "\n    printed "
                    << v.printed;
            }
        }
        return tally;
    }
};

}  // namespace analysis_table
