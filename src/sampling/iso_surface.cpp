// Marching cubes over stored node positions, with welding of coinciding corners and averaged
// vertex normals.
//
// Welding rule: a triangle corner joins the newest earlier vertex (made before this triangle) that
// lies within 0.00001 of it in every coordinate, or becomes a new vertex. The lookup goes through a
// spatial hash of cells 0.00001 wide, so that only the 27 cells around a corner are searched; among
// the candidates the newest matching vertex wins, which is exactly what a backward scan over all
// earlier vertices would choose.

#include "sampling/iso_surface.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "model/color.h"
#include "model/runtime.h"
#include "platform/gl_api.h"

namespace isoSurface {

namespace {

// Corner offsets (i, j, k) of a cell from its own node, and the two corners of each cell edge.
constexpr int kCornerOffset[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1},
                                     {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}};
constexpr int kEdgeCorners[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

struct Tables {
    std::array<int16_t, 256> edges{};
    std::array<std::array<int16_t, 16>, 256> triangles{};
};

// Reads one comma-separated decimal item (blanks around it allowed), rounded to a 16-bit integer;
// a text that is no number reads as -1 (no edge).
int16_t readItem(std::string_view item) {
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (error != std::errc() || item.empty()) return -1;
    return static_cast<int16_t>(std::lround(std::clamp(value, -32768.0, 32767.0)));
}

// Splits a text at its commas and hands items 0..count-1 to `store`.
template <class Store>
void readItems(std::string_view text, int count, Store store) {
    int item = 0;
    while (item < count) {
        const std::size_t comma = text.find(',');
        store(item++, readItem(text.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
}

// The tables are read from their texts at every call, as the texts are what the program stores.
void LoadTables(Tables& tables) {
    const auto& rows = TriTableText();
    for (int row = 0; row < 256; ++row) {
        tables.triangles[row].fill(-1);
        readItems(rows[row], 16, [&](int item, int16_t value) { tables.triangles[row][item] = value; });
    }
    tables.edges.fill(0);
    readItems(EdgeTableText(), 256, [&](int item, int16_t value) { tables.edges[item] = value; });
}

// Spatial hash of the welded vertices: cells 0.00001 wide on each axis, each cell holding a chain of
// vertex numbers, newest first.
class VertexHash {
public:
    void clear(std::size_t expected) {
        std::size_t capacity = 64;
        while (capacity < expected * 2) capacity *= 2;
        slots_.assign(capacity, Slot{});
        used_ = 0;
        next_.clear();
    }

    void insert(const IsoVertex& v, int32_t index) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        Slot& slot = find({cellOf(v.x), cellOf(v.y), cellOf(v.z)}, true);
        next_.resize(std::max<std::size_t>(next_.size(), static_cast<std::size_t>(index) + 1), -1);
        next_[static_cast<std::size_t>(index)] = slot.head;
        slot.head = index;
    }

    // The newest vertex below `limit` that is the same point as p, or -1.
    int32_t newestMatch(const GridPoint& p, const std::vector<IsoVertex>& vertices, int32_t limit) {
        const Key centre{cellOf(p.x), cellOf(p.y), cellOf(p.z)};
        int32_t best = -1;
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dz = -1; dz <= 1; ++dz) {
                    const Slot& slot = find({centre[0] + dx, centre[1] + dy, centre[2] + dz}, false);
                    for (int32_t v = slot.head; v > best; v = next_[static_cast<std::size_t>(v)]) {
                        if (v >= limit) continue;
                        const IsoVertex& q = vertices[static_cast<std::size_t>(v)];
                        if (SamePoint(p, GridPoint{q.x, q.y, q.z})) {
                            best = v;
                            break;
                        }
                    }
                }
        return best;
    }

private:
    using Key = std::array<int64_t, 3>;
    struct Slot {
        Key key{};
        int32_t head = -1;
        bool used = false;
    };

    // Cell number of one coordinate. Beyond 1e6 (and for values that are not finite numbers) two
    // 32-bit floats are the same point only when they are equal, so the cell is the value itself.
    static int64_t cellOf(float value) {
        if (std::isfinite(value) && std::fabs(value) < 1e6f)
            return static_cast<int64_t>(std::floor(static_cast<double>(value) * 1e5));
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return (int64_t{1} << 40) + bits;
    }

    static std::size_t hashOf(const Key& key) {
        uint64_t h = static_cast<uint64_t>(key[0]) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(key[1]) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(key[2]) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }

    Slot& find(const Key& key, bool create) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hashOf(key) & mask;; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (!slot.used) {
                if (!create) return empty_;
                slot.used = true;
                slot.key = key;
                ++used_;
                return slot;
            }
            if (slot.key == key) return slot;
        }
    }

    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.size() * 2, Slot{});
        used_ = 0;
        for (const Slot& slot : old) {
            if (!slot.used) continue;
            Slot& moved = find(slot.key, true);
            moved.head = slot.head;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::vector<int32_t> next_;
    Slot empty_;
};

// Working storage kept between calls, so a call allocates nothing large once it has run before.
struct Workspace {
    Tables tables;
    std::vector<GridPoint> grid;
    VertexHash hash;
    IsoMesh mesh;
};

Workspace& workspace() {
    static Workspace shared;
    return shared;
}

// (p0 - p1) x (p1 - p2) in 32-bit floats, and its length.
struct FaceCross {
    float x, y, z, length;
};

FaceCross faceCross(const GridPoint& p0, const GridPoint& p1, const GridPoint& p2) {
    const float ax = p0.x - p1.x, ay = p0.y - p1.y, az = p0.z - p1.z;
    const float bx = p1.x - p2.x, by = p1.y - p2.y, bz = p1.z - p2.z;
    const float nx = ay * bz - az * by;
    const float ny = az * bx - ax * bz;
    const float nz = ax * by - ay * bx;
    return {nx, ny, nz, std::sqrt(nx * nx + ny * ny + nz * nz)};
}

// The unit face normal of the cross product; (1, 0, 0) when it has no length.
std::array<float, 3> unitNormal(const FaceCross& n) {
    if (n.length > 0.0f) return {n.x / n.length, n.y / n.length, n.z / n.length};
    return {1.0f, 0.0f, 0.0f};
}

int32_t limitCount(int32_t count, const FixedFloatGrid<3>& X, const FixedFloatGrid<3>& Y,
                   const FixedFloatGrid<3>& Z, const FixedFloatGrid<3>& V, std::size_t axis) {
    int32_t most = kMaxNodeIndex;
    for (const FixedFloatGrid<3>* grid : {&X, &Y, &Z, &V}) most = std::min(most, grid->upperBound(axis));
    return std::min(count, most);
}

// Joins the corners of the triangle just made (the last of the mesh) to the vertices.
void weldTriangle(IsoMesh& mesh, VertexHash& hash, bool firstTriangle) {
    IsoTriangle& triangle = mesh.triangles.back();
    const int32_t earlier = static_cast<int32_t>(mesh.vertices.size());
    for (GridPoint& corner : triangle.corners) {
        int32_t match = firstTriangle ? -1 : hash.newestMatch(corner, mesh.vertices, earlier);
        if (match < 0) {
            match = static_cast<int32_t>(mesh.vertices.size());
            mesh.vertices.push_back({corner.x, corner.y, corner.z});
            hash.insert(mesh.vertices.back(), match);
        }
        // A triangle without area has no direction of its own: its stand-in normal (1, 0, 0)
        // would tilt the shading of its corners (dark streaks where the surface meets grid nodes).
        if (triangle.hasArea) {
            IsoVertex& vertex = mesh.vertices[static_cast<std::size_t>(match)];
            vertex.nx += triangle.nx;
            vertex.ny += triangle.ny;
            vertex.nz += triangle.nz;
            ++vertex.count;
        }
        corner.index = match;
    }
}

void Polygonise(const std::array<const GridPoint*, 8>& cell, float level, const Tables& tables, IsoMesh& mesh,
                VertexHash& hash) {
    int cubeIndex = 0;
    for (int corner = 0; corner < 8; ++corner)
        if (cell[corner]->value < level) cubeIndex |= 1 << corner;
    const int edges = tables.edges[cubeIndex];
    if (edges == 0) return;

    std::array<GridPoint, 12> cut{};
    for (int e = 0; e < 12; ++e) {
        if ((edges & (1 << e)) == 0) continue;
        const GridPoint& a = *cell[kEdgeCorners[e][0]];
        const GridPoint& b = *cell[kEdgeCorners[e][1]];
        cut[e] = VertexInterp(a, b, a.value, b.value, level);
    }

    const auto& row = tables.triangles[cubeIndex];
    for (int t = 0; t + 2 < 16 && row[t] != -1; t += 3) {
        const auto edgeOk = [](int16_t e) { return e >= 0 && e < 12; };
        if (!edgeOk(row[t]) || !edgeOk(row[t + 1]) || !edgeOk(row[t + 2])) break;
        IsoTriangle triangle;
        triangle.corners = {cut[row[t]], cut[row[t + 1]], cut[row[t + 2]]};
        const FaceCross cross = faceCross(triangle.corners[0], triangle.corners[1], triangle.corners[2]);
        const auto n = unitNormal(cross);
        triangle.nx = n[0];
        triangle.ny = n[1];
        triangle.nz = n[2];
        triangle.hasArea = cross.length > 0.0f;
        const bool first = mesh.triangles.empty();
        mesh.triangles.push_back(triangle);
        weldTriangle(mesh, hash, first);
    }
}

void buildInto(Workspace& work, int32_t nu, int32_t nv, int32_t nw, const FixedFloatGrid<3>& X,
               const FixedFloatGrid<3>& Y, const FixedFloatGrid<3>& Z, const FixedFloatGrid<3>& V,
               float level, IsoMesh& mesh) {
    LoadTables(work.tables);
    mesh.triangles.clear();
    mesh.vertices.clear();

    nu = limitCount(nu, X, Y, Z, V, 0);
    nv = limitCount(nv, X, Y, Z, V, 1);
    nw = limitCount(nw, X, Y, Z, V, 2);
    if (nu < 0 || nv < 0 || nw < 0) return;

    const AxisTriple scale = runtime().SceneScale;
    const std::size_t su = static_cast<std::size_t>(nu) + 1, sv = static_cast<std::size_t>(nv) + 1;
    const auto at = [&](int32_t i, int32_t j, int32_t k) {
        return static_cast<std::size_t>(i) +
               su * (static_cast<std::size_t>(j) + sv * static_cast<std::size_t>(k));
    };
    work.grid.assign(su * sv * (static_cast<std::size_t>(nw) + 1), GridPoint{});
    for (int32_t k = 0; k <= nw; ++k)
        for (int32_t j = 0; j <= nv; ++j)
            for (int32_t i = 0; i <= nu; ++i) {
                GridPoint& p = work.grid[at(i, j, k)];
                p.x = X.value(i, j, k) / scale.x;
                p.y = Y.value(i, j, k) / scale.y;
                p.z = Z.value(i, j, k) / scale.z;
                p.value = V.value(i, j, k);
            }

    work.hash.clear(1024);
    std::array<const GridPoint*, 8> cell{};
    for (int32_t i = 0; i < nu; ++i)
        for (int32_t j = 0; j < nv; ++j)
            for (int32_t k = 0; k < nw; ++k) {
                for (int c = 0; c < 8; ++c)
                    cell[c] = &work.grid[at(i + kCornerOffset[c][0], j + kCornerOffset[c][1],
                                            k + kCornerOffset[c][2])];
                Polygonise(cell, level, work.tables, mesh, work.hash);
            }

    for (IsoVertex& v : mesh.vertices) {
        if (v.count > 0) {
            const float count = static_cast<float>(v.count);
            v.nx /= count;
            v.ny /= count;
            v.nz /= count;
        }
        const float length = std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz);
        if (length != 0.0f) {
            v.nx /= length;
            v.ny /= length;
            v.nz /= length;
        } else {
            v.nx = 1.0f;
            v.ny = 0.0f;
            v.nz = 0.0f;
        }
    }
}

}  // namespace

