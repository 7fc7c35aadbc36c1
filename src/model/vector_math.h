#pragma once
// Arithmetic of the vector and vector-operation graphs: lengths, directions and angles of arrows,
// the five operations on two vectors, and the box that frames an operation. Shared by the drawing
// of these graphs and by their bounding box. All coordinates are scene coordinates (x holds the
// mathematical y, y the mathematical z, z the mathematical x).

#include <cstdint>

#include "model/box.h"

class Graph;

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

/// The length of d: the squares summed and the square root taken in double precision.
float VectorLength(const Vector3& d);

/// d divided by its length, a zero length counting as 1e-7, so a zero vector gives (0, 0, 0). A
/// vector with a coordinate that is not finite also gives (0, 0, 0): it has no direction to draw.
Vector3 UnitDirection(const Vector3& d);

/// The angle in degrees (0 to 180) whose cosine is k: arccos(k) x 180 / pi, k limited to -1..1
/// first. A right angle gives 90. A k that is not a number gives a result that is not.
float AngleOfCosine(float k);

/// Vector operations by VecOperation.
enum VectorOperationKind : int32_t {
    kVectorAdd = 1,          ///< A + B
    kVectorSubtract = 2,     ///< B - A
    kVectorMultiply = 3,     ///< VecConstant x A
    kVectorScalar = 4,       ///< A . B and the angle between them
    kVectorCrossProduct = 5  ///< A x B
};

/// The operands and the result of a vector-operation graph.
struct VectorOperationResult {
    int32_t operation = 0;  ///< VecOperation as stored
    Vector3 a, b;           ///< vector 1 (VecDX, VecDY, VecDZ) and vector 2 (VecDX2, ...)
    Vector3 result;         ///< the result vector of operations 1, 2, 3 and 5; (0, 0, 0) otherwise
    bool hasResultVector = false;
    float scalarProduct = 0.0f;  ///< operation 4
    float angle = 0.0f;          ///< operation 4: the angle between A and B in degrees
};

/// Computes the operation of a vector-operation graph from its properties. An operation outside
/// 1..5 gives the two vectors and no result.
VectorOperationResult ComputeVectorOperation(const Graph& graph);

/// The box that frames an operation: on each axis symmetric about the origin, reaching 3 beyond the
/// largest coordinate of A, of B (not taken for operation 3) and of the result vector.
Box VectorOperationBounds(const VectorOperationResult& operation);
