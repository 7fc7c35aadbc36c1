/*
 * Creates points and keeps a table's points in one flat array, allocated by the first get or set
 * with valid indexes.
 */
#include "model/point.h"

std::shared_ptr<GraphPoint> GraphPoint::Init(float newX, float newY, float newZ) const {
    auto point = std::make_shared<GraphPoint>();
    point->x = newX;
    point->y = newY;
    point->z = newZ;
    return point;
}

std::size_t PointTable::offset(int32_t u, int32_t v) {
    // The unsigned cast turns a negative index into a huge value, so one comparison covers both
    // ends.
    if (static_cast<uint32_t>(u) > kUpperBound || static_cast<uint32_t>(v) > kUpperBound)
        model_error::throwSubscriptOutOfRange();
    // u runs fastest: (3, 2) lands at 3 + 2 * 201 = 405.
    return static_cast<std::size_t>(u) + static_cast<std::size_t>(v) * (kUpperBound + 1);
}

std::shared_ptr<GraphPoint> PointTable::get(int32_t u, int32_t v) {
    const std::size_t at = offset(u, v);
    if (cells_.empty()) cells_.resize((kUpperBound + 1) * (kUpperBound + 1));
    std::shared_ptr<GraphPoint>& cell = cells_[at];
    if (!cell) cell = std::make_shared<GraphPoint>();
    return cell;
}

void PointTable::set(int32_t u, int32_t v, std::shared_ptr<GraphPoint> point) {
    const std::size_t at = offset(u, v);
    if (cells_.empty()) cells_.resize((kUpperBound + 1) * (kUpperBound + 1));
    // Storing a null pointer empties the position again, and the next get creates a default point
    // there.
    cells_[at] = std::move(point);
}

bool PointTable::holdsPoint(int32_t u, int32_t v) const {
    const std::size_t at = offset(u, v);
    return !cells_.empty() && cells_[at] != nullptr;
}
