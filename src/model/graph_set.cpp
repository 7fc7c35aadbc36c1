/*
 * Keeps an ordered, keyed list of graphs and works out how the scene around them is framed and
 * scaled. GetBox merges the boxes of the sampled members, pads the result outside 2D documents,
 * and turns its ranges into the shared SceneScale through sceneScalesForRanges and drawableScale.
 * Points drawn as spheres divide by that scale, so GetBox has to run before such drawing for the
 * picture to match the current members.
 */
#include "model/graph_set.h"

#include <algorithm>
#include <cmath>

#include "model/axes.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "platform/gl_api.h"

// ---- GraphCollection ----------------------------------------------------------------------------------

std::vector<GraphCollection::Entry>::const_iterator GraphCollection::find(const std::string& key) const {
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
}

const std::shared_ptr<Graph>& GraphCollection::Item(int32_t position) const {
    // Rejecting 0 and negative positions here also keeps the cast below from wrapping to a huge
    // index.
    if (position < 1 || position > Count()) model_error::throwSubscriptOutOfRange();
    return entries_[static_cast<std::size_t>(position - 1)].second;
}

const std::shared_ptr<Graph>& GraphCollection::Item(const std::string& key) const {
    auto it = find(key);
    if (it == entries_.end())
        throw ModelError(model_error::kInvalidArgument, "Invalid procedure call or argument");
    return it->second;
}

void GraphCollection::Add(std::shared_ptr<Graph> graph, const std::string& key) {
    // Every member must be a graph: the set's walks call into each one.
    if (!graph) throw ModelError(model_error::kInvalidArgument, "Invalid procedure call or argument");
    if (Contains(key))
        throw ModelError(model_error::kDuplicateKey,
                         "This key is already associated with an element of this collection");
    // Reached only after both checks, so a refused call leaves the collection as it was.
    entries_.emplace_back(key, std::move(graph));
}

void GraphCollection::Remove(int32_t position) {
    if (position < 1 || position > Count()) model_error::throwSubscriptOutOfRange();
    // Later members move down one position: after removing 2 of 3, the former third member is
    // Item(2).
    entries_.erase(entries_.begin() + (position - 1));
}

void GraphCollection::Remove(const std::string& key) {
    auto it = find(key);
    if (it == entries_.end())
        throw ModelError(model_error::kInvalidArgument, "Invalid procedure call or argument");
    entries_.erase(it);
}

// ---- GraphSet
// -----------------------------------------------------------------------------------------------

GraphSet::GraphSet() : Axis(std::make_shared<Axes>()) {}

bool GraphSet::Animation() const {
    for (const auto& [key, graph] : FunSurfs)
        if (graph->Animation) return true;
    return false;
}

AxisTriple sceneScalesForRanges(float rx, float ry, float rz, int32_t aspectMode, const AxisTriple& ratios,
                                bool twoD) {
    AxisTriple scale{1.0f, 1.0f, 1.0f};
    switch (aspectMode) {
        case 1:
            // Every axis spans 10 scene units.
            scale = {rx / 10.0f, ry / 10.0f, rz / 10.0f};
            break;
        case 2: {
            // One scale for all: the longest axis spans 10 units.
            const float m = std::max({rx, ry, rz});
            scale = {m / 10.0f, m / 10.0f, m / 10.0f};
            break;
        }
        case 3: {
            // The axis with the largest ratio-weighted range spans 10 units, the others in proportion.
            const float a = ratios.x, b = ratios.y, c = ratios.z;
            // Ranges 20, 10, 5 with ratios 1, 2, 1 weigh 20, 20, 5. The x axis wins the tie and
            // gets scale 2, so y gets 1 * 2 / 2 = 1 and z gets 2, which draws the axes 10, 10 and
            // 2.5 units long.
            const float ax = a * rx;
            const float by = b * ry;
            const float cz = c * rz;
            float m = (ax >= by) ? ax : by;
            if (!twoD && cz > m) m = cz;
            // m is a copy of one of the products, so exact float equality finds the winner; a tie
            // goes to x, then y.
            if (ax == m) {
                scale.x = rx / 10.0f;
                scale.y = a * scale.x / b;
                scale.z = a * scale.x / c;
            } else if (by == m) {
                scale.y = ry / 10.0f;
                scale.x = b * scale.y / a;
                scale.z = b * scale.y / c;
            } else {
                scale.z = rz / 10.0f;
                scale.y = c * scale.z / b;
                scale.x = c * scale.z / a;
            }
            break;
        }
        // Any other mode keeps scale 1, one data unit per scene unit.
        default: break;
    }
    return scale;
}

