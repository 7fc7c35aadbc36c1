#pragma once
// GraphSet, the graph set: an ordered collection of graph objects with the view rotation of the scene.
// The program holds two (DocumentGraphs and ShownGraphs, see shared_objects.h); a shown graph is the
// same object in both. The set answers whether anything in it is animated, what box it occupies and
// at which scale each scene axis is drawn (GetBox, which also sets the shared SceneScale), and draws
// its members.
//
// The document record of a set is written by the document file, not here.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/box.h"
#include "model/runtime.h"

class Axes;
class Graph;

/// The set's members in insertion order, each under a key (by convention the graph's ID as decimal
/// text). Positions count from 1. A missing key or position raises a ModelError, as does adding a key
/// that is already there.
class GraphCollection {
public:
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    /// The member at a position 1..Count.
    const std::shared_ptr<Graph>& Item(int32_t position) const;
    /// The member under a key.
    const std::shared_ptr<Graph>& Item(const std::string& key) const;
    /// Appends a member under a key; an empty pointer is refused.
    void Add(std::shared_ptr<Graph> graph, const std::string& key);
    void Remove(int32_t position);
    void Remove(const std::string& key);
    /// True when a member is held under the key.
    bool Contains(const std::string& key) const { return find(key) != entries_.end(); }
    /// Removes every member.
    void Clear() { entries_.clear(); }

    // Iteration over (key, graph) pairs in order.
    using Entry = std::pair<std::string, std::shared_ptr<Graph>>;
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry>::const_iterator find(const std::string& key) const;
    std::vector<Entry> entries_;
};

class GraphSet {
public:
    GraphSet();

    GraphCollection FunSurfs;

    /// True when at least one member is animated.
    bool Animation() const;

    // Stored only: nothing reads them.
    float ScaleZ = 1.0f, ScaleY = 1.0f, ScaleX = 1.0f;
    float TransZ = 0.0f, TransY = 0.0f, TransX = 0.0f;
    // The view rotation of the scene, in degrees.
    float RotYaw = 0.0f, RotPitch = 0.0f, RotRoll = 0.0f;
    bool DrawAxis = true;        // stored only
    std::shared_ptr<Axes> Axis;  // a coordinate system of its own; stored only

    /// The union of the members' boxes (animated members at frame lngAnimStep, the others at their
    /// only frame), padded by 0.04 outside 2D documents. Members without sampled points
    /// (Graph::PointsSampled false) take no part; when every member is such a graph, the box is -1..1
    /// on each axis (z 0..0 in 2D documents). Sets the shared SceneScale from the padded
    /// ranges by AspectMode; a scale that comes out 0, negative or not finite becomes 1 (drawing divides
    /// by it), except for an empty set, which keeps its negative scales.
    std::shared_ptr<Box> GetBox(int32_t lngAnimStep = 0);

    /// Draws every member in order (animated members at frame lngAnimStep) except those without
    /// sampled points, then disables the six
    /// OpenGL clip planes that members with clipping may have enabled.
    void Draw(int32_t lngAnimStep = 0);

    /// The records of the members in order (defined by the document file): table records for the
    /// tables, graph records for the other families.
    std::string Save() const;
};

/// Scene scales for the ranges rx, ry, rz of a box (rz taken as 1 by the caller when flat), by
/// AspectMode: 1 makes every axis span 10 scene units, 2 gives every axis the scale of the longest,
/// 3 follows the custom ratios (z competes for the longest only outside 2D documents).
AxisTriple sceneScalesForRanges(float rx, float ry, float rz, int32_t aspectMode, const AxisTriple& ratios,
                                bool twoD);

/// Drawing divides by a scene scale: one that is 0, negative or not finite becomes 1.
float drawableScale(float s);
