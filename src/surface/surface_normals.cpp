// Cell and vertex normals of a surface mesh.
#include "surface/surface_normals.h"

#include <cmath>

namespace surface {

namespace {

Normal operator+(const Normal& a, const Normal& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// Both points lie within the tolerance of each other on every axis (strictly).
bool coincide(const GraphPoint& p, const GraphPoint& q, const Normal& tolerance) {
    const float dx = std::fabs(p.x - q.x);
    const float dy = std::fabs(p.y - q.y);
    const float dz = std::fabs(p.z - q.z);
    return dx < tolerance.x && dy < tolerance.y && dz < tolerance.z;
}

}  // namespace

float seamTolerance(float cellSize) {
    return static_cast<float>(static_cast<double>(cellSize) * 8.0 / 10.0);
}

void SurfaceNormals::compute(const SurfaceGrid& grid, const NormalSettings& settings) {
    closedColumns_ = closedRows_ = false;
    if (!grid.hasCells()) {
        nu_ = nv_ = 0;
        cells_.clear();
        vertices_.clear();
        return;
    }
    const int32_t nu = nu_ = grid.nu;
    const int32_t nv = nv_ = grid.nv;
    cells_.resize(static_cast<std::size_t>(nu) * static_cast<std::size_t>(nv));
    vertices_.resize(static_cast<std::size_t>(nu + 1) * static_cast<std::size_t>(nv + 1));

    // Cell normals from the diagonals d1 = P00 - P11, d2 = P10 - P01.
    for (int32_t i = 0; i < nu; ++i) {
        for (int32_t j = 0; j < nv; ++j) {
            const GraphPoint& p00 = grid.at(i, j);
            const GraphPoint& p10 = grid.at(i + 1, j);
            const GraphPoint& p11 = grid.at(i + 1, j + 1);
            const GraphPoint& p01 = grid.at(i, j + 1);
            float y00 = p00.y, y10 = p10.y, y11 = p11.y, y01 = p01.y;
            if (settings.flatten) y00 = y10 = y11 = y01 = settings.flatY;
            const float d1x = p00.x - p11.x, d1y = y00 - y11, d1z = p00.z - p11.z;
            const float d2x = p10.x - p01.x, d2y = y10 - y01, d2z = p10.z - p01.z;
            const float nx = d1y * d2z - d1z * d2y;
            const float ny = d1z * d2x - d1x * d2z;
            const float nz = d1x * d2y - d1y * d2x;
            float length = std::sqrt(nx * nx + ny * ny + nz * nz);
            if (length == 0.0f) length = 0.0001f;
            N(i, j) = {nx / length, ny / length, nz / length};
        }
    }

    // Corners and borders: the cells that touch the point.
    S(0, 0) = N(0, 0);
    S(0, nv) = N(0, nv - 1);
    S(nu, 0) = N(nu - 1, 0);
    S(nu, nv) = N(nu - 1, nv - 1);
    for (int32_t j = 1; j < nv; ++j) {
        S(0, j) = N(0, j - 1) + N(0, j);
        S(nu, j) = N(nu - 1, j - 1) + N(nu - 1, j);
    }
    for (int32_t i = 1; i < nu; ++i) {
        S(i, 0) = N(i - 1, 0) + N(i, 0);
        S(i, nv) = N(i - 1, nv - 1) + N(i, nv - 1);
    }

    // Seam between the columns j = 0 and j = nv: only the two end pairs are compared.
    const Normal& tol = settings.tolerance;
    if (coincide(grid.at(0, 0), grid.at(0, nv), tol) && coincide(grid.at(nu, 0), grid.at(nu, nv), tol)) {
        closedColumns_ = true;
        S(0, 0) = S(0, nv) = N(0, 0) + N(0, nv - 1);
        S(nu, 0) = S(nu, nv) = N(nu - 1, 0) + N(nu - 1, nv - 1);
        for (int32_t i = 1; i < nu; ++i)
            S(i, 0) = S(i, nv) = N(i - 1, 0) + N(i, 0) + N(i - 1, nv - 1) + N(i, nv - 1);
    }
    // Seam between the rows i = 0 and i = nu; when both close, the corners keep these sums.
    if (coincide(grid.at(0, 0), grid.at(nu, 0), tol) && coincide(grid.at(0, nv), grid.at(nu, nv), tol)) {
        closedRows_ = true;
        S(0, 0) = S(nu, 0) = N(0, 0) + N(nu - 1, 0);
        S(0, nv) = S(nu, nv) = N(0, nv - 1) + N(nu - 1, nv - 1);
        for (int32_t j = 1; j < nv; ++j)
            S(0, j) = S(nu, j) = N(0, j - 1) + N(0, j) + N(nu - 1, j - 1) + N(nu - 1, j);
    }

    for (int32_t i = 1; i < nu; ++i)
        for (int32_t j = 1; j < nv; ++j) S(i, j) = N(i - 1, j - 1) + N(i, j - 1) + N(i - 1, j) + N(i, j);

    for (Normal& s : vertices_) {
        float length = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
        if (length == 0.0f) length = 1.0f;
        s = {s.x / length, s.y / length, s.z / length};
    }
}

}  // namespace surface
