#pragma once
// The context every picture benchmark draws in, made the default before its application starts:
// OpenGL 2.1 in the compatibility profile with a 24-bit depth buffer, as the drawing area asks.

#include <QSurfaceFormat>

namespace bench_gl {

inline void useProgramContextFormat() {
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
}

}  // namespace bench_gl
