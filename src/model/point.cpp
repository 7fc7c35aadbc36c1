#include "model/point.h"

std::shared_ptr<Cls2> Cls2::Init(float newX, float newY, float newZ) const {
    auto point = std::make_shared<Cls2>();
    point->x = newX;
    point->y = newY;
    point->z = newZ;
    return point;
}

std::size_t PointTable::offset(int32_t u, int32_t v) {
    if (static_cast<uint32_t>(u) > kUpperBound || static_cast<uint32_t>(v) > kUpperBound)
        model_error::throwSubscriptOutOfRange();
    return static_cast<std::size_t>(u) + static_cast<std::size_t>(v) * (kUpperBound + 1);
}

std::shared_ptr<Cls2> PointTable::get(int32_t u, int32_t v) {
    const std::size_t at = offset(u, v);
    if (cells_.empty()) cells_.resize((kUpperBound + 1) * (kUpperBound + 1));
    std::shared_ptr<Cls2>& cell = cells_[at];
    if (!cell) cell = std::make_shared<Cls2>();
    return cell;
}

void PointTable::set(int32_t u, int32_t v, std::shared_ptr<Cls2> point) {
    const std::size_t at = offset(u, v);
    if (cells_.empty()) cells_.resize((kUpperBound + 1) * (kUpperBound + 1));
    cells_[at] = std::move(point);
}

bool PointTable::holdsPoint(int32_t u, int32_t v) const {
    const std::size_t at = offset(u, v);
    return !cells_.empty() && cells_[at] != nullptr;
}