float drawableScale(float s) {
    // A zero range gives scale 0, and a zero ratio in mode 3 divides to infinity; both end up as
    // 1.
    return (std::isfinite(s) && s > 0.0f) ? s : 1.0f;
}

std::shared_ptr<Box> GraphSet::GetBox(int32_t lngAnimStep) {
    // The bounds start inverted so that the first box replaces them; with no members they stay
    // inverted.
    float minX = 1e9f, minY = 1e9f, minZ = 1e9f;
    float maxX = -1e9f, maxY = -1e9f, maxZ = -1e9f;

    const int32_t count = FunSurfs.Count();
    // Counted apart from count to tell a set of unsampled graphs, which gets the unit box, from an
    // empty set.
    int32_t boxed = 0;
    for (int32_t position = 1; position <= count; ++position) {
        Graph& graph = *FunSurfs.Item(position);
        if (!graph.PointsSampled) continue;
        ++boxed;
        std::shared_ptr<Box> box = graph.Animation ? graph.GetBox(lngAnimStep) : graph.GetBox();
        if (box->MinX < minX) minX = box->MinX;
        if (box->MaxX > maxX) maxX = box->MaxX;
        if (box->MinY < minY) minY = box->MinY;
        if (box->MaxY > maxY) maxY = box->MaxY;
        if (box->MinZ < minZ) minZ = box->MinZ;
        if (box->MaxZ > maxZ) maxZ = box->MaxZ;
    }

    RuntimeSettings& settings = runtime();
    const bool twoD = settings.DocumentKind == 1;
    if (count > 0 && boxed == 0) {
        // Only graphs without points are shown: the axes frame the unit box, as they frame a point
        // at the origin, so the picture still shows its coordinate system.
        minX = minY = -1.0f;
        maxX = maxY = 1.0f;
        minZ = twoD ? 0.0f : -1.0f;
        maxZ = twoD ? 0.0f : 1.0f;
    }
    // The margin also gives flat extents a width: a lone point at the origin gets a range of 0.08
    // on each axis, hence scale 0.008 in aspect mode 1.
    if (!twoD) {
        constexpr float kMargin = 0.04f;
        minX -= kMargin;
        minY -= kMargin;
        minZ -= kMargin;
        maxX += kMargin;
        maxY += kMargin;
        maxZ += kMargin;
    }

    settings.SceneScale = {1.0f, 1.0f, 1.0f};
    const float rx = maxX - minX;
    const float ry = maxY - minY;
    float rz = maxZ - minZ;

    auto box = std::make_shared<Box>();
    box->MinX = minX;
    box->MaxX = maxX;
    box->MinY = minY;
    box->MaxY = maxY;
    box->MinZ = minZ;
    box->MaxZ = maxZ;

    if (rz == 0.0f) rz = 1.0f;  // a flat scene keeps its flat box but gets a usable z scale
    AxisTriple scale = sceneScalesForRanges(rx, ry, rz, settings.AspectMode, settings.AspectRatios, twoD);
    // For an empty set the inverted bounds give ranges of about -2e9, so aspect mode 1 stores
    // scales near -2e8 unchanged.
    if (count > 0) scale = {drawableScale(scale.x), drawableScale(scale.y), drawableScale(scale.z)};
    settings.SceneScale = scale;
    return box;
}

void GraphSet::Draw(int32_t lngAnimStep) {
    // The count is read once, so the set must not shrink during the walk, or Item throws at the
    // last position.
    const int32_t count = FunSurfs.Count();
    for (int32_t position = 1; position <= count; ++position) {
        // A plain reference takes no share of ownership; the collection must keep the member until
        // its Draw returns.
        Graph& graph = *FunSurfs.Item(position);
        if (!graph.PointsSampled) continue;  // nothing to draw
        if (graph.Animation)
            graph.Draw(lngAnimStep);
        else
            graph.Draw();
    }
    // Each member turns off the clip planes it turned on; this leaves none on after the set, whatever
    // drawer the members have.
    for (GLenum plane = GL_CLIP_PLANE0; plane <= GL_CLIP_PLANE5; ++plane) gl::Disable(plane);
}