GridPoint VertexInterp(const GridPoint& p1, const GridPoint& p2, float f1, float f2, float level) {
    if (f1 == level) return p1;
    if (f2 == level) return p2;
    if (f1 == f2) return p1;
    const float mu = (level - f1) / (f2 - f1);
    GridPoint p;
    p.x = p1.x + mu * (p2.x - p1.x);
    p.y = p1.y + mu * (p2.y - p1.y);
    p.z = p1.z + mu * (p2.z - p1.z);
    p.value = level;
    return p;
}

bool SamePoint(const GridPoint& p, const GridPoint& q) {
    return std::fabs(p.x - q.x) < 0.00001f && std::fabs(p.y - q.y) < 0.00001f &&
           std::fabs(p.z - q.z) < 0.00001f;
}

std::array<float, 3> FaceNormal(const GridPoint& p0, const GridPoint& p1, const GridPoint& p2) {
    return unitNormal(faceCross(p0, p1, p2));
}

void BuildIsoSurface(int32_t nu, int32_t nv, int32_t nw, const FixedFloatGrid<3>& X,
                     const FixedFloatGrid<3>& Y, const FixedFloatGrid<3>& Z, const FixedFloatGrid<3>& V,
                     float level, IsoMesh& mesh) {
    buildInto(workspace(), nu, nv, nw, X, Y, Z, V, level, mesh);
}

void DrawIsoSurface(int32_t nu, int32_t nv, int32_t nw, const FixedFloatGrid<3>& X,
                    const FixedFloatGrid<3>& Y, const FixedFloatGrid<3>& Z, const FixedFloatGrid<3>& V,
                    float level, float, float, int32_t color) {
    Workspace& work = workspace();
    buildInto(work, nu, nv, nw, X, Y, Z, V, level, work.mesh);

    const ColorFractions rgb = SplitColor(color);
    const AxisTriple offset = runtime().SceneOffset;
    gl::PushMatrix();
    gl::Color3d(rgb.red, rgb.green, rgb.blue);
    for (const IsoTriangle& triangle : work.mesh.triangles) {
        gl::Begin(GL_TRIANGLES);
        for (const GridPoint& corner : triangle.corners) {
            const IsoVertex& v = work.mesh.vertices[static_cast<std::size_t>(corner.index)];
            gl::Normal3f(v.nx, v.ny, v.nz);
            gl::Vertex3f(corner.x - offset.x, corner.y - offset.y, corner.z - offset.z);
        }
        gl::End();
    }
    gl::PopMatrix();
}

}  // namespace isoSurface
