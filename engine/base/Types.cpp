/*
 * Inverts an affine transform through its determinant; a zero determinant yields the identity
 * instead of a division.
 */
#include "engine/base/Types.h"

namespace engine {

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    if (det == 0) return {};
    const float inv = 1 / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
