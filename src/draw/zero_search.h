#pragma once
// The one search behind every point the 2D analysis lists (roots, extrema, inflections,
// intersections), computed on the formula in double. The 32-bit samples only tell where to look.
//   candidates: every segment of the grid with values at both ends (a change of sign, a sample
//     where the value is zero, and where touching counts a sample where |value| is smallest among
//     its neighbours); a segment with a value at one end only, towards the edge of the domain; a
//     segment without a value at either end, from the middle of its doubles where the curve may have
//     values between the samples, in pieces of one binade; the two ends of the range;
//   placed: a sign change bisected to neighbouring doubles, a touch where |value| is least, an edge
//     at the last double with a value;
//   checked: kept only where the function is zero within the rounding of its double evaluation
//     (and of its argument: one double at a placed point, one float step at an end of the range,
//     whose value the range box holds as a float); a sign change across which the curve does not
//     stay continuous under bisection (a jump, a pole) is none;
//   merged: the same point once; a zero within one float step of an end is listed at that end;
//   classified: root, maximum, minimum or inflection by the signs on either side.
// The points come back in the order of the running variable.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "expr/precise_formula.h"
#include "sampling/sample_grid.h"

namespace zero_search {

using precise_formula::Estimate;

/// A function of the running variable in double: its value at t with the bound of the rounding of
/// that value, t itself uncertain by the second argument; nothing where it has no value.
using Function = std::function<std::optional<Estimate>(double t, double inputError)>;

/// The same function in 50 significant digits at a double: for the stretches where double sees only
/// rounding noise. Nothing where it has no value.
using Exact = std::function<std::optional<precise_formula::Fifty>(double t)>;

/// A function of the running variable in 50 significant digits at a place given in 50 digits:
/// nothing where it has no value.
using ExactAt = std::function<std::optional<precise_formula::Fifty>(const precise_formula::Fifty& t)>;

/// Whether a function is 0 nowhere from lo to hi where it has a value: false where it may be 0 there
/// or that cannot be told.
using ZeroFree = std::function<bool(double lo, double hi)>;
/// A place between lo and hi beside a pole of f; nothing where none is known. `ofFunctions`: also
/// the poles of its functions (tan, sec, ...), not only those of its divisions.
using PoleAt = std::function<std::optional<double>(double lo, double hi, bool ofFunctions)>;

/// What is searched.
struct Target {
    /// The function whose zeros are wanted.
    Function f;
    /// The curve whose continuity decides whether a sign change of f is a point (for a root f
    /// itself, for an extremum or an inflection the curve whose f' or f'' f is); empty: f.
    Function curve;
    /// Further functions whose domain edges are candidates (the two curves of an intersection).
    std::vector<Function> edgesOf;
    /// The derivatives of f in order (f', f'', ...), as far as the differentiator made them: a
    /// segment is split where each changes sign, so that f is monotone on every piece and a pair of
    /// zeros inside one segment is found. Their values, signs and where they have values are read,
    /// not their bounds.
    /// Empty: the samples alone tell where to look.
    std::vector<Function> slopes;
    /// f in 50 digits, where it can be had: a stretch of samples where f is zero within the rounding
    /// of double is decided with it (the points there are where it changes sign or is 0). Empty:
    /// such a stretch holds one zero, at its least value.
    Exact exact;
    /// f as the samples read it: the same values, signs and places without a value as f, its bound
    /// no smaller and read only where it leaves the sign in doubt (an evaluation for the sign, which
    /// spares the full bound where the sign is clear). Empty: f.
    Function sampled;
    /// The derivative of slopes[0] where `slopes` holds no more (the search of inflections splits
    /// by f''' alone): read only where a point is placed, to tell whether the doubles resolve f
    /// there. Empty: slopes[1], where there is one.
    Function bending;
    /// Whether f is 0 nowhere over a stretch of the running variable, from the signs of its formula
    /// in mathematics: a zero placed where this says so is none, however double reads f there (0
    /// within rounding, a value kept from underflow, the evaluator's 0 of sech beyond its limit).
    /// Empty: not asked.
    ZeroFree zeroFree = {};
    /// f in 50 digits at a double, where `exact` is not given: read only where the doubles beside a
    /// zero cannot place it, to keep one that lies on a double itself (x^1E+30-1 at 1), and to decide
    /// the stretches of rounding noise below the normal doubles (the slope and the bending of
    /// exp(-x)*(sin(x)-cos(x)) near 800, whose parts, each kept as the least double, cancel) and the
    /// touches there. Empty: none.
    Exact exactOnDouble = {};
    /// f in 50 digits as mathematics has it, without the evaluator's ranges and smallest divisor,
    /// where f has no value in double: how f behaves towards a place it has none, whether it comes
    /// to 0 there as a limit (a root; for a slope, a stationary end of the range) or grows beyond
    /// every bound (a pole). Empty: not asked.
    ExactAt unbounded = {};
    /// Whether f may grow without bound somewhere over a stretch of the running variable (a pole),
    /// from the signs of its formula (for the slope and the bending, the curve's, whose poles are
    /// theirs): only then is a touch looked at for a pole beside it, a piece where f keeps its sign
    /// looked into for one, or a stretch's turn rate read as the middle one of its readings. Empty:
    /// any stretch may hold one. Over a stretch (not a single place) the answer depends only on
    /// whether the stretch reaches below 0, holds 0 and reaches above 0, and is read once for each.
    ZeroFree poles = {};
    /// Where a divisor of the curve's formula (or the cosine of tan's argument, ...) changes sign
    /// across a stretch, a place there beside the pole it makes: without a value, or the last
    /// double before a pole that f has values up to (precise_formula::PreciseFormula::poleBetween).
    /// A pole that f shows nothing of at the stretch's ends. Empty: none is looked for so.
    PoleAt poleAt = {};
    /// f in 50 digits at a double, read only where a bisection meets f zero within the rounding of
    /// double: where the 50 digits give it a sign there, that sign leads the bisection on (the
    /// bending of 2.7/csec(x^5) is rounding noise in double beside each zero of the curve, a
    /// hundred-thousandth away from an inflection). Empty: such a place ends the bisection.
    Exact fiftySign = {};
    /// A function g of the curve's chain and its next three derivatives (g, g', g'', g'''): f itself
    /// for roots, the curve's slope for extrema and inflections (an offset of the curve does not move
    /// its slope, whose turns are those of the bending). Their energies g'^2 - g g'' and
    /// g''^2 - g' g''' tell the rate at which the curve turns whatever the phase and the decay of its
    /// wave (x*exp(-x)*sin(3*x)). Empty where the chain does not reach that far: the rate is then
    /// read from g and g'' alone.
    std::array<Function, 4> wave = {};
    /// For roots, the slope and its next three derivatives where the chain reaches them: the turns
    /// of a curve that touches 0 are read from them where f's own reading grows without bound toward
    /// each touch (sin(x)^2*exp(-x) near pi, where f and f' are both 0). Empty elsewhere.
    std::array<Function, 4> slopeWave = {};
    /// The functions of `slopes` read for their size alone, where it can be had for less (from the
    /// curve's jet where it leaves the sign in doubt, within its rounding of `slopes`' own value):
    /// they tell where the doubles resolve f, which compares sizes. Empty, or an empty function:
    /// `slopes`' own.
    std::vector<Function> slopeSizes = {};
};

struct Options {
    /// Whether a place where f comes to 0 without changing sign counts (roots and intersections:
    /// yes; extrema and inflections: no, a touch of f' is no extremum).
    bool touches = false;
    /// Whether the ends of the range and the edges of the domain are candidates (roots and
    /// intersections: yes; an end or an edge is never an extremum or an inflection).
    bool ends = false;
    /// Whether a sign change of f across a place where f has no value (but the curve has and stays
    /// continuous) counts: the corner of sqr(x^2), whose slope has no value at 0.
    bool gaps = false;
    /// Whether an end of the range where f has a zero within one float step counts (extrema: a
    /// stationary end is a maximum or a minimum, by the sign of f inside the range).
    bool stationaryEnds = false;
    /// Whether a place found prints as it is, in seven digits (the running variable of an explicit
    /// Cartesian curve): the middle of a wide stretch of underflow noise is then placed only until
    /// its printed digits are decided.
    bool printsPlace = false;
    /// Where not 0, only whether more zeros than this are placeable is asked beyond what the
    /// search lists anyway (intersections past their limit): the walk out from 0 across a vast
    /// range goes on counting until it has found more, and stops there.
    int32_t countPast = 0;
};

struct Zero {
    double at = 0.0;
    int32_t segment = 0;  ///< the segment of the samples (i, i + 1) that holds it
    int left = 0;         ///< the sign of f just before it (0: none, or a range end)
    int right = 0;        ///< the sign of f just after it
    double error = 0.0;   ///< how far the argument of the zero may lie from `at`
    /// An end of the range stands for it (a zero within one float step of the end): `error` is then
    /// its distance from that end, while `at` itself is placed to a double.
    bool end = false;
};

/// The zeros of f over the samples 0..last of `grid`.
std::vector<Zero> findZeros(const Target& target, const SampleGrid& grid, int32_t last,
                            const Options& options);

enum class Kind { Root, Maximum, Minimum, Inflection };

struct Point {
    double at = 0.0;
    int32_t segment = 0;
    Kind kind = Kind::Root;
    double error = 0.0;  ///< how far the argument of the point may lie from `at`
    bool end = false;    ///< an end of the range stands for it (see Zero::end)
};

/// The classified points of a curve: roots (`roots`), maxima and minima (`extrema`), inflections
/// (`inflections`), in the order of the running variable.
struct Wanted {
    bool roots = false;
    bool extrema = false;
    bool inflections = false;
    /// Whether the places print as they are (Options::printsPlace).
    bool printsPlace = false;
};

/// A curve f and its derivatives in order: f, f' (the slope whose sign changes are the extrema),
/// f'' (the bending whose sign changes are the inflections), then further derivatives as far as
/// the differentiator made them. An empty function ends the chain where it stands (a derivative
/// that is not wanted or could not be made).
using Chain = std::vector<Function>;

/// `sampled`, where given, holds beside each function of the chain the same function evaluated
/// for its sign (see Target::sampled); an empty one, or none, leaves the chain's own. `beyond`,
/// where given, is the derivative of the chain's last function: no segment is split by it, it only
/// tells where the doubles resolve the function two places before it (Target::bending), and with
/// the chain's functions from f' on it gives the turn rate of the extrema and the inflections
/// (Target::wave, read from the chain f, f', f'', f''' for roots).
/// What the search of roots reads beside the chain, where it can be had: whether f is 0 nowhere over
/// a stretch (Target::zeroFree), f in 50 digits at a double (Target::exactOnDouble) and f in 50 digits
/// without the evaluator's ranges (Target::unbounded), whether f may grow without bound over a
/// stretch (Target::poles; the curve's serves the searches of extrema and inflections as well).
struct RootChecks {
    ZeroFree zeroFree;
    Exact exactOnDouble;
    ExactAt unbounded;
    ZeroFree poles;
    PoleAt poleAt = {};
};

/// `rootChecks` serve the search of roots, their `poles` and `poleAt` every search.
/// `exactBending`, where given, is f'' in 50 digits at a double (Target::fiftySign and
/// Target::exactOnDouble of the search of inflections).
/// `unboundedSlope`, where given, is f' in 50 digits without the evaluator's ranges (Target::unbounded
/// of the search of extrema): whether an end of the range where f' has no value is stationary.
/// `exactSlope`, where given, is f' in 50 digits at a double (Target::exactOnDouble of the search of
/// extrema).
/// `sized`, where given, holds beside each function of the chain the same function read for its size
/// (Target::slopeSizes); an empty one, or none, leaves the chain's own.
std::vector<Point> findPoints(const Chain& chain, const SampleGrid& grid, int32_t last, const Wanted& wanted,
                              const Chain& sampled = {}, const Function& beyond = {},
                              const RootChecks& rootChecks = {}, const Exact& exactBending = {},
                              const ExactAt& unboundedSlope = {}, const Exact& exactSlope = {},
                              const Chain& sized = {});

/// Whether f is zero within the rounding of its evaluation at t, t uncertain by `inputError`.
bool zeroWithinRounding(const Function& f, double t, double inputError = 0.0);

/// The uncertainty of a placed position: one double.
double placement(double t);

/// A position as it prints: 0 where 0 lies within the uncertainty `error` of its placement, else the
/// position itself (it prints its own seven digits).
double printedPosition(double t, double error);

/// A value of f as it prints at a placed position t, t uncertain by `error` (at least one double): 0
/// where it is 0 within rounding; nothing where f has none, or where the value lies below the float
/// range and double cannot decide its printed digits (a value below it that double decides prints as
/// it is).
std::optional<double> printedValue(const Function& f, double t, double error = 0.0);

/// The value that g (in 50 digits as mathematics has it, see Target::unbounded) comes to at p from
/// both sides, as a double: read at distances from p that no double reaches, where it has a value at
/// each and all agree within the rounding of double (0 where all lie below what counts as 0 for a
/// limit). Nothing elsewhere: a jump, a pole, or a limit approached too slowly to be read there.
std::optional<double> limitAt(const ExactAt& g, double p);

/// A listed point's place, decided in 50 digits where double cannot decide its printed digits.
struct Decided {
    double at = 0.0;     ///< the place in double
    double error = 0.0;  ///< how far the argument of the point may lie from `at`
    /// The place in 50 digits, where double could not decide it; nothing where double decides.
    std::optional<precise_formula::Fifty> exact;
};

/// The place of a sign change of g found at `at` (uncertain by `error`) as it prints: where double
/// tells the signs of g a tenth of half a unit of the place's seventh digit to either side, `at`
/// itself; else the place where the 50-digit value of g (`exactG`) changes sign, bisected in 50
/// digits inside the stretch around `at` where double leaves the sign in doubt (within lo..hi). A
/// place double cannot bracket, or one where the 50 digits find no sign change, stays as found.
/// Where g, read with its parts' exponents kept apart, has one sign on both sides of `at` (its
/// values below the normal doubles, which the search read without their size), the crossing nearest
/// `at` is placed first; `keptApart`, where given, is g read so as a 50-digit number (its size
/// kept), whose sizes lead the steps there.
Decided decidedPlace(const Function& g, const ExactAt& exactG, double at, double error, double lo, double hi,
                     const Exact& keptApart = {});

/// A listed point's place where double brackets it but leaves the printed digits of the value of f
/// there undecided (a steep curve, whose value moves past its seventh digit across one double): the
/// zero of g in 50 digits (`exactG`), from secant steps over one double, kept where
/// the 50-digit g changes sign across a sliver around it so narrow that the 50-digit f (`exactF`)
/// moves by less than a tenth of its seventh digit across it. `place` itself where double decides
/// the value, where it was decided in 50 digits already, or where the 50 digits cannot narrow it.
Decided valueDecidingPlace(const Function& f, const ExactAt& exactF, const ExactAt& exactG, const Decided& place);

/// The place of a touch of g (a zero where g keeps its sign) found at `at` (uncertain by `error`)
/// as it prints: where double leaves the sign of g in doubt around `at` and tells the same sign on
/// either side of that stretch (within lo..hi), the place where the 50-digit |g| is least, narrowed
/// until its printed digits are decided or the 50 digits tell no more, uncertain by half the last
/// bracket (a touch at 0 prints 0). Elsewhere, `at` as found.
Decided decidedTouch(const Function& g, const ExactAt& exactG, double at, double error, double lo, double hi);

/// The place of a zero of g found at `at` as it prints: `decidedPlace` where it places a sign change
/// in 50 digits, else `decidedTouch`.
Decided decidedZero(const Function& g, const ExactAt& exactG, double at, double error, double lo, double hi);

/// The stretch a point found in segment `segment` (of the samples 0..last) is decided within: that
/// segment and its two neighbours, lower end first.
std::pair<double, double> bracketAround(const SampleGrid& grid, int32_t segment, int32_t last);

/// Whether double decides the printed digits of a value: 0 within its rounding, or its bound within
/// a tenth of half a unit of its seventh digit.
bool decidesDigits(const precise_formula::Estimate& e);

/// A value of f as it prints at a place decided by `decidedPlace`: as printedValue, but from the
/// 50-digit value of f (`exactF`) where the place was decided in 50 digits, or where the rounding
/// bound of the double value reaches past its seventh digit without reaching 0. 0 where the value
/// is 0 within the uncertainty of the place.
std::optional<double> printedValue(const Function& f, const ExactAt& exactF, const Decided& place);

/// An extremum as it prints: its value, its kind, and its place where the 50 digits placed it.
struct PrintedExtremum {
    double value = 0.0;
    bool maximum = false;
    std::optional<double> at;
};

/// The extremum found at a place decided by `decidedPlace` (a maximum where `maximum`), as it
/// prints. Its kind is the sign of the bending f'' (`bending`, its slope `bendingSlope`) where double
/// decides it and the slope of f is monotone across the place's uncertainty; nothing where f'' has
/// one decided sign at the place and the other within that uncertainty, or where it disagrees with
/// the kind and the slope f' (`slope`) has one decided sign at both ends of the uncertainty. Its value is
/// printedValue's where that decides the seventh digit (a value 0 within rounding, 0 where it is so in 50
/// digits too); where it leaves the value in doubt, the 50-digit value at the turn where the 50-digit slope
/// (`exactSlope`) changes sign within the place's uncertainty, bisected in 50 digits, the kind and
/// the place that turn's; nothing where the slope has one sign at both ends of the uncertainty or
/// the doubles beside the turn do not resolve it.
std::optional<PrintedExtremum> printedExtremum(const Function& f, const Function& slope,
                                               const Function& bending, const Function& bendingSlope,
                                               const ExactAt& exactF, const ExactAt& exactSlope,
                                               const Decided& place, bool maximum);

/// The places a search has listed, so that a curve that passes a point more than once (a closed or
/// self-crossing parametric or polar curve, a closed curve run twice, the pole of a polar one) lists
/// it once, where it was first found: the same place is the same printed text.
class PlacesListed {
public:
    /// True the first time the printed place (x, y) comes, false after. `direction`, where given,
    /// tells branches apart that cross there (the angle of the tangent line, in radians mod pi): a
    /// self-crossing curve has a point of each branch there.
    bool first(double x, double y, double direction = 0.0);

private:
    // A hashed set: a curve over a vast range may list a hundred thousand points.
    std::unordered_set<std::string> places_;
};

/// Whether f and g coincide over a stretch: where f - g (`difference`) is zero within the rounding of
/// double at the samples and midpoints of neighbouring segments, it is zero in 50 digits (`exact`)
/// at every one of them. Without `exact`, a stretch of eight segments zero within rounding.
bool coincide(const Function& difference, const Exact& exact, const SampleGrid& grid, int32_t last);

}  // namespace zero_search
